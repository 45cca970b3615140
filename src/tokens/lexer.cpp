#include "tokens/lexer.h"

#include <utility>
#include <vector>

#include "tokens/literal.h"
#include "unicode/properties.h"
#include "unicode/utf8.h"

namespace argvane::tokens {
namespace {

// Past the last character of the text.
constexpr char32_t end_of_text = 0x110000;

// Identifier characters: XID_Start (or `_`) then XID_Continue.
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

bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }

bool is_hex_digit(char32_t c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned hex_value(char32_t c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Pattern_White_Space.
bool is_whitespace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0x200E ||
         c == 0x200F || c == 0x2028 || c == 0x2029;
}

// The characters that make a punctuation token, `'` aside (it only starts a
// lifetime).
bool is_punct_char(char32_t c) {
  switch (c) {
    case '=': case '<': case '>': case '!': case '~': case '+': case '-':
    case '*': case '/': case '%': case '^': case '&': case '|': case '@':
    case '.': case ',': case ';': case ':': case '#': case '$': case '?':
      return true;
    default:
      return false;
  }
}

// A character as an error message shows it: control characters escaped.
std::string describe(char32_t c) {
  switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: break;
  }
  std::string out;
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (char32_t v = c; v != 0 || hex.empty(); v >>= 4)
      hex.insert(hex.begin(), digits[v & 0xF]);
    return "\\u{" + hex + "}";
  }
  unicode::append_utf8(out, c);
  return out;
}

[[noreturn]] void fail(const std::string& message) { throw LexError(message); }

// What a quoted literal holds, which decides its escapes and characters.
enum class Quoted { Char, Byte, Str, ByteStr, CStr };

bool is_byte_mode(Quoted mode) {
  return mode == Quoted::Byte || mode == Quoted::ByteStr;
}

const char* unterminated_message(Quoted mode) {
  switch (mode) {
    case Quoted::Char: return "unterminated character literal";
    case Quoted::Byte: return "unterminated byte constant";
    case Quoted::Str: return "unterminated double quote string";
    case Quoted::ByteStr: return "unterminated double quote byte string";
    case Quoted::CStr: return "unterminated C string";
  }
  return "";
}

const char* const c_string_nul_message =
    "null characters in C string literals are not supported";

class Lexer {
 public:
  Lexer(std::string_view text, SpanId span) : text_(text), span_(span) {}

  TokenStream run() {
    frames_.push_back(Frame{Delimiter::None, '\0', {}});
    while (pos_ < text_.size()) step();
    if (frames_.size() > 1)
      fail(std::string("unclosed delimiter: `") + frames_.back().open + "`");
    return std::move(frames_.back().stream);
  }

 private:
  struct Frame {
    Delimiter delimiter;
    char open;
    TokenStream stream;
  };

  // --- cursor ---------------------------------------------------------

  // The character starting at byte `at`, with its length in `length`.
  char32_t char_at(std::size_t at, std::size_t* length = nullptr) const {
    if (at >= text_.size()) {
      if (length) *length = 0;
      return end_of_text;
    }
    char32_t value = 0;
    std::size_t n = 0;
    if (!unicode::decode_char(text_, at, value, n))
      fail("invalid UTF-8 in source text");
    if (length) *length = n;
    return value;
  }
  char32_t first() const { return char_at(pos_); }
  char32_t second() const {
    std::size_t length = 0;
    char_at(pos_, &length);
    return char_at(pos_ + length);
  }
  void bump() {
    std::size_t length = 0;
    char_at(pos_, &length);
    pos_ += length;
  }
  bool at_end() const { return pos_ >= text_.size(); }
  void eat_identifier_rest() {
    while (is_id_continue(first())) bump();
  }

  // --- output ---------------------------------------------------------

  TokenStream& out() { return frames_.back().stream; }

  void open_group(Delimiter delimiter, char open) {
    if (frames_.size() > max_group_depth)
      fail("groups nested deeper than " + std::to_string(max_group_depth) +
           " levels");
    frames_.push_back(Frame{delimiter, open, {}});
  }

