#include "unicode/case_convert.h"

#include <gtest/gtest.h>

#include <string>

namespace argvane::unicode {
namespace {

// Word splitting and writing are covered with the casing styles; these are
// the parts that only the conversion functions show.

TEST(CaseConvertTest, SplitsInsideSegmentsOnly) {
  // Digits between letters keep the mode of the letters before them.
  EXPECT_EQ(to_snake_case("v2Beta"), "v2_beta");
  EXPECT_EQ(to_snake_case("HTTP2Server"), "http2_server");
  // Uncased letters leave the mode unchanged: lowercase before, so split.
  EXPECT_EQ(to_snake_case("a\u05D0B"), "a\u05D0_b");
  // A titlecase letter leaves the mode of the letters before it.
  EXPECT_EQ(to_snake_case("a\u01C5B"), "a\u01C6_b");
  // Separators between segments: the first-word flag is not reset.
  EXPECT_EQ(to_lower_camel_case("foo bar-baz"), "fooBarBaz");
  EXPECT_EQ(to_kebab_case("- foo -"), "foo");
  // An apostrophe word keeps its apostrophe.
  EXPECT_EQ(to_kebab_case("can'tStop"), "can't-stop");
  EXPECT_EQ(to_snake_case("3.14"), "3.14");
  // Segments without letters or digits are dropped, even marks and emoji.
  EXPECT_EQ(to_snake_case("\U0001F600 foo \u0301"), "foo");
  // Mark at the start: its own segment, not alphanumeric, dropped.
  EXPECT_EQ(to_snake_case("\u0301foo"), "foo");
}

TEST(CaseConvertTest, CaseMappingsOfWholeWords) {
  EXPECT_EQ(to_snake_case("\u0130stanbul"), "i\u0307stanbul");
  EXPECT_EQ(to_shouty_snake_case("\uFB01le"), "FILE");
  EXPECT_EQ(to_upper_camel_case("\uFB01le"), "FIle");
  EXPECT_EQ(to_upper_camel_case("\u00DFa"), "SSa");
  // Sigma is final only as the last character of the lowercased text.
  EXPECT_EQ(to_snake_case("\u03A3A"), "\u03C3a");
  EXPECT_EQ(to_snake_case("\u03A3"), "\u03C2");
  EXPECT_EQ(to_upper_camel_case("\u03A3"), "\u03A3");
  EXPECT_EQ(to_upper_camel_case("A\u03A3"), "A\u03C2");
  EXPECT_EQ(to_snake_case("\u039F\u03A3_\u039F"), "\u03BF\u03C2_\u03BF");
  EXPECT_EQ(to_snake_case("\u039F\u03A3.\u039F"), "\u03BF\u03C3.\u03BF");
}

TEST(ToLowercaseTest, FullMappingWithFinalSigma) {
  const struct {
    std::string input;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"KebabCase", "kebabcase"},
      {"\u0130", "i\u0307"},
      {"\u00DF", "\u00DF"},
      {"\u03A3", "\u03C3"},                           // nothing cased before
      {"\u039F\u03A3", "\u03BF\u03C2"},
      {"\u039F\u03A3\u039F", "\u03BF\u03C3\u03BF"},
      {"\u039F\u03A3 \u039F", "\u03BF\u03C2 \u03BF"},  // space ends the word
      {"\u039F'\u03A3", "\u03BF'\u03C2"},              // skips case-ignorable
      {"\u039F\u03A3'\u039F", "\u03BF\u03C3'\u03BF"},
      {"\u039F\u03A3'", "\u03BF\u03C2'"},
      {"1\u03A3", "1\u03C3"},
      {"\u03A3\u03A3", "\u03C3\u03C2"},
      {"\u039F\u03A3\u0301", "\u03BF\u03C2\u0301"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_lowercase(c.input), c.expected) << c.input;
  }
}

TEST(TrimWhiteSpaceTest, TrimsBothEnds) {
  EXPECT_EQ(trim_white_space("  foo bar \t\n"), "foo bar");
  EXPECT_EQ(trim_white_space("\u3000\u00A0x\u2029"), "x");
  EXPECT_EQ(trim_white_space("\u200Bx"), "\u200Bx");  // zero width space is not white space
  EXPECT_EQ(trim_white_space(" \xFF "), "\xFF");
  EXPECT_EQ(trim_white_space(" \t "), "");
  EXPECT_EQ(trim_white_space(""), "");
  EXPECT_EQ(trim_white_space("x"), "x");
}

}  // namespace
}  // namespace argvane::unicode
