// Text to token trees, following Rust's lexical grammar.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "tokens/token.h"

namespace argvane::tokens {

// Raised for text that forms no token stream: an unbalanced delimiter, an
// unterminated literal or block comment, a malformed escape or number, a
// character that starts no token, or groups nested deeper than
// max_group_depth. No user sees why: a `raw(...)` entry and a parser path
// each stop with a message of their own, so the error carries no reason.
class LexError : public std::runtime_error {
 public:
  LexError() : std::runtime_error("text does not lex") {}
};

// Lexes `text` into token trees, every token (groups included) at `span`.
// Comments are skipped; doc comments become `#[doc = "..."]` (inner ones
// `#![doc = "..."]`) as the compiler turns them. Punctuation is Joint when
// the next character is punctuation other than `'`. A lifetime `'a` is the
// Joint punct `'` followed by the ident `a`.
TokenStream lex(std::string_view text, SpanId span = call_site);

// Whether `text` (without `r#`) is written as one identifier: `_` or an
// XID_Start character, then XID_Continue characters.
bool is_identifier(std::string_view text);

}  // namespace argvane::tokens