  void close_group(Delimiter delimiter, char close) {
    if (frames_.size() == 1)
      fail(std::string("unexpected closing delimiter: `") + close + "`");
    if (frames_.back().delimiter != delimiter)
      fail(std::string("mismatched closing delimiter: `") + close + "`");
    TokenStream inner = std::move(frames_.back().stream);
    frames_.pop_back();
    out().push_back(group(delimiter, std::move(inner), span_));
  }

  // True when the text at the cursor continues a run of punctuation: a
  // punctuation character that does not start a comment.
  bool punct_follows() const {
    const char32_t c = first();
    if (!is_punct_char(c)) return false;
    if (c == '/') {
      const char32_t next = second();
      return next != '/' && next != '*';
    }
    return true;
  }

  void emit_punct(char c) {
    out().push_back(
        punct(c, punct_follows() ? Spacing::Joint : Spacing::Alone, span_));
  }

  void emit_literal(std::size_t start) {
    if (is_id_start(first())) {  // suffix
      bump();
      eat_identifier_rest();
    }
    out().push_back(literal(text_.substr(start, pos_ - start), span_));
  }

  void emit_doc(bool inner, std::string_view content, bool block) {
    for (std::size_t i = 0; i < content.size(); ++i)
      if (content[i] == '\r' &&
          (i + 1 >= content.size() || content[i + 1] != '\n'))
        fail(block ? "bare CR not allowed in block doc-comment"
                   : "bare CR not allowed in doc-comment");
    if (frames_.size() > max_group_depth)
      fail("groups nested deeper than " + std::to_string(max_group_depth) +
           " levels");
    out().push_back(punct('#', Spacing::Alone, span_));
    if (inner) out().push_back(punct('!', Spacing::Alone, span_));
    TokenStream attr;
    attr.reserve(3);
    attr.push_back(ident("doc", span_));
    attr.push_back(punct('=', Spacing::Alone, span_));
    attr.push_back(string_literal(content, span_));
    out().push_back(group(Delimiter::Bracket, std::move(attr), span_));
  }

  // --- dispatch -------------------------------------------------------

  void step() {
    const std::size_t start = pos_;
    const char32_t c = first();
    if (is_whitespace(c)) {
      bump();
      return;
    }
    if (c == '/') {
      const char32_t next = second();
      if (next == '/') return line_comment();
      if (next == '*') return block_comment();
    }
    switch (c) {
      case '(': bump(); return open_group(Delimiter::Parenthesis, '(');
      case '[': bump(); return open_group(Delimiter::Bracket, '[');
      case '{': bump(); return open_group(Delimiter::Brace, '{');
      case ')': bump(); return close_group(Delimiter::Parenthesis, ')');
      case ']': bump(); return close_group(Delimiter::Bracket, ']');
      case '}': bump(); return close_group(Delimiter::Brace, '}');
      case '"':
        bump();
        quoted(Quoted::Str);
        return emit_literal(start);
      case '\'': return lifetime_or_char();
      default: break;
    }
    if (is_digit(c)) return number();
    if (is_id_start(c)) return word();
    if (is_punct_char(c)) {
      bump();
      return emit_punct(static_cast<char>(c));
    }
    fail("unknown start of token: " + describe(c));
  }

  // --- comments -------------------------------------------------------

  // Comments are skipped bytewise; their text must still be UTF-8.
  void check_comment_text(std::size_t start) const {
    if (!unicode::is_valid_utf8(text_.substr(start, pos_ - start)))
      fail("invalid UTF-8 in source text");
  }

  void line_comment() {
    const std::size_t start = pos_;
    pos_ += 2;  // "//"
    const char32_t c = first();
    const bool inner = c == '!';
    const bool outer = c == '/' && second() != '/';
    const std::size_t content_start = pos_ + ((inner || outer) ? 1 : 0);
    while (!at_end() && text_[pos_] != '\n') ++pos_;
    check_comment_text(start);
    if (!inner && !outer) return;
    std::string_view content =
        text_.substr(content_start, pos_ - content_start);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    emit_doc(inner, content, false);
  }

