#include "tokens/printer.h"

#include "tokens/lexical.h"

#include <string_view>

namespace argvane::tokens {
namespace {

// Whether an identifier is printed directly before a parenthesis group, as
// in a call `f(x)`; a keyword such as `let` or `if` keeps its space.
bool calls_parenthesis(const TokenTree& word) {
  if (word.raw || !is_reserved_keyword(word.text)) return true;
  return word.text == "fn" || word.text == "Self" || word.text == "pub";
}

// Whether a `.` printed right after this literal would lex as part of it:
// an integer without suffix (`1.` is a float, `0x1.` an error) or a float
// that ends in its point (`1..` is `1` and a range).
bool dot_joins(std::string_view lit) {
  if (lit.empty() || !is_digit(static_cast<unsigned char>(lit[0]))) return false;
  if (lit.back() == '.') return true;
  std::size_t i = 0;
  if (lit.size() > 1 && lit[0] == '0' &&
      (lit[1] == 'x' || lit[1] == 'o' || lit[1] == 'b'))
    i = 2;
  for (; i < lit.size(); ++i) {
    const char c = lit[i];
    if (c != '_' && !is_hex_digit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool space_between(const TokenTree& a, const TokenTree& b) {
  if (a.is_punct()) {
    if (a.spacing == Spacing::Joint) return false;
    switch (a.punct()) {
      case '.': return b.is_punct();
      case '$': return !b.is_ident();
      case '#': return !b.is_group(Delimiter::Bracket);
      default: return true;
    }
  }
  if (b.is_punct()) {
    switch (b.punct()) {
      case '.': return a.is_literal() && dot_joins(a.text);
      case ',':
      case ';': return false;
      default: return true;
    }
  }
  if (a.is_ident() && b.is_group(Delimiter::Parenthesis))
    return !calls_parenthesis(a);
  return true;
}

// Whether the texts of `a` and `b` written together would lex as other
// tokens: Alone punctuation before punctuation would join it, two words or
// literals would merge, a word or literal before `#` or `'` could become a
// raw identifier or a prefixed literal (`r#x`, `b'x'`), and a literal could
// take in the `.` after it. The text of an invisible group has no
// delimiters to keep it apart.
bool space_needed(const TokenTree& a, const TokenTree& b) {
  if (a.is_group(Delimiter::None) || b.is_group(Delimiter::None)) return true;
  if (a.is_punct()) return a.spacing == Spacing::Alone && b.is_punct();
  if (a.is_group()) return false;
  if (b.is_punct()) {
    const char c = b.punct();
    return c == '#' || c == '\'' || (c == '.' && a.is_literal() && dot_joins(a.text));
  }
  return !b.is_group();
}

// How trees are spaced: as the compiler prints them, or with only the
// spaces that lexing needs.
enum class Style : bool { Compiler, Compact };

void print_stream(std::string& out, const TokenStream& stream, Style style);

void print_tree(std::string& out, const TokenTree& tree, Style style) {
  switch (tree.kind) {
    case TokenTree::Kind::Ident:
      if (tree.raw) out += "r#";
      out += tree.text;
      return;
    case TokenTree::Kind::Punct:
      out += tree.text[0];
      return;
    case TokenTree::Kind::Literal:
      out += tree.text;
      return;
    case TokenTree::Kind::Group:
      break;
  }
  switch (tree.delimiter) {
    case Delimiter::Parenthesis:
      out += '(';
      print_stream(out, tree.stream, style);
      out += ')';
      return;
    case Delimiter::Bracket:
      // The compiler prints an attribute's arguments from their tokens,
      // spaced as they were written: compact text would show in
      // `-Zunpretty=expanded`.
      out += '[';
      print_stream(out, tree.stream, Style::Compiler);
      out += ']';
      return;
    case Delimiter::Brace:
      if (tree.stream.empty()) {
        out += "{}";
        return;
      }
      out += style == Style::Compact ? "{" : "{ ";
      print_stream(out, tree.stream, style);
      out += style == Style::Compact ? "}" : " }";
      return;
    case Delimiter::None:
      print_stream(out, tree.stream, style);
      return;
  }
}

// Recursion is bounded by max_group_depth.
void print_range(std::string& out, const TokenTree* first,
                 const TokenTree* last, Style style) {
  for (const TokenTree* t = first; t != last; ++t) {
    if (t != first && (style == Style::Compact ? space_needed(t[-1], *t)
                                               : space_between(t[-1], *t)))
      out += ' ';
    print_tree(out, *t, style);
  }
}

void print_stream(std::string& out, const TokenStream& stream, Style style) {
  print_range(out, stream.data(), stream.data() + stream.size(), style);
}

}  // namespace

std::string print(const TokenStream& stream) {
  std::string out;
  print_stream(out, stream, Style::Compiler);
  return out;
}

void print_compact_to(std::string& out, const TokenTree* first,
                      const TokenTree* last) {
  print_range(out, first, last, Style::Compact);
}

std::string print(const TokenTree& tree) {
  std::string out;
  print_tree(out, tree, Style::Compiler);
  return out;
}

}  // namespace argvane::tokens
