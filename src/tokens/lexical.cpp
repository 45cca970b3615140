#include "tokens/lexical.h"

#include <cstring>

#include "unicode/properties.h"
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

// A byte that a string literal holds as it is: printable ASCII but `"`
// and `\`.
bool copied_as_is(unsigned char b) {
  return b >= 0x20 && b < 0x7F && b != '"' && b != '\\';
}

}  // namespace

bool is_punct_char(char32_t c) {
  switch (c) {
    case '=': case '<': case '>': case '!': case '~': case '+': case '-':
    case '*': case '/': case '%': case '^': case '&': case '|': case '@':
    case '.': case ',': case ';': case ':': case '#': case '$': case '?':
    case '\'':
      return true;
    default:
      return false;
  }
}

bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }

bool is_hex_digit(char32_t c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned hex_value(char32_t c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

bool is_id_start(char32_t c) {
  if (c < 0x80)
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return unicode::is_xid_start(c);
}

bool is_id_continue(char32_t c) {
  if (c < 0x80)
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9');
  return unicode::is_xid_continue(c);
}

bool is_reserved_keyword(std::string_view word) {
  // The keywords of each length from 2 to 8, run together: a word is
  // compared only with keywords as long as itself whose first letter it
  // shares. The printer asks about every identifier before a parenthesis.
  static const char* const by_length[] = {
      "asdofnifin",
      "boxdynforletmodmutpubreftryuse",
      "Selfelseenumimplloopmoveprivselftruetype",
      "asyncawaitbreakconstcratefalsefinalmacromatchsupertraitwherewhileyield",
      "becomeexternreturnstaticstructtypeofunsafe",
      "unsizedvirtual",
      "abstractcontinueoverride",
  };
  const std::size_t n = word.size();
  if (n < 2 || n > 8) return false;
  for (const char* k = by_length[n - 2]; *k != '\0'; k += n)
    if (*k == word[0] && std::memcmp(k, word.data(), n) == 0) return true;
  return false;
}

bool is_path_segment_keyword(std::string_view word) {
  return word == "self" || word == "Self" || word == "super" ||
         word == "crate";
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

std::string quoted_str(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  // Printable ASCII but `"` and `\` is copied in runs and other ASCII
  // bytes are escaped one by one. A run of non-ASCII bytes is decoded as a
  // whole: no UTF-8 sequence holds an ASCII byte, so the run decodes as it
  // would within the text, invalid bytes becoming U+FFFD.
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    std::size_t end = i;
    while (end < size && copied_as_is(bytes[end])) ++end;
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
  return out;
}

}  // namespace argvane::tokens
