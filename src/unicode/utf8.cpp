// UTF-8 decoding (ill-formed sequences replaced by U+FFFD) and encoding.
#include "unicode/utf8.h"

#include <cstddef>

namespace argvane::unicode {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Continuation bytes have the top bits 10, leaving six payload bits.
bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

// On failure `length` is the maximal ill-formed subpart, which one U+FFFD
// replaces.
bool decode_char(std::string_view text, std::size_t pos, char32_t& c,
                 std::size_t& length) {
  // Plain char may be signed, and a negative value would break the range comparisons below.
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(text[pos + i]);
  };
  const unsigned char b0 = byte(0);
  // A rejected lead byte still counts as one, so the decoding loops move forward.
  length = 1;
  if (b0 < 0x80) {
    c = b0;
    return true;
  }
  std::size_t need = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  // 0xC0 and 0xC1 are excluded because they could only start overlong forms of characters below
  // 0x80.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    c = b0 & 0x0F;
    // A smaller second byte would be an overlong form of a value below 0x800.
    if (b0 == 0xE0) lo = 0xA0;
    // A larger second byte would encode a surrogate, U+D800 to U+DFFF.
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    c = b0 & 0x07;
    // This bound rules out overlong forms of values below 0x10000.
    if (b0 == 0xF0) lo = 0x90;
    // This bound keeps the result at or below U+10FFFF.
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return false;
  }
  for (std::size_t i = 1; i <= need; ++i) {
    if (pos + i >= text.size()) return false;
    const unsigned char b = byte(i);
    if (i == 1 ? (b < lo || b > hi) : !is_continuation(b)) return false;
    c = (c << 6) | (b & 0x3F);
    // Length grows only once a byte is accepted, so the offending byte is decoded afresh. For E2
    // 82 41 the length stays 2: one U+FFFD, then 'A'.
    length = i + 1;
  }
  return true;
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  // Each output character consumes at least one byte, so this capacity suffices.
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = 0;
    std::size_t length = 0;
    // After a failure `c` may hold partial bits, so it is used only on success.
    out.push_back(decode_char(text, pos, c, length) ? c : kReplacement);
    pos += length;
  }
  return out;
}

// Surrogates and values above U+10FFFF are written as U+FFFD. As an example, U+00E9 becomes C3 A9:
// 0xC0 | 3, then 0x80 | 0x29.
void append_utf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) append_utf8(out, c);
  return out;
}

bool is_valid_utf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = 0;
    std::size_t length = 0;
    if (!decode_char(text, pos, c, length)) return false;
    pos += length;
  }
  return true;
}

}  // namespace argvane::unicode
