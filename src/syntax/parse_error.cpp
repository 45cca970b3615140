/*
 * Renders error messages in the style of Rust's `Debug` output. `debug_form` wraps the quoted
 * message in `Error(...)`, and `debug_str` does the quoting, passing control characters without a
 * short escape to a helper that writes them in hex.
 */
#include "syntax/parse_error.h"

namespace argvane::syntax {
namespace {

void append_unicode_escape(std::string& out, unsigned cp) {
  static const char digits[] = "0123456789abcdef";
  out += "\\u{";
  int shift = 28;
  while (shift > 0 && ((cp >> shift) & 0xF) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) out += digits[(cp >> shift) & 0xF];
  out += '}';
}

}  // namespace

std::string debug_str(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      // `continue` moves the outer loop to the next byte, skipping the control-character tests
      // below.
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      case '\0': out += "\\0"; continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7F) {
      append_unicode_escape(out, c);
    } else if (c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // U+0080..U+009F, the C1 controls, encoded as C2 80..C2 9F.
      append_unicode_escape(out, static_cast<unsigned char>(text[i + 1]));
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

std::string debug_form(const ParseError& error) {
  return "Error(" + debug_str(error.what()) + ")";
}

}  // namespace argvane::syntax
