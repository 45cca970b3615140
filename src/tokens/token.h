// Token trees in the compiler's model: identifiers, single-character
// punctuation with its spacing, literals kept as source text, and delimited
// groups. Every token carries a span number; 0 is the call site, any other
// number indexes the span table kept by the Rust bridge.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace argvane::tokens {

using SpanId = std::uint32_t;
inline constexpr SpanId call_site = 0;

enum class Delimiter : std::uint8_t { Parenthesis, Brace, Bracket, None };
enum class Spacing : std::uint8_t { Alone, Joint };

struct TokenTree;
using TokenStream = std::vector<TokenTree>;

struct TokenTree {
  enum class Kind : std::uint8_t { Ident, Punct, Literal, Group };

  Kind kind = Kind::Ident;
  // Ident: written as `r#text` in the source.
  bool raw = false;
  // Punct: Joint when the next token is punctuation written directly after it.
  Spacing spacing = Spacing::Alone;
  // Group: its delimiter.
  Delimiter delimiter = Delimiter::None;
  // Beside the one-byte fields, so that a tree fills 64 bytes rather than 72.
  SpanId span = call_site;
  // Ident: the name without `r#`. Punct: the one character. Literal: the
  // literal exactly as written (quotes, prefixes and suffixes included).
  std::string text;
  // Group: the tokens between the delimiters.
  TokenStream stream;

  TokenTree() = default;
  // Copies skip the stream of a tree without one (most trees), which the
  // member-wise copy builds and frees at a cost even when it is empty.
  TokenTree(const TokenTree& other);
  TokenTree(TokenTree&& other) noexcept = default;
  TokenTree& operator=(const TokenTree& other) = default;
  TokenTree& operator=(TokenTree&& other) noexcept = default;
  ~TokenTree() = default;

  bool is_ident() const { return kind == Kind::Ident; }
  bool is_ident(std::string_view name) const {
    return kind == Kind::Ident && text == name;
  }
  bool is_punct() const { return kind == Kind::Punct; }
  bool is_punct(char c) const {
    return kind == Kind::Punct && text.size() == 1 && text[0] == c;
  }
  bool is_literal() const { return kind == Kind::Literal; }
  bool is_group() const { return kind == Kind::Group; }
  bool is_group(Delimiter d) const {
    return kind == Kind::Group && delimiter == d;
  }
  bool is_one_of(std::initializer_list<char> puncts) const {
    for (char c : puncts)
      if (is_punct(c)) return true;
    return false;
  }
  // Punctuation character, or '\0' for any other token.
  char punct() const { return kind == Kind::Punct ? text[0] : '\0'; }
};

bool operator==(const TokenTree& a, const TokenTree& b);  // spans included
inline bool operator!=(const TokenTree& a, const TokenTree& b) {
  return !(a == b);
}

// Constructors for template-made and code-made tokens.
TokenTree ident(std::string_view name, SpanId span = call_site);  // "r#x" gives a raw ident
TokenTree punct(char c, Spacing spacing = Spacing::Alone,
                SpanId span = call_site);
TokenTree literal(std::string_view source_text, SpanId span = call_site);
TokenTree group(Delimiter d, TokenStream stream, SpanId span = call_site);

// Appends `tail` (or one tree) to the end of `stream`.
void append(TokenStream& stream, const TokenStream& tail);
void append(TokenStream& stream, TokenStream&& tail);
void append(TokenStream& stream, TokenTree tree);

// Deepest group nesting of any input the core reads: the lexer and the wire
// decoder refuse deeper text and buffers. Generated output wraps input in a
// few template groups more, so every recursive walk over token trees stays
// within a small constant of this bound.
inline constexpr std::size_t max_group_depth = 256;

}  // namespace argvane::tokens
