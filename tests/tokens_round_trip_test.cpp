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

TEST(RoundTrip, TheCompilersSpacingIsKeptWhereNoTokenCanJoin) {
  EXPECT_EQ(print(lex("x.0")), "x.0");
  EXPECT_EQ(print(lex("a.b.c")), "a.b.c");
  EXPECT_EQ(print(lex("\"s\".len()")), "\"s\".len()");
  EXPECT_EQ(print(lex("1u8.max")), "1u8.max");
  EXPECT_EQ(print(lex("x.0 .1")), "x.0 .1");
}

}  // namespace
}  // namespace argvane::tokens