  void block_comment() {
    const std::size_t start = pos_;
    pos_ += 2;  // "/*"
    const char32_t c = first();
    const bool inner = c == '!';
    const bool outer = c == '*' && second() != '*' && second() != '/';
    const std::size_t content_start = pos_ + ((inner || outer) ? 1 : 0);
    std::size_t depth = 1;
    while (depth > 0) {
      if (pos_ + 1 >= text_.size()) fail("unterminated block comment");
      if (text_[pos_] == '/' && text_[pos_ + 1] == '*') {
        pos_ += 2;
        ++depth;
      } else if (text_[pos_] == '*' && text_[pos_ + 1] == '/') {
        pos_ += 2;
        --depth;
      } else {
        ++pos_;
      }
    }
    check_comment_text(start);
    if (!inner && !outer) return;
    emit_doc(inner, text_.substr(content_start, pos_ - 2 - content_start),
             true);
  }

  // --- identifiers and prefixed literals -------------------------------

  void word() {
    const std::size_t start = pos_;
    bump();
    eat_identifier_rest();
    const std::string_view name = text_.substr(start, pos_ - start);
    const char32_t next = first();
    if (name == "r" && next == '#' && is_id_start(second())) {
      return raw_identifier();
    }
    if ((name == "r" || name == "br" || name == "cr") &&
        (next == '#' || next == '"')) {
      raw_string(name == "br"   ? Quoted::ByteStr
                 : name == "cr" ? Quoted::CStr
                                : Quoted::Str);
      return emit_literal(start);
    }
    if (name == "b" && (next == '\'' || next == '"')) {
      bump();
      if (next == '\'') {
        char_body(Quoted::Byte);
      } else {
        quoted(Quoted::ByteStr);
      }
      return emit_literal(start);
    }
    if (name == "c" && next == '"') {
      bump();
      quoted(Quoted::CStr);
      return emit_literal(start);
    }
    out().push_back(ident(name, span_));
  }

  // At the `#` after `r`; `what` names the token in the message, as the
  // same names are refused for raw identifiers and raw lifetimes.
  void raw_identifier(const char* what = "identifier") {
    bump();  // '#'
    const std::size_t start = pos_;
    bump();
    eat_identifier_rest();
    const std::string_view name = text_.substr(start, pos_ - start);
    if (name == "_" || name == "crate" || name == "self" || name == "super" ||
        name == "Self")
      fail("`" + std::string(name) + "` cannot be a raw " + what);
    TokenTree tree = ident(name, span_);
    tree.raw = true;
    out().push_back(std::move(tree));
  }

  // --- quoted literals --------------------------------------------------

  // After the backslash of an escape.
  void escape(Quoted mode) {
    const char32_t c = first();
    switch (c) {
      case 'n': case 'r': case 't': case '\\': case '\'': case '"':
        bump();
        return;
      case '0':
        if (mode == Quoted::CStr) fail(c_string_nul_message);
        bump();
        return;
      case 'x': {
        bump();
        const char32_t h1 = first();
        if (!is_hex_digit(h1)) fail("numeric character escape is too short");
        bump();
        const char32_t h2 = first();
        if (!is_hex_digit(h2)) fail("numeric character escape is too short");
        bump();
        const unsigned value = hex_value(h1) * 16 + hex_value(h2);
        if (!is_byte_mode(mode) && mode != Quoted::CStr && value > 0x7F)
          fail("out of range hex escape");
        if (mode == Quoted::CStr && value == 0) fail(c_string_nul_message);
        return;
      }
      case 'u':
        bump();
        return unicode_escape(mode);
      case '\n':
      case '\r':
        if (mode == Quoted::Str || mode == Quoted::ByteStr ||
            mode == Quoted::CStr) {
          if (c == '\r' && second() != '\n')
            fail("bare CR not allowed in string, use \\r instead");
          bump();  // line continuation; the following whitespace is text
          return;
        }
        break;
      default:
        break;
    }
    if (c == end_of_text) fail(unterminated_message(mode));
    fail("unknown character escape: `" + describe(c) + "`");
  }

