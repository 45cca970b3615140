/*
 * Feeds source text to lex() and checks the trees it returns, or the LexError it throws, mostly
 * against tables of cases. Streams are compared through shape(), a one-line picture of kinds,
 * spacing, raw flags and nesting that leaves out spans, so spans have a test of their own.
 * Malformed text goes through lexes(), which reduces the outcome to a bool. The last tests build
 * long inputs that reach the limits on raw string hashes and group depth.
 */
#include "tokens/lexer.h"

#include <gtest/gtest.h>

#include <string>

#include "tokens/printer.h"

namespace argvane::tokens {
namespace {

// A compact picture of a stream, so cases can be written as one line:
// I(x) ident, R(x) raw ident, P(c) Alone punct, J(c) Joint punct, L(text)
// literal, groups as (..) [..] {..}.
std::string shape(const TokenStream& stream) {
  std::string out;
  for (const TokenTree& t : stream) {
    if (!out.empty()) out += ' ';
    switch (t.kind) {
      case TokenTree::Kind::Ident:
        out += (t.raw ? "R(" : "I(") + t.text + ")";
        break;
      case TokenTree::Kind::Punct:
        out += (t.spacing == Spacing::Joint ? "J(" : "P(") + t.text + ")";
        break;
      case TokenTree::Kind::Literal:
        out += "L(" + t.text + ")";
        break;
      case TokenTree::Kind::Group: {
        // Indexed by the numeric value of Delimiter, so the order must follow the enum's. If the
        // enum were reordered, groups would show the wrong brackets, and a fifth enumerator would
        // read past the array.
        const char* delims[] = {"()", "{}", "[]", "<>"};
        const char* d = delims[static_cast<int>(t.delimiter)];
        out += d[0] + shape(t.stream) + d[1];
        break;
      }
    }
  }
  return out;
}

// Drops the trees and reports only whether lex() accepted the text. Any exception other than
// LexError passes through and fails the calling test, so it is not mistaken for a proper
// rejection.
bool lexes(std::string_view text) {
  try {
    lex(text);
  } catch (const LexError&) {
    return false;
  }
  return true;
}

// Every literal form is one token holding its exact source text, and
// printing gives the text back.
TEST(Lexer, EveryLiteralFormIsOneTokenWithItsSourceText) {
  // C++ raw strings hand the backslashes to the lexer untouched: `\x00` is four characters here,
  // while a real NUL byte would cut the const char* short. A suffix need not name a Rust type;
  // `sfx` still belongs to the token.
  const char* literals[] = {
      // strings and their escapes
      R"("")", R"("plain text")", R"("\n\r\t\\\0\'\"")", R"("\x7f\x00")",
      R"("\u{1F600}\u{0}\u{10FFFF}\u{1_F6_00}")", "\"line \\\n   continued\"",
      "\"multi\nline\"", "\"caf\xC3\xA9 \xF0\x9F\x98\x80\"",
      R"("with suffix"sfx)",
      // raw strings
      R"(r"raw \n")", R"(r#"has "quotes""#)", R"(r##"a "# b"##)", R"(r"")",
      // bytes, byte strings, raw byte strings
      R"(b'x')", R"(b'\xff')", R"(b'\'')", R"(b"bytes\xff\n")",
      R"(br"raw\bytes")", R"(br#"a"b"#)",
      // C strings
      R"(c"hello\x7f\u{e9}")", R"(cr"raw")", R"(cr#"x"#)",
      // chars
      R"('x')", R"('\n')", R"('\'')", R"('"')", R"('\u{1F600}')", "'\xE2\x82\xAC'",
      R"('\x41')", R"('a'suffix)",
      // integers
      "0", "42", "1_000_000", "0x1F", "0xdead_BEEF", "0o777", "0b1010_1010",
      "7u8", "1i64", "10usize", "0xffu8", "0b1_u32", "1_u8", "0u8",
      // floats
      "1.0", "1e10", "1E+10", "2.5e-3", "1.5e-3f64", "1f32", "2.", "0.5_f32",
      "1_000.000_1", "1e_3", "0.0e0",
  };
  for (const char* text : literals) {
    SCOPED_TRACE(text);
    const TokenStream s = lex(text);
    // Stops the test before s[0] could be read from an empty stream.
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].is_literal());
    EXPECT_EQ(s[0].text, text);
    EXPECT_EQ(print(s), text);
  }
}

