/*
 * Checks UTF-8 encoding, decoding and validation against fixed bytes and against each other.
 * Decoding does not fail on bad input but puts in U+FFFD, so validity is asked separately.
 */
#include "unicode/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace argvane::unicode {
namespace {

TEST(Utf8Test, RoundTripsEveryLength) {
  // Includes both sides of each length change: U+007F and U+0080, U+07FF and U+0800, U+FFFF and
  // U+10000.
  const std::u32string text = U"a\u00E9\u20AC\U0001F600\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
  const std::string bytes = encode_utf8(text);
  EXPECT_EQ(bytes,
            "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80"
            "\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF");
  EXPECT_TRUE(is_valid_utf8(bytes));
  EXPECT_EQ(decode_utf8(bytes), text);
}

// A sequence ends at the first byte that cannot continue it. E2 82 is a good start, so it gives
// one U+FFFD; after E0 the byte 80 is not allowed, so E0 80 80 gives three.
TEST(Utf8Test, EachIllFormedSubsequenceGivesOneReplacement) {
  const struct {
    std::string bytes;
    std::u32string expected;
  } cases[] = {
      {"\x80", U"\uFFFD"},                       // lone continuation byte
      {"a\xFF" "b", U"a\uFFFDb"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},             // overlong, C0 never valid
      {"\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},   // overlong three-byte form
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},   // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xE2\x82", U"\uFFFD"},                   // truncated at the end
      {"\xE2\x82x", U"\uFFFDx"},                 // truncated before ASCII
      {"\xF0\x9F\x98", U"\uFFFD"},
      {"\xF0\x9F\x98\xC3\xA9", U"\uFFFD\u00E9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode_utf8(c.bytes), c.expected);
    EXPECT_FALSE(is_valid_utf8(c.bytes));
  }
  EXPECT_TRUE(is_valid_utf8(""));
}

TEST(Utf8Test, AppendEncodesOneScalar) {
  std::string out = "x";
  append_utf8(out, 0x00DF);
  append_utf8(out, U'y');
  EXPECT_EQ(out, "x\xC3\x9Fy");
}

}  // namespace
}  // namespace argvane::unicode