  // After `\u`.
  void unicode_escape(Quoted mode) {
    if (is_byte_mode(mode)) fail("unicode escape in byte string");
    if (first() != '{') fail("incorrect unicode escape sequence");
    bump();
    if (first() == '_') fail("invalid start of unicode escape: `_`");
    std::uint32_t value = 0;
    int digits = 0;
    for (;;) {
      const char32_t c = first();
      if (c == '}') break;
      if (c == '_') {
        bump();
        continue;
      }
      if (c == end_of_text || c == '"' || c == '\'')
        fail("unterminated unicode escape");
      if (!is_hex_digit(c))
        fail("invalid character in unicode escape: `" + describe(c) + "`");
      if (++digits > 6) fail("overlong unicode escape");
      value = value * 16 + hex_value(c);
      bump();
    }
    bump();  // '}'
    if (digits == 0) fail("empty unicode escape");
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      fail("invalid unicode character escape");
    if (mode == Quoted::CStr && value == 0) fail(c_string_nul_message);
  }

  // After the opening `"` of a string, byte string or C string.
  void quoted(Quoted mode) {
    for (;;) {
      const char32_t c = first();
      if (c == end_of_text) fail(unterminated_message(mode));
      bump();
      if (c == '"') return;
      if (c == '\\') {
        escape(mode);
      } else if (c == '\r' && first() != '\n') {
        fail("bare CR not allowed in string, use \\r instead");
      } else if (mode == Quoted::ByteStr && c >= 0x80) {
        fail("non-ASCII character in byte string literal");
      } else if (mode == Quoted::CStr && c == 0) {
        fail(c_string_nul_message);
      }
    }
  }

  // At the `#`s or `"` after a raw prefix.
  void raw_string(Quoted mode) {
    std::size_t hashes = 0;
    while (first() == '#') {
      bump();
      ++hashes;
    }
    if (hashes > 255)
      fail(
          "too many `#` symbols: raw strings may be delimited by up to 255 "
          "`#` symbols");
    const char32_t open = first();
    if (open == end_of_text) fail("unterminated raw string");
    if (open != '"')
      fail(
          "found invalid character; only `#` is allowed in raw string "
          "delimitation: " +
          describe(open));
    bump();
    for (;;) {
      const char32_t c = first();
      if (c == end_of_text) fail("unterminated raw string");
      bump();
      if (c == '"') {
        std::size_t seen = 0;
        while (seen < hashes && pos_ + seen < text_.size() &&
               text_[pos_ + seen] == '#')
          ++seen;
        if (seen == hashes) {
          pos_ += hashes;
          return;
        }
      } else if (c == '\r' && first() != '\n') {
        fail("bare CR not allowed in raw string");
      } else if (mode == Quoted::ByteStr && c >= 0x80) {
        fail("non-ASCII character in raw byte string literal");
      } else if (mode == Quoted::CStr && c == 0) {
        fail(c_string_nul_message);
      }
    }
  }

  // After the opening `'` of a character or byte literal: one character or
  // escape, then the closing quote.
  void char_body(Quoted mode) {
    const char32_t c = first();
    if (c == end_of_text) fail(unterminated_message(mode));
    if (c == '\'') {
      if (second() == '\'') fail("character constant must be escaped: `'`");
      fail(mode == Quoted::Byte ? "empty byte literal"
                                : "empty character literal");
    }
    bump();
    if (c == '\\') {
      escape(mode);
    } else if (c == '\n' || c == '\r' || c == '\t') {
      fail("character constant must be escaped: `" + describe(c) + "`");
    } else if (mode == Quoted::Byte && c >= 0x80) {
      fail("non-ASCII character in byte literal");
    }
    if (first() == '\'') {
      bump();
      return;
    }
    // More than one character before a closing quote on this line?
    for (std::size_t at = pos_; at < text_.size() && text_[at] != '\n'; ++at)
      if (text_[at] == '\'')
        fail(mode == Quoted::Byte
                 ? "byte literal may only contain one byte"
                 : "character literal may only contain one codepoint");
    fail(unterminated_message(mode));
  }

