// UTF-8 decoding and encoding of Unicode scalar values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace argvane::unicode {

// Decodes the character at text[pos] (pos < text.size()). On success returns
// true and sets `c` and `length`; otherwise returns false and sets `length`
// to the length of the ill-formed bytes there (at least 1).
bool decode_char(std::string_view text, std::size_t pos, char32_t& c,
                 std::size_t& length);

// Decodes `text`; each invalid byte sequence gives one U+FFFD.
std::u32string decode_utf8(std::string_view text);
void append_utf8(std::string& out, char32_t c);
std::string encode_utf8(std::u32string_view text);
bool is_valid_utf8(std::string_view text);

}  // namespace argvane::unicode
