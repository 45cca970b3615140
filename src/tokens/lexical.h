// Rust's lexical facts that more than one part of the core asks about: the
// characters of punctuation, digits and identifiers, the keywords, and how
// a text is written inside a string literal.
#pragma once

#include <string>
#include <string_view>

namespace argvane::tokens {

// The characters of a punctuation token: = < > ! ~ + - * / % ^ & | @ . , ;
// : # $ ? and '. (The lexer makes `'` a token only as the start of a
// lifetime.)
bool is_punct_char(char32_t c);

bool is_digit(char32_t c);
bool is_hex_digit(char32_t c);
// The value of a hex digit; `c` must be one.
unsigned hex_value(char32_t c);

// Identifier characters: XID_Start (or `_`) first, then XID_Continue.
bool is_id_start(char32_t c);
bool is_id_continue(char32_t c);

// Whether `word`, written without `r#`, is a strict or reserved keyword
// (2018 edition).
bool is_reserved_keyword(std::string_view word);

// The keywords that may be a segment of a path: `self`, `Self`, `super`
// and `crate`. They, and `_`, are never written as raw identifiers.
bool is_path_segment_keyword(std::string_view word);

// Appends `c` as it stands inside a string literal: quotes, backslashes and
// control characters escaped, every other character as its UTF-8.
void append_escaped(std::string& out, char32_t c);

// The string literal, quotes included, that denotes `text`: every character
// as append_escaped writes it, so no text can end the literal early or turn
// into code. Bytes that are not valid UTF-8 are written as U+FFFD.
std::string quoted_str(std::string_view text);

}  // namespace argvane::tokens
