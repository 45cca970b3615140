// Literal kinds and the text of string literals.
#include "syntax/literal_value.h"

#include <string_view>

#include "syntax/cursor.h"
#include "tokens/lexical.h"
#include "unicode/utf8.h"

namespace argvane::syntax {
namespace {

using tokens::is_digit;

// The value of a hex digit, or -1 for any other character.
int hex_value(char c) {
  // The cast keeps bytes from 0x80 up from being passed on as negative numbers where `char` is
  // signed.
  return tokens::is_hex_digit(static_cast<unsigned char>(c))
             ? static_cast<int>(tokens::hex_value(static_cast<unsigned char>(c)))
             : -1;
}

// Classifies by spelling alone, without computing a value: `1.5`, `1e5` and `1_f32` are Float,
// `7u8` and `1_000` are Int.
LitKind number_kind(std::string_view t) {
  // A prefixed number is an integer whatever follows: in `0x1f32` the tail is hex digits, not a
  // suffix.
  if (t.size() > 1 && t[0] == '0' &&
      (t[1] == 'x' || t[1] == 'o' || t[1] == 'b')) {
    return LitKind::Int;
  }
  std::size_t i = 0;
  while (i < t.size() && (is_digit(t[i]) || t[i] == '_')) ++i;
  if (i < t.size() && t[i] == '.') return LitKind::Float;
  // An `e` is an exponent only if a digit follows the optional sign and underscores, as in `1e-5`
  // or `1e_5`. Otherwise it begins the suffix.
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    while (j < t.size() && t[j] == '_') ++j;
    if (j < t.size() && is_digit(t[j])) return LitKind::Float;
  }
  const std::string_view suffix = t.substr(i);
  if (suffix == "f32" || suffix == "f64") return LitKind::Float;
  return LitKind::Int;
}

bool is_continuation_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text of `"..."` starting at the opening quote, escapes resolved, up
// to the closing quote (a suffix after it is ignored). Malformed escapes,
// which the lexer does not let through, are kept as written.
std::string unescape_quoted(std::string_view t) {
  std::string out;
  // No escape resolves to more bytes than it takes up in the source, so this one reservation is
  // enough.
  out.reserve(t.size());
  const char* const text = t.data();
  const std::size_t size = t.size();
  std::size_t i = 1;
  while (i < t.size() && t[i] != '"') {
    // Text up to the next escape or the closing quote is copied as a whole.
    std::size_t stop = i;
    while (stop < size && text[stop] != '"' && text[stop] != '\\') ++stop;
    if (stop > i) {
      out.append(t.substr(i, stop - i));
      i = stop;
      continue;
    }
    const char c = t[i];
    // A quote ends the outer loop and plain text was copied above, so what gets here is a
    // backslash. One that is the last character has nothing to escape and is kept.
    if (c != '\\' || i + 1 >= t.size()) {
      out += c;
      ++i;
      continue;
    }
    const char e = t[i + 1];
    i += 2;
    switch (e) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      // This adds a real NUL, so callers must go by the length of the result and not treat it as a
      // C string.
      case '0': out += '\0'; break;
      case '\'': out += '\''; break;
      case '"': out += '"'; break;
      case 'x': {
        const int hi = i < t.size() ? hex_value(t[i]) : -1;
        const int lo = i + 1 < t.size() ? hex_value(t[i + 1]) : -1;
        // `i` stays just after the `x`, so whatever follows is copied as ordinary text and the
        // escape comes out as written.
        if (hi < 0 || lo < 0) {
          out += "\\x";
          break;
        }
        // For `\x41`, hi is 4 and lo is 1, which gives 65, the letter `A`.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      case 'u': {
        // Scanning with `j` leaves `i` just after the `u`, so a malformed escape can be kept as
        // written.
        std::size_t j = i;
        unsigned long cp = 0;
        bool ok = j < t.size() && t[j] == '{';
        for (++j; ok && j < t.size() && t[j] != '}'; ++j) {
          if (t[j] == '_') continue;
          const int h = hex_value(t[j]);
          // Checking before the multiplication keeps `cp` at or below 0x10FFFFF after it, so a
          // long run of digits cannot wrap round to a valid value. The last digit is checked after
          // the loop.
          if (h < 0 || cp > 0x10FFFF) {
            ok = false;
            break;
          }
          cp = cp * 16 + static_cast<unsigned long>(h);
        }
        if (!ok || j >= t.size() || cp > 0x10FFFF) {
          out += "\\u";
          break;
        }
        unicode::append_utf8(out, static_cast<char32_t>(cp));
        i = j + 1;
        break;
      }
      // A backslash at a line end drops the line break and all whitespace after it, further blank
      // lines included.
      case '\r':
      case '\n':
        while (i < t.size() && is_continuation_space(t[i])) ++i;
        break;
      default:
        out += '\\';
        out += e;
        break;
    }
  }
  return out;
}

// The text of `r#*"..."#*` starting at the `r`.
std::string raw_contents(std::string_view t) {
  std::size_t hashes = 0;
  std::size_t i = 1;
  while (i < t.size() && t[i] == '#') {
    ++hashes;
    ++i;
  }
  // Skips the opening quote too. In `r#"a"b"#` begin is 3. The quote after `a` has no `#` behind
  // it and is content, so the result is `a"b`.
  const std::size_t begin = i + 1;
  for (std::size_t j = begin; j < t.size(); ++j) {
    if (t[j] != '"') continue;
    std::size_t k = 0;
    while (k < hashes && j + 1 + k < t.size() && t[j + 1 + k] == '#') ++k;
    if (k == hashes) return std::string(t.substr(begin, j - begin));
  }
  return std::string(begin < t.size() ? t.substr(begin) : std::string_view());
}

}  // namespace

LitKind lit_kind(const tokens::TokenTree& token) {
  if (token.is_ident()) {
    if (is_bool(token)) return LitKind::Bool;
    return LitKind::None;
  }
  // The test for empty text is what makes reading `t[0]` below valid.
  if (!token.is_literal() || token.text.empty()) return LitKind::None;
  std::string_view t = token.text;
  if (t[0] == '-') {  // a negative number made by code, not by the lexer
    t.remove_prefix(1);
    if (t.empty() || !is_digit(t[0])) return LitKind::None;
    return number_kind(t);
  }
  const char c0 = t[0];
  const char c1 = t.size() > 1 ? t[1] : '\0';
  if (c0 == '"') return LitKind::Str;
  if (c0 == 'r' && (c1 == '"' || c1 == '#')) return LitKind::Str;
  if (c0 == 'b' && (c1 == '"' || c1 == 'r')) return LitKind::ByteStr;
  if (c0 == 'b' && c1 == '\'') return LitKind::Byte;
  if (c0 == 'c' && (c1 == '"' || c1 == 'r')) return LitKind::CStr;
  if (c0 == '\'') return LitKind::Char;
  if (is_digit(c0)) return number_kind(t);
  return LitKind::None;
}

std::optional<std::string> str_value(const tokens::TokenTree& token) {
  // Past this test the text is not empty and starts with `"` or `r`, which both readers rely on.
  if (lit_kind(token) != LitKind::Str) return std::nullopt;
  const std::string_view t = token.text;
  if (t[0] == 'r') return raw_contents(t);
  return unescape_quoted(t);
}

}  // namespace argvane::syntax
