/*
 * Implements lookahead, copying and error wording over one level of a token stream. The peeks
 * never move the position and answer false past the end, so callers can test freely before they
 * consume. Punctuation arrives one character per token, which is why operators such as `::` are
 * recognised from two tokens and the spacing of the first.
 */
#include "syntax/cursor.h"

#include "tokens/lexical.h"

namespace argvane::syntax {

bool Cursor::peek_punct(char c, std::size_t ahead) const {
  const TokenTree* t = peek(ahead);
  return t && t->is_punct(c);
}

bool Cursor::peek_keyword(std::string_view word, std::size_t ahead) const {
  const TokenTree* t = peek(ahead);
  return t && t->is_ident() && !t->raw && t->text == word;
}

bool Cursor::peek_group(Delimiter d, std::size_t ahead) const {
  const TokenTree* t = peek(ahead);
  return t && t->is_group(d);
}

bool Cursor::peek_literal(std::size_t ahead) const {
  const TokenTree* t = peek(ahead);
  return t && t->is_literal();
}

// With a space between them, as in `: :`, the first colon isn't joint and this is no separator.
bool Cursor::peek_path_sep(std::size_t ahead) const {
  const TokenTree* t = peek(ahead);
  return t && t->is_punct(':') && t->spacing == tokens::Spacing::Joint &&
         peek_punct(':', ahead + 1);
}

bool Cursor::peek_colon(std::size_t ahead) const {
  return peek_punct(':', ahead) && !peek_path_sep(ahead);
}

bool Cursor::peek_arrow(std::size_t ahead) const {
  const TokenTree* t = peek(ahead);
  return t && t->is_punct('-') && t->spacing == tokens::Spacing::Joint &&
         peek_punct('>', ahead + 1);
}

bool Cursor::peek_lifetime(std::size_t ahead) const {
  const TokenTree* t = peek(ahead + 1);
  return peek_punct('\'', ahead) && t && (t->is_ident() || t->is_punct('_'));
}

// Half-open range: `from` must not exceed `to`, since the subtraction is unsigned, and `to` must
// not pass the end of the stream.
TokenStream Cursor::slice(std::size_t from, std::size_t to) const {
  TokenStream out;
  out.reserve(to - from);
  for (std::size_t i = from; i < to; ++i) out.push_back((*stream_)[i]);
  // A `:` cut off from a following `:` would otherwise still claim to be joined to whatever token
  // is placed after the copy.
  if (!out.empty() && out.back().is_punct()) {
    out.back().spacing = tokens::Spacing::Alone;
  }
  return out;
}

void Cursor::fail(std::string_view message) const {
  std::string text;
  if (eof()) text = "unexpected end of input, ";
  text.append(message);
  throw ParseError(text);
}

void Cursor::expect_punct(char c) {
  if (peek_punct(c)) {
    ++pos_;
    return;
  }
  // Ends in a null character because `fail` takes a string_view, which finds the length by it.
  const char message[] = {'e', 'x', 'p', 'e', 'c', 't', 'e', 'd',
                          ' ', '`', c,   '`', '\0'};
  fail(message);
}

void Cursor::expect_path_sep() {
  if (!peek_path_sep()) fail("expected `::`");
  pos_ += 2;
}

void Cursor::expect_end() const {
  // Tokens remain whenever this throws, so the end-of-input prefix of `fail` could not apply.
  if (!eof()) throw ParseError("unexpected token");
}

NestingGuard::NestingGuard(const Cursor& cursor) : counter_(&cursor.nesting()) {
  // Checked before counting: a constructor that throws gets no destructor call, so the counter
  // must still be unchanged. With 256 guards alive, the next one throws.
  if (*counter_ >= max_type_nesting) throw ParseError("type nested too deeply");
  ++*counter_;
}

bool Lookahead::peek(bool present, const char* name) {
  // Stores the pointer, not a copy, so `name` must outlive this object, as a string literal does.
  // Names past the eighth are dropped.
  if (!present && count_ < max_names) names_[count_++] = name;
  return present;
}

void Lookahead::error() const {
  // With no names recorded, `fail` would leave its "unexpected end of input, " prefix dangling, so
  // both wordings are thrown directly.
  if (count_ == 0) {
    if (cursor_->eof()) throw ParseError("unexpected end of input");
    throw ParseError("unexpected token");
  }
  std::string message;
  if (count_ == 1) {
    message = "expected ";
    message += names_[0];
  } else if (count_ == 2) {
    message = "expected ";
    message += names_[0];
    message += " or ";
    message += names_[1];
  } else {
    message = "expected one of: ";
    for (std::size_t i = 0; i < count_; ++i) {
      if (i) message += ", ";
      message += names_[i];
    }
  }
  cursor_->fail(message);
}

bool is_keyword(std::string_view word) {
  return word == "_" || tokens::is_reserved_keyword(word);
}

bool is_bool(const TokenTree& token) {
  return token.is_ident() && !token.raw &&
         (token.text == "true" || token.text == "false");
}

bool is_plain_ident(const TokenTree& token) {
  // `r#type` passes while `type` doesn't.
  return token.is_ident() && (token.raw || !is_keyword(token.text));
}

bool is_path_ident(const TokenTree& token) {
  if (!token.is_ident()) return false;
  if (token.raw || !is_keyword(token.text)) return true;
  return tokens::is_path_segment_keyword(token.text);
}

// The underscore may arrive as an identifier or as punctuation, so both are tested.
bool is_underscore(const TokenTree& token) {
  return (token.is_ident() && !token.raw && token.text == "_") ||
         token.is_punct('_');
}

TokenTree parse_ident(Cursor& c) {
  const TokenTree* t = c.peek();
  if (t && is_plain_ident(*t)) return c.next();
  // An identifier that gets this far can only be a non-raw keyword. At the end of input `t` is
  // null and the last call adds the end-of-input prefix.
  if (t && t->is_ident()) {
    c.fail("expected identifier, found keyword `" + t->text + "`");
  }
  c.fail("expected identifier");
}

}  // namespace argvane::syntax
