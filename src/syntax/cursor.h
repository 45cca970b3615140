// A position in one level of a token stream, with the peeks and the error
// wording the grammar of the reader uses. Internal to src/syntax.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "syntax/parse_error.h"
#include "tokens/token.h"

namespace argvane::syntax {

using tokens::Delimiter;
using tokens::TokenStream;
using tokens::TokenTree;

// Deepest nesting of types (and bounds) the reader follows.
inline constexpr std::size_t max_type_nesting = 256;

class Cursor {
 public:
  // `nesting` is the type-nesting counter shared by every cursor of one
  // parse, group contents included.
  Cursor(const TokenStream& stream, std::size_t& nesting)
      : stream_(&stream), nesting_(&nesting) {}

  // A cursor over the contents of `group`, sharing this parse's counter.
  Cursor enter(const TokenTree& group) const {
    return Cursor(group.stream, *nesting_);
  }

  bool eof() const { return pos_ >= stream_->size(); }
  std::size_t pos() const { return pos_; }
  void reset(std::size_t pos) { pos_ = pos; }
  // Moves past `n` tokens.
  void skip(std::size_t n) { pos_ += n; }

  // The token `ahead` places after the current one, or null past the end.
  const TokenTree* peek(std::size_t ahead = 0) const {
    return pos_ + ahead < stream_->size() ? &(*stream_)[pos_ + ahead]
                                          : nullptr;
  }
  // Precondition: !eof().
  const TokenTree& next() { return (*stream_)[pos_++]; }

  bool peek_punct(char c, std::size_t ahead = 0) const;
  // A non-raw identifier with this text (a keyword test).
  bool peek_keyword(std::string_view word, std::size_t ahead = 0) const;
  bool peek_group(Delimiter d, std::size_t ahead = 0) const;
  bool peek_literal(std::size_t ahead = 0) const;
  // `::`: a joint `:` followed by `:`.
  bool peek_path_sep(std::size_t ahead = 0) const;
  // A single `:`, not the start of `::`.
  bool peek_colon(std::size_t ahead = 0) const;
  // `->`: a joint `-` followed by `>`.
  bool peek_arrow(std::size_t ahead = 0) const;
  // `'` followed by an identifier.
  bool peek_lifetime(std::size_t ahead = 0) const;

  // Copies the tokens from `from` up to the current position (or `to`). The
  // last token of a copy never stays joint to what followed it in the input.
  TokenStream slice(std::size_t from) const { return slice(from, pos_); }
  TokenStream slice(std::size_t from, std::size_t to) const;

  // Throws ParseError with `message`, prefixed with "unexpected end of
  // input, " when nothing is left at this level.
  [[noreturn]] void fail(std::string_view message) const;
  // Consumes the punctuation `c` or fails with "expected `c`".
  void expect_punct(char c);
  // Consumes `::` or fails with "expected `::`".
  void expect_path_sep();
  // Fails with "unexpected token" unless this level is fully consumed.
  void expect_end() const;

  std::size_t& nesting() const { return *nesting_; }

 private:
  const TokenStream* stream_;
  std::size_t* nesting_;
  std::size_t pos_ = 0;
};

// Counts one level of type nesting for its lifetime; throws ParseError
// "type nested too deeply" beyond max_type_nesting.
class NestingGuard {
 public:
  explicit NestingGuard(const Cursor& cursor);
  ~NestingGuard() { --*counter_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  std::size_t* counter_;
};

// Collects what a decision point would have accepted, to word the error
// when none of it is there: "expected X", "expected X or Y", "expected one
// of: X, Y, Z".
class Lookahead {
 public:
  explicit Lookahead(const Cursor& cursor) : cursor_(&cursor) {}
  // Returns `present`; records `name` as expected when it is false.
  bool peek(bool present, const char* name);
  [[noreturn]] void error() const;

 private:
  static constexpr std::size_t max_names = 8;
  const Cursor* cursor_;
  const char* names_[max_names] = {};
  std::size_t count_ = 0;
};

// Strict and reserved keywords of the language, and `_`: words that are no
// identifier unless written raw.
bool is_keyword(std::string_view word);

// The literal idents `true` and `false`.
bool is_bool(const TokenTree& token);

// An identifier that may stand as a name: raw, or not a keyword.
bool is_plain_ident(const TokenTree& token);
// An identifier that may start or continue a path: a plain identifier, or
// one of `self`, `Self`, `super`, `crate`.
bool is_path_ident(const TokenTree& token);
// `_` in either token form.
bool is_underscore(const TokenTree& token);

// Consumes a plain identifier or fails with "expected identifier" /
// "expected identifier, found keyword `x`".
TokenTree parse_ident(Cursor& c);

}  // namespace argvane::syntax
