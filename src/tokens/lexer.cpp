#include "tokens/lexer.h"

#include <utility>
#include <vector>

#include "tokens/lexical.h"
#include "tokens/literal.h"
#include "unicode/properties.h"
#include "unicode/utf8.h"

namespace argvane::tokens {
namespace {

// Past the last character of the text.
constexpr char32_t end_of_text = 0x110000;

// Pattern_White_Space.
bool is_whitespace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0x200E ||
         c == 0x200F || c == 0x2028 || c == 0x2029;
}

[[noreturn]] void fail() { throw LexError(); }

// What a quoted literal holds, which decides its escapes and characters.
enum class Quoted { Char, Byte, Str, ByteStr, CStr };

bool is_byte_mode(Quoted mode) {
  return mode == Quoted::Byte || mode == Quoted::ByteStr;
}

class Lexer {
 public:
  Lexer(std::string_view text, SpanId span) : text_(text), span_(span) {}

  TokenStream run() {
    frames_.push_back(group(Delimiter::None, {}, span_));
    while (pos_ < text_.size()) step();
    if (frames_.size() > 1) fail();  // a group left open
    return std::move(frames_.back().stream);
  }

 private:
  // --- cursor ---------------------------------------------------------

  // The character starting at byte `at`, with its length in `length`.
  char32_t char_at(std::size_t at, std::size_t* length = nullptr) const {
    if (at >= text_.size()) {
      if (length) *length = 0;
      return end_of_text;
    }
    char32_t value = 0;
    std::size_t n = 0;
    if (!unicode::decode_char(text_, at, value, n)) fail();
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

  void open_group(Delimiter delimiter) {
    if (frames_.size() > max_group_depth) fail();
    frames_.push_back(group(delimiter, {}, span_));
  }

  // Fails on a closing delimiter with no group open, or of another group.
  void close_group(Delimiter delimiter) {
    if (frames_.size() == 1 || frames_.back().delimiter != delimiter) fail();
    TokenTree closed = std::move(frames_.back());
    frames_.pop_back();
    out().push_back(std::move(closed));
  }

  // True when the text at the cursor continues a run of punctuation: a
  // punctuation character other than `'` (which only starts a lifetime)
  // that does not start a comment.
  bool punct_follows() const {
    const char32_t c = first();
    if (!is_punct_char(c) || c == '\'') return false;
    if (c == '/') {
      const char32_t next = second();
      return next != '/' && next != '*';
    }
    return true;
  }

  // The character must already be consumed, as the spacing depends on the one after it. `+=` gives
  // a Joint `+`, and `+ =` an Alone one.
  void emit_punct(char c) {
    out().push_back(
        punct(c, punct_follows() ? Spacing::Joint : Spacing::Alone, span_));
  }

  // `start` is where the literal began, prefix and quotes included, so `b"a"` and `1u8` are stored
  // as written. The suffix is taken as any identifier and not checked here.
  void emit_literal(std::size_t start) {
    if (is_id_start(first())) {  // suffix
      bump();
      eat_identifier_rest();
    }
    out().push_back(literal(text_.substr(start, pos_ - start), span_));
  }

  // A doc comment holds no bare CR, and its attribute is a group as deep
  // as any other.
  void emit_doc(bool inner, std::string_view content) {
    for (std::size_t i = 0; i < content.size(); ++i)
      if (content[i] == '\r' &&
          (i + 1 >= content.size() || content[i + 1] != '\n'))
        fail();
    if (frames_.size() > max_group_depth) fail();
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
      case '(': bump(); return open_group(Delimiter::Parenthesis);
      case '[': bump(); return open_group(Delimiter::Bracket);
      case '{': bump(); return open_group(Delimiter::Brace);
      case ')': bump(); return close_group(Delimiter::Parenthesis);
      case ']': bump(); return close_group(Delimiter::Bracket);
      case '}': bump(); return close_group(Delimiter::Brace);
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
    fail();  // a character that starts no token
  }

  // --- comments -------------------------------------------------------

  // Comments are skipped bytewise; their text must still be UTF-8.
  void check_comment_text(std::size_t start) const {
    if (!unicode::is_valid_utf8(text_.substr(start, pos_ - start))) fail();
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
    emit_doc(inner, content);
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
      if (pos_ + 1 >= text_.size()) fail();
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
    emit_doc(inner, text_.substr(content_start, pos_ - 2 - content_start));
  }

  // --- identifiers and prefixed literals -------------------------------

  void word() {
    const std::size_t start = pos_;
    bump();
    eat_identifier_rest();
    // The whole word is read before it is compared with the prefixes, so `bar"x"` is the word
    // `bar` and then a string.
    const std::string_view name = text_.substr(start, pos_ - start);
    const char32_t next = first();
    // Tested before raw strings, which also begin with `r#`. The character after the `#` tells
    // them apart: `r#abc` is an identifier, `r#"abc"#` a string.
    if (name == "r" && next == '#' && is_id_start(second())) {
      return raw_identifier();
    }
    if ((name == "r" || name == "br" || name == "cr") &&
        (next == '#' || next == '"')) {
      // The cursor is still at the first `#` or the quote, where raw_string starts counting.
      raw_string(name == "br"   ? Quoted::ByteStr
                 : name == "cr" ? Quoted::CStr
                                : Quoted::Str);
      return emit_literal(start);
    }
    if (name == "b" && (next == '\'' || next == '"')) {
      // Consumes the opening quote, because char_body and quoted both start right after it.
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

  // At the `#` after `r`: a raw identifier, or the name of a raw lifetime,
  // which refuses the same names.
  void raw_identifier() {
    bump();  // '#'
    const std::size_t start = pos_;
    bump();
    eat_identifier_rest();
    const std::string_view name = text_.substr(start, pos_ - start);
    if (name == "_" || is_path_segment_keyword(name)) fail();
    TokenTree tree = ident(name, span_);
    tree.raw = true;
    out().push_back(std::move(tree));
  }

  // --- quoted literals --------------------------------------------------

  // After the backslash of an escape; fails on an escape the literal does
  // not have.
  void escape(Quoted mode) {
    const char32_t c = first();
    switch (c) {
      case 'n': case 'r': case 't': case '\\': case '\'': case '"':
        bump();
        return;
      case '0':
        if (mode == Quoted::CStr) fail();
        bump();
        return;
      case 'x': {
        bump();
        const char32_t h1 = first();
        if (!is_hex_digit(h1)) fail();
        bump();
        const char32_t h2 = first();
        if (!is_hex_digit(h2)) fail();
        bump();
        const unsigned value = hex_value(h1) * 16 + hex_value(h2);
        // Past ASCII only in bytes and C strings; no NUL in C strings.
        if (!is_byte_mode(mode) && mode != Quoted::CStr && value > 0x7F) fail();
        if (mode == Quoted::CStr && value == 0) fail();
        return;
      }
      case 'u':
        bump();
        return unicode_escape(mode);
      case '\n':
      case '\r':
        if (mode == Quoted::Str || mode == Quoted::ByteStr ||
            mode == Quoted::CStr) {
          if (c == '\r' && second() != '\n') fail();  // a bare CR
          bump();  // line continuation; the following whitespace is text
          return;
        }
        break;
      default:
        break;
    }
    fail();
  }

  // After `\u`.
  void unicode_escape(Quoted mode) {
    if (is_byte_mode(mode)) fail();
    if (first() != '{') fail();
    bump();
    if (first() == '_') fail();
    std::uint32_t value = 0;
    int digits = 0;
    for (;;) {
      const char32_t c = first();
      if (c == '}') break;
      if (c == '_') {
        bump();
        continue;
      }
      if (!is_hex_digit(c) || ++digits > 6) fail();
      value = value * 16 + hex_value(c);
      bump();
    }
    bump();  // '}'
    if (digits == 0) fail();
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) fail();
    if (mode == Quoted::CStr && value == 0) fail();
  }

  // After the opening `"` of a string, byte string or C string.
  void quoted(Quoted mode) {
    for (;;) {
      const char32_t c = first();
      if (c == end_of_text) fail();
      bump();
      if (c == '"') return;
      if (c == '\\') {
        escape(mode);
      } else if (!allowed_in_quotes(mode, c)) {
        fail();
      }
    }
  }

  // Whether a character other than a backslash or the closing quote may
  // stand in a literal as it is: no bare CR, nothing past ASCII in bytes,
  // no NUL in C strings.
  bool allowed_in_quotes(Quoted mode, char32_t c) const {
    if (c == '\r' && first() != '\n') return false;
    if (is_byte_mode(mode) && c >= 0x80) return false;
    return !(mode == Quoted::CStr && c == 0);
  }

  // At the `#`s or `"` after a raw prefix.
  void raw_string(Quoted mode) {
    std::size_t hashes = 0;
    while (first() == '#') {
      bump();
      ++hashes;
    }
    if (hashes > 255 || first() != '"') fail();
    bump();
    for (;;) {
      const char32_t c = first();
      if (c == end_of_text) fail();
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
      } else if (!allowed_in_quotes(mode, c)) {
        fail();
      }
    }
  }

  // After the opening `'` of a character or byte literal: one character or
  // escape, then the closing quote.
  void char_body(Quoted mode) {
    const char32_t c = first();
    // Empty, or a character that must be escaped.
    if (c == end_of_text || c == '\'' || c == '\n' || c == '\r' || c == '\t')
      fail();
    bump();
    if (c == '\\') {
      escape(mode);
    } else if (mode == Quoted::Byte && c >= 0x80) {
      fail();
    }
    if (first() != '\'') fail();  // unterminated, or more than one character
    bump();
  }

  void lifetime_or_char() {
    const std::size_t start = pos_;
    bump();  // '\''
    const char32_t c = first();
    if (second() != '\'' && (is_id_start(c) || is_digit(c))) {
      const std::size_t name_start = pos_;
      bump();
      eat_identifier_rest();
      // `'ab'` is a character literal of two characters; a lifetime does
      // not start with a digit.
      if (first() == '\'' || is_digit(c)) fail();
      out().push_back(punct('\'', Spacing::Joint, span_));
      // A raw lifetime `'r#name`: the quote and a raw identifier.
      if (pos_ - name_start == 1 && c == 'r' && first() == '#' &&
          is_id_start(second())) {
        raw_identifier();
        if (first() == '\'') fail();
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
    // Underscores alone leave this false, which is how `0b_` and `1e_` come to be rejected.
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

  // Takes `e` and `f` as digits, so `0x1e3` is one integer and not a float with an exponent.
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
        if (!any) fail();
        for (std::size_t at = digits_start; at < pos_; ++at) {
          const char d = text_[at];
          if (d != '_' && base != 16 && unsigned(d - '0') >= base) fail();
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
          if (!eat_exponent()) fail();
        }
      }
    } else if (c == 'e' || c == 'E') {  // never after hex digits
      is_float = true;
      bump();
      if (!eat_exponent()) fail();
    }
    if (is_float && base != 10) fail();  // no binary, octal or hex floats
    emit_literal(start);
  }

  std::string_view text_;
  SpanId span_;
  std::size_t pos_ = 0;
  // The groups open at the cursor, outermost first, each collecting its
  // tokens; the first is the whole text, with no delimiter.
  TokenStream frames_;
};

}  // namespace

// Applies the lexer's character rules but returns false for bad UTF-8 where the lexer throws. `_`
// and keywords pass; `r#x` doesn't, because of the `#`.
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

// Every token made from this text carries the same `span`.
TokenStream lex(std::string_view text, SpanId span) {
  return Lexer(text, span).run();
}

}  // namespace argvane::tokens
