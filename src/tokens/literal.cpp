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

void append_escaped(std::string& out, char32_t c) {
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

}  // namespace

TokenTree string_literal(std::string_view text, SpanId span) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  // Printable ASCII is copied in runs and other ASCII bytes are escaped one
  // by one. A run of non-ASCII bytes is decoded as a whole: no UTF-8
  // sequence holds an ASCII byte, so the run decodes as it would within the
  // text, invalid bytes becoming U+FFFD.
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    std::size_t end = i;
    for (; end < size; ++end) {
      const unsigned char b = bytes[end];
      if (b < 0x20 || b >= 0x7F || b == '"' || b == '\\') break;
    }
    if (end > i) {  // printable ASCII, written as it is
      out.append(text.data() + i, end - i);
      i = end;
      continue;
    }
    if (bytes[i] < 0x80) {
      append_escaped(out, bytes[i]);
      ++i;
      continue;
    }
    while (end < size && bytes[end] >= 0x80) ++end;
    for (const char32_t c : unicode::decode_utf8(text.substr(i, end - i)))
      append_escaped(out, c);
    i = end;
  }
  out += '"';
  return literal(out, span);
}

}  // namespace argvane::tokens
