// Text that lexes prints as text that lexes back into the same tokens: the
// property the lexer fuzz target checks, on the inputs where it once failed
// and on their neighbours.
#include <string>

#include <gtest/gtest.h>

#include "tokens/lexer.h"
#include "tokens/printer.h"

namespace argvane::tokens {
namespace {

// Kind, text, raw flag, delimiter, and the spacing of a mark that another
// mark follows; empty when `a` and `b` agree.
std::string difference(const TokenStream& a, const TokenStream& b) {
  if (a.size() != b.size())
    return "lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    const TokenTree& x = a[i];
    const TokenTree& y = b[i];
    const bool mark_follows = i + 1 < a.size() && a[i + 1].is_punct();
    if (x.kind != y.kind || x.text != y.text || x.raw != y.raw ||
        x.delimiter != y.delimiter || (mark_follows && x.spacing != y.spacing))
      return "token " + std::to_string(i) + ": `" + print(x) + "` and `" + print(y) + "`";
    if (x.is_group()) {
      std::string inner = difference(x.stream, y.stream);
      if (!inner.empty()) return "in `" + print(x) + "`: " + inner;
    }
  }
  return "";
}

TEST(RoundTrip, IntegersBeforeADotStayIntegers) {
  // An integer printed right before `.` would lex as a float (`0.`), a
  // hexadecimal float error (`0x1.`), or a float with a suffix (`1.5e`).
  const char* const texts[] = {
      "-0\t.-",       // the fuzzer's first finding: `0` `.` `-`
      "x.0 .1",       // `0` `.` `1`, which `x.0.1` would join
      "1 . 2",        "0x1F .a", "0b1 .;", "(0o7 .)", "1_000 .x",
      "99999999 .9K", "t.0 .0",
      "1. .x",        // the float `1.` before a dot: `1..` is a range
      "1.5.x",        // a float with digits after its point stays one token
      "1u8.max",      // a suffix ends the literal
      "1e3.x",        "'c'.x",   "\"s\".len()", "x.0",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const TokenStream first = lex(text);
    const std::string printed = print(first);
    TokenStream again;
    ASSERT_NO_THROW(again = lex(printed)) << printed;
    EXPECT_EQ(difference(first, again), "") << printed;
    EXPECT_EQ(print(again), printed);
  }
}

TEST(RoundTrip, CurrentTokenKindsPrintAsWritten) {
  // C strings, raw lifetimes, raw identifiers and literal suffixes: one
  // token each (two for a lifetime), printed back as the compiler reads it.
  const char* const texts[] = {
      "c\"x\" c\"caf\\u{e9}\\xff\"",
      "cr\"x\" cr#\"a \"b\" c\"# cr##\"#\"##",
      "'r#a 'r#fn 'r#r",
      "loop { break 'r#a }",
      "r#type r#r",
      "1u8 0x4u16 0b1_u32 7sfx",
      "1.5f32 2e3f64 3e3sfx 2.0sfx",
      "\"s\"sfx r#\"s\"#sfx b\"b\"sfx br\"b\"sfx",
      "'c'sfx b'b'sfx c\"c\"sfx cr#\"c\"#sfx",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const TokenStream first = lex(text);
    EXPECT_EQ(print(first), text);
    EXPECT_EQ(difference(first, lex(print(first))), "");
  }
}

TEST(RoundTrip, TheCompilersSpacingIsKeptWhereNoTokenCanJoin) {
  EXPECT_EQ(print(lex("x.0")), "x.0");
  EXPECT_EQ(print(lex("a.b.c")), "a.b.c");
  EXPECT_EQ(print(lex("\"s\".len()")), "\"s\".len()");
  EXPECT_EQ(print(lex("1u8.max")), "1u8.max");
  EXPECT_EQ(print(lex("x.0 .1")), "x.0 .1");
}

}  // namespace
}  // namespace argvane::tokens