  void lifetime_or_char() {
    const std::size_t start = pos_;
    bump();  // '\''
    const char32_t c = first();
    if (second() != '\'' && (is_id_start(c) || is_digit(c))) {
      const std::size_t name_start = pos_;
      bump();
      eat_identifier_rest();
      if (first() == '\'')
        fail("character literal may only contain one codepoint");
      if (is_digit(c)) fail("lifetimes cannot start with a number");
      out().push_back(punct('\'', Spacing::Joint, span_));
      // A raw lifetime `'r#name`: the quote and a raw identifier.
      if (pos_ - name_start == 1 && c == 'r' && first() == '#' &&
          is_id_start(second())) {
        raw_identifier("lifetime");
        if (first() == '\'')
          fail("character literal may only contain one codepoint");
        return;
      }
      out().push_back(
          ident(text_.substr(name_start, pos_ - name_start), span_));
      return;
    }
    char_body(Quoted::Char);
    emit_literal(start);
  }

  // --- numbers ------------------------------------------------------------

  // Decimal digits and underscores; true when a digit was among them.
  bool eat_decimal_digits() {
    bool any = false;
    for (;;) {
      const char32_t c = first();
      if (c == '_') {
        bump();
      } else if (is_digit(c)) {
        any = true;
        bump();
      } else {
        return any;
      }
    }
  }

  bool eat_hex_digits() {
    bool any = false;
    for (;;) {
      const char32_t c = first();
      if (c == '_') {
        bump();
      } else if (is_hex_digit(c)) {
        any = true;
        bump();
      } else {
        return any;
      }
    }
  }

  // After the `e` or `E`; true when the exponent has a digit.
  bool eat_exponent() {
    if (first() == '+' || first() == '-') bump();
    return eat_decimal_digits();
  }

  void number() {
    const std::size_t start = pos_;
    const char32_t first_digit = first();
    bump();
    unsigned base = 10;
    if (first_digit == '0') {
      const char32_t c = first();
      if (c == 'b' || c == 'o' || c == 'x') {
        base = c == 'b' ? 2 : c == 'o' ? 8 : 16;
        bump();
        const std::size_t digits_start = pos_;
        const bool any = base == 16 ? eat_hex_digits() : eat_decimal_digits();
        if (!any) fail("no valid digits found for number");
        for (std::size_t at = digits_start; at < pos_; ++at) {
          const char d = text_[at];
          if (d != '_' && base != 16 && unsigned(d - '0') >= base)
            fail("invalid digit for a base " + std::to_string(base) +
                 " literal");
        }
      } else {
        eat_decimal_digits();
      }
    } else {
      eat_decimal_digits();
    }

    bool is_float = false;
    const char32_t c = first();
    if (c == '.' && second() != '.' && !is_id_start(second())) {
      is_float = true;
      bump();
      if (is_digit(first())) {
        eat_decimal_digits();
        if (first() == 'e' || first() == 'E') {
          bump();
          if (!eat_exponent()) fail("expected at least one digit in exponent");
        }
      }
    } else if (c == 'e' || c == 'E') {  // never after hex digits
      is_float = true;
      bump();
      if (!eat_exponent()) fail("expected at least one digit in exponent");
    }
    if (is_float && base != 10)
      fail(std::string(base == 2   ? "binary"
                       : base == 8 ? "octal"
                                   : "hexadecimal") +
           " float literal is not supported");
    emit_literal(start);
  }

  std::string_view text_;
  SpanId span_;
  std::size_t pos_ = 0;
  std::vector<Frame> frames_;
};

}  // namespace

bool is_identifier(std::string_view text) {
  if (text.empty()) return false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = 0;
    std::size_t length = 0;
    if (!unicode::decode_char(text, pos, c, length)) return false;
    if (!(pos == 0 ? is_id_start(c) : is_id_continue(c))) return false;
    pos += length;
  }
  return true;
}

TokenStream lex(std::string_view text, SpanId span) {
  return Lexer(text, span).run();
}

}  // namespace argvane::tokens
