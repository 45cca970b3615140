#include "tokens/literal.h"

#include <string>

#include "unicode/utf8.h"

namespace argvane::tokens {
namespace {

bool is_control(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

void append_unicode_escape(std::string& out, char32_t c) {
  static const char digits[] = "0123456789abcdef";
  char hex[8];
  int n = 0;
  do {
    hex[n++] = digits[c & 0xF];
    c >>= 4;
  } while (c != 0);
  out += "\\u{";
  while (n > 0) out += hex[--n];
  out += '}';
}

}  // namespace

TokenTree string_literal(std::string_view text, SpanId span) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  // Invalid bytes are already U+FFFD here.
  for (const char32_t c : unicode::decode_utf8(text)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (is_control(c)) {
          append_unicode_escape(out, c);
        } else {
          unicode::append_utf8(out, c);
        }
    }
  }
  out += '"';
  return literal(out, span);
}

}  // namespace argvane::tokens