TEST(Lexer, SplitsTokensAsRustDoes) {
  struct Case {
    // A C++ hex escape takes in every hex digit that follows it, so `\x0B` before an `e` needs the
    // string split in two, or the `e` would become part of the escape.
    const char* text;
    const char* shape;
  };
  // A lifetime's quote is Joint although an identifier follows it, and it does not make the mark
  // before it Joint: `&'a` gives P(&) J('). Other marks are Joint only when the next character is
  // itself a mark, so `>>=` gives J(>) J(>) P(=), while a space, a closing delimiter or a comment
  // in between gives Alone.
  const Case cases[] = {
      // a dot after an integer starts a float only before a digit or end
      {"1.foo()", "L(1) P(.) I(foo) ()"},
      {"1..2", "L(1) J(.) P(.) L(2)"},
      {"1.0.0", "L(1.0) P(.) L(0)"},
      {"1.e3", "L(1) P(.) I(e3)"},
      {"x.0.1", "I(x) P(.) L(0.1)"},
      {"2. + 1", "L(2.) P(+) L(1)"},
      {"1._x", "L(1) P(.) I(_x)"},
      // identifiers
      {"_ _x x_ r#type r#foo", "I(_) I(_x) I(x_) R(type) R(foo)"},
      {"r b c br cr", "I(r) I(b) I(c) I(br) I(cr)"},
      {"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC _\xC3\xBC a\xCC\x81",
       "I(caf\xC3\xA9) I(\xE6\x97\xA5\xE6\x9C\xAC) I(_\xC3\xBC) I(a\xCC\x81)"},
      {"'\xC3\xA9 '\xE6\x97\xA5'", "J(') I(\xC3\xA9) L('\xE6\x97\xA5')"},
      {"\"a\"b\"c\"", "L(\"a\"b) L(\"c\")"},
      // lifetimes and labels versus characters
      {"'a", "J(') I(a)"},
      {"&'static str", "P(&) J(') I(static) I(str)"},
      {"'_", "J(') I(_)"},
      {"'a: loop {}", "J(') I(a) P(:) I(loop) {}"},
      {"<'a, 'b>", "P(<) J(') I(a) P(,) J(') I(b) P(>)"},
      {"'a' 'b", "L('a') J(') I(b)"},
      // a raw lifetime is the quote and a raw identifier
      {"'r#a: loop { break 'r#a 1 }",
       "J(') R(a) P(:) I(loop) {I(break) J(') R(a) L(1)}"},
      {"'r#fn 'r#r 'r #a 'rr#a", "J(') R(fn) J(') R(r) J(') I(r) P(#) I(a) J(') I(rr) P(#) I(a)"},
      // punctuation spacing: Joint only directly before punctuation
      {"a::b", "I(a) J(:) P(:) I(b)"},
      {"=> -> >>= ..=", "J(=) P(>) J(-) P(>) J(>) J(>) P(=) J(.) J(.) P(=)"},
      {"+ =", "P(+) P(=)"},
      {"#![x]", "J(#) P(!) [I(x)]"},
      {"$x", "P($) I(x)"},
      {"a,b;", "I(a) P(,) I(b) P(;)"},
      {"&'a", "P(&) J(') I(a)"},
      {"=/**/=", "P(=) P(=)"},
      {"=// c\n=", "P(=) P(=)"},
      {"a/b", "I(a) P(/) I(b)"},
      {"!/", "J(!) P(/)"},
      {"@~?", "J(@) J(~) P(?)"},
      {"(=)", "(P(=))"},
      // comments
      {"a // line\nb", "I(a) I(b)"},
      {"a /* x /* nested */ y */ b", "I(a) I(b)"},
      {"a /**/ b /***/ c //// d\n e", "I(a) I(b) I(c) I(e)"},
      // groups
      {"f(x)[y]{z}", "I(f) (I(x)) [I(y)] {I(z)}"},
      {"((a [b {c}]))", "((I(a) [I(b) {I(c)}]))"},
      {"", ""},
      // Pattern_White_Space, including the non-ASCII ones
      {"a\tb\nc\rd\x0B" "e\x0C" "f\xC2\x85g\xE2\x80\x8Eh\xE2\x80\x8Fi"
       "\xE2\x80\xA8j\xE2\x80\xA9k",
       "I(a) I(b) I(c) I(d) I(e) I(f) I(g) I(h) I(i) I(j) I(k)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shape(lex(c.text)), c.shape);
  }
}

// Only the comment marker is stripped, so `/// text` keeps its leading space and gives `" text"`.
// The `#` made here is Alone even before `!`, unlike the one in a written `#![x]`, which is Joint.
TEST(Lexer, DocCommentsBecomeDocAttributes) {
  struct Case {
    const char* text;
    const char* shape;
  };
  // The text is escaped to form a string literal: a quote becomes `\"`, a backslash `\\`, and a
  // newline inside a block comment `\n`. The CR of a CRLF line end is dropped with the line end
  // and does not reach the literal.
  const Case cases[] = {
      {"/// text", "P(#) [I(doc) P(=) L(\" text\")]"},
      {"///text\nx", "P(#) [I(doc) P(=) L(\"text\")] I(x)"},
      {"///", "P(#) [I(doc) P(=) L(\"\")]"},
      {"///  two \"quoted\" \\ \r\n", "P(#) [I(doc) P(=) L(\"  two \\\"quoted\\\" \\\\ \")]"},
      {"//! inner", "P(#) P(!) [I(doc) P(=) L(\" inner\")]"},
      {"//!", "P(#) P(!) [I(doc) P(=) L(\"\")]"},
      {"/** block */", "P(#) [I(doc) P(=) L(\" block \")]"},
      {"/**\n * a\n */", "P(#) [I(doc) P(=) L(\"\\n * a\\n \")]"},
      {"/** a /* b */ c */", "P(#) [I(doc) P(=) L(\" a /* b */ c \")]"},
      {"/*! inner */", "P(#) P(!) [I(doc) P(=) L(\" inner \")]"},
      {"/*!*/", "P(#) P(!) [I(doc) P(=) L(\"\")]"},
      {"/** */", "P(#) [I(doc) P(=) L(\" \")]"},
      {"///\ttab", "P(#) [I(doc) P(=) L(\"\\ttab\")]"},
      {"/// \"# */", "P(#) [I(doc) P(=) L(\" \\\"# */\")]"},
      {"struct S { /// f\n f: u8 }",
       "I(struct) I(S) {P(#) [I(doc) P(=) L(\" f\")] I(f) P(:) I(u8)}"},
      // not doc comments
      {"////", ""},
      {"//// x", ""},
      {"/**/", ""},
      {"/***/", ""},
      {"/*** x */", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shape(lex(c.text)), c.shape);
  }
}

TEST(Lexer, EveryTokenCarriesTheSpan) {
  const TokenStream s = lex("a + 'b [\"c\" /// d\n]", 7);
  std::size_t seen = 0;
  // The lambda receives itself as an argument because its body cannot name it. The `-> void` is
  // needed too: a deduced return type would still be unknown at the recursive call.
  auto check = [&](const TokenStream& stream, auto&& self) -> void {
    for (const TokenTree& t : stream) {
      EXPECT_EQ(t.span, 7u) << print(t);
      ++seen;
      self(t.stream, self);
    }
  };
  // The count proves that the walk reached the nested tokens, since missing ones would fail no
  // span check. Five trees are at the top level, three in the bracket group and three in the doc
  // attribute: 5 + 3 + 3 = 11.
  check(s, check);
  // a + ' b [ "c" # [ doc = " d" ] ]
  EXPECT_EQ(seen, 11u);
}

TEST(Lexer, RejectsMalformedText) {
  // Each with what makes it malformed.
  struct Case {
    const char* text;
    // Printed when a case fails, but not compared with the LexError's message, so a text rejected
    // for a different reason passes as well.
    const char* problem;
  };
  const Case cases[] = {
      // delimiters
      {"(a", "unclosed delimiter: `(`"},
      {"{ [ }", "mismatched closing delimiter: `}`"},
      {"(]", "mismatched closing delimiter: `]`"},
      {"a)", "unexpected closing delimiter: `)`"},
      {"}", "unexpected closing delimiter: `}`"},
      // unterminated things
      {"\"abc", "unterminated double quote string"},
      {"\"abc\\\"", "unterminated double quote string"},
      {"b\"abc", "unterminated double quote byte string"},
      {"c\"abc", "unterminated C string"},
      {"r#\"abc\"", "unterminated raw string"},
      {"r##\"abc\"#", "unterminated raw string"},
      {"'\\n", "unterminated character literal"},
      {"'", "unterminated character literal"},
      {"b'a", "unterminated byte constant"},
      {"/* a /* b */", "unterminated block comment"},
      {"/*", "unterminated block comment"},
      // characters that start no token
      {"\x01", "unknown start of token: \\u{1}"},
      {"a \x7F", "unknown start of token: \\u{7f}"},
      {"\xE2\x82\xAC", "unknown start of token: \xE2\x82\xAC"},
      {"\xC2\xA0", "unknown start of token: \xC2\xA0"},  // no-break space
      {"\\", "unknown start of token: \\"},
      {"`", "unknown start of token: `"},
      {"a \xFF b", "invalid UTF-8 in source text"},
      {"\"\xC3\"", "invalid UTF-8 in source text"},
      {"// \xFF\n", "invalid UTF-8 in source text"},
      {"/* \xE2\x82 */", "invalid UTF-8 in source text"},
      // escapes
      {"\"\\q\"", "unknown character escape: `q`"},
      {"'\\q'", "unknown character escape: `q`"},
      {"\"\\x8f\"", "out of range hex escape"},
      {"'\\x80'", "out of range hex escape"},
      {"\"\\x7\"", "numeric character escape is too short"},
      {"\"\\u41\"", "incorrect unicode escape sequence"},
      {"\"\\u{}\"", "empty unicode escape"},
      {"\"\\u{1234567}\"", "overlong unicode escape"},
      {"\"\\u{110000}\"", "invalid unicode character escape"},
      {"\"\\u{D800}\"", "invalid unicode character escape"},
      {"\"\\u{_1}\"", "invalid start of unicode escape: `_`"},
      {"\"\\u{12g}\"", "invalid character in unicode escape: `g`"},
      {"\"\\u{12\"", "unterminated unicode escape"},
      {"b\"\\u{41}\"", "unicode escape in byte string"},
      {"b'\\u{41}'", "unicode escape in byte string"},
      {"'\\\n'", "unknown character escape: `\\n`"},
      {"\"a\rb\"", "bare CR not allowed in string, use \\r instead"},
      {"r\"a\rb\"", "bare CR not allowed in raw string"},
      {"b\"\xC3\xA9\"", "non-ASCII character in byte string literal"},
      {"br\"\xC3\xA9\"", "non-ASCII character in raw byte string literal"},
      {"b'\xC3\xA9'", "non-ASCII character in byte literal"},
      {"c\"\\0\"", "null characters in C string literals are not supported"},
      {"c\"\\x00\"", "null characters in C string literals are not supported"},
      {"c\"\\u{0}\"", "null characters in C string literals are not supported"},
      // char literals
      {"''", "empty character literal"},
      {"'''", "character constant must be escaped: `'`"},
      {"'ab'", "character literal may only contain one codepoint"},
      {"'\xE2\x82\xAC\xE2\x82\xAC'", "character literal may only contain one codepoint"},
      {"'\t'", "character constant must be escaped: `\\t`"},
      {"'1", "lifetimes cannot start with a number"},
      // raw strings and identifiers
      {"r#1", "found invalid character; only `#` is allowed in raw string "
              "delimitation: 1"},
      {"r#_", "`_` cannot be a raw identifier"},
      {"r#self", "`self` cannot be a raw identifier"},
      {"r#crate", "`crate` cannot be a raw identifier"},
      {"'r#_", "`_` cannot be a raw lifetime"},
      {"'r#Self", "`Self` cannot be a raw lifetime"},
      {"'r#a'", "character literal may only contain one codepoint"},
      // numbers
      {"0x", "no valid digits found for number"},
      {"0b_", "no valid digits found for number"},
      {"0b102", "invalid digit for a base 2 literal"},
      {"0o78", "invalid digit for a base 8 literal"},
      {"1e", "expected at least one digit in exponent"},
      {"1.5e+u8", "expected at least one digit in exponent"},
      {"0x1.5", "hexadecimal float literal is not supported"},
      {"0b1e3", "binary float literal is not supported"},
      {"0o7.0", "octal float literal is not supported"},
      // doc comments
      {"/// a\rb", "bare CR not allowed in doc-comment"},
      {"/** a\rb */", "bare CR not allowed in block doc-comment"},
  };
  for (const Case& c : cases) EXPECT_FALSE(lexes(c.text)) << c.text << ": " << c.problem;
  // Near misses that lex.
  for (const char* text : {"'a", "'\\''", "\"\\u{10FFFF}\"", "b\"\\xff\"", "c\"\\xff\"",
                           "r#\"a\"#", "0b101", "0o7", "1.5e+3", "r#a", "/// a\r\n"})
    EXPECT_TRUE(lexes(text)) << text;
}

TEST(Lexer, RawStringHashLimit) {
  // Both strings close with as many hashes as they open with, so the count alone, 255 against 256,
  // decides which one is rejected.
  const std::string ok = "r" + std::string(255, '#') + "\"x\"" +
                         std::string(255, '#');
  EXPECT_EQ(lex(ok).size(), 1u);
  const std::string too_many = "r" + std::string(256, '#') + "\"x\"" +
                               std::string(256, '#');
  EXPECT_FALSE(lexes(too_many));
}

TEST(Lexer, NestingIsBoundedWithoutRecursion) {
  const std::size_t max = max_group_depth;
  const std::string deepest = std::string(max, '[') + std::string(max, ']');
  TokenStream s = lex(deepest);
  std::size_t depth = 0;
  // Follows the first child down until the innermost group, whose stream is empty. With a maximum
  // of 3, `[[[]]]` would give three non-empty streams and so a depth of 3.
  for (const TokenStream* at = &s; !at->empty(); at = &(*at)[0].stream)
    ++depth;
  EXPECT_EQ(depth, max);

  // Openers and closers balance, so only the depth makes this text malformed.
  EXPECT_FALSE(lexes(std::string(max + 1, '[') + std::string(max + 1, ']')));
  // With no closers this is malformed at any limit. The point is that a hundred thousand openers
  // end in a LexError and do not exhaust the stack.
  EXPECT_FALSE(lexes(std::string(100000, '(')));
  // A doc comment's attribute is a group too.
  EXPECT_TRUE(lexes(std::string(max - 1, '(') + "/// x\n" + std::string(max - 1, ')')));
  // With max - 1 groups open, the attribute's bracket takes the last level; with max open it needs
  // one more than allowed. The newline ends the doc comment, or the closers would be read as its
  // text.
  EXPECT_FALSE(lexes(std::string(max, '(') + "/// x\n" + std::string(max, ')')));
}

}  // namespace
}  // namespace argvane::tokens
