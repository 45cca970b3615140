/*
 * Checks where text is divided into words by the Unicode word boundary rules, using the values of
 * Unicode 9. One test compares exact pieces for small inputs, named after the rule they exercise;
 * the other checks that the pieces put together give the text back. The splitter works on UTF-32
 * views, so a helper converts from and to UTF-8 to keep the table readable.
 */
#include "unicode/word_segmentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unicode/utf8.h"

namespace argvane::unicode {
namespace {

// Splits `text` (UTF-8) and returns the pieces as UTF-8.
std::vector<std::string> segments(const std::string& text) {
  // The pieces are views, so the decoded text stays in a named local that outlives the loop, and
  // each piece is copied out as its own UTF-8 string.
  const std::u32string chars = decode_utf8(text);
  std::vector<std::string> out;
  for (std::u32string_view piece : split_word_bounds(chars)) {
    out.push_back(encode_utf8(piece));
  }
  return out;
}

using Pieces = std::vector<std::string>;

struct Case {
  const char* what;
  std::string text;
  Pieces expected;
};

// Newer Unicode versions change some of these answers. From version 11 on, a run of spaces stays
// in one piece, and skin tone modifiers count as Extend, so they attach even to a letter.
TEST(WordSegmentationTest, Boundaries) {
  const Case cases[] = {
      {"empty text", "", {}},
      {"single letter", "a", {"a"}},
      {"letters stay together (WB5)", "fooBar", {"fooBar"}},
      {"underscores join letters and digits (WB13a, WB13b)", "foo_bar2",
       {"foo_bar2"}},
      {"run of underscores", "__", {"__"}},
      {"leading and trailing underscores", "_foo_", {"_foo_"}},
      {"underscore joins katakana", "_\u30A2", {"_\u30A2"}},
      {"space, hyphen and slash divide", "a b-c/d",
       {"a", " ", "b", "-", "c", "/", "d"}},
      {"two spaces are two pieces", "a  b", {"a", " ", " ", "b"}},
      {"apostrophe between letters (WB6, WB7)", "can't", {"can't"}},
      {"colon between letters", "a:b", {"a:b"}},
      {"full stop between letters", "foo.bar", {"foo.bar"}},
      {"final full stop", "foo.", {"foo", "."}},
      {"two full stops between letters", "a..b", {"a", ".", ".", "b"}},
      {"full stop before digit after letter", "a.1", {"a", ".", "1"}},
      {"letters and digits (WB8, WB9, WB10)", "a1b2", {"a1b2"}},
      {"decimal number (WB11, WB12)", "3.14", {"3.14"}},
      {"thousands separator", "1,000", {"1,000"}},
      {"semicolon between digits", "1;2", {"1;2"}},
      {"comma between letters divides", "a,b", {"a", ",", "b"}},
      {"colon between digits divides", "1:2", {"1", ":", "2"}},
      {"final comma after digits", "12,", {"12", ","}},
      {"CR LF stays together (WB3)", "a\r\nb", {"a", "\r\n", "b"}},
      {"LF CR divides", "\n\r", {"\n", "\r"}},
      {"around line breaks (WB3a, WB3b)", "a\nb", {"a", "\n", "b"}},
      {"vertical tab is a newline", "a\vb", {"a", "\v", "b"}},
      {"combining mark stays with its letter (WB4)", "e\u0301te",
       {"e\u0301te"}},
      {"mark after a space stays with the space", " \u0301a",
       {" \u0301", "a"}},
      {"mark at the start stands alone", "\u0301\u0301a", {"\u0301\u0301", "a"}},
      {"mark after a line break is not attached to it", "\n\u0301a",
       {"\n", "\u0301", "a"}},
      {"mark inside an apostrophe word (WB6 looks past it)", "can\u0301'\u0301t",
       {"can\u0301'\u0301t"}},
      {"format char inside a decimal number", "3\u00AD.\u00AD14",
       {"3\u00AD.\u00AD14"}},
      {"soft hyphen between letters", "ab\u00ADcd", {"ab\u00ADcd"}},
      {"katakana stays together (WB13)", "\u30A2\u30A4\u30A6",
       {"\u30A2\u30A4\u30A6"}},
      {"katakana and latin divide", "\u30A2a", {"\u30A2", "a"}},
      {"hiragana is one per piece", "\u3042\u3044", {"\u3042", "\u3044"}},
      {"ideographs one per piece", "\u53D8\u91CF\u540D",
       {"\u53D8", "\u91CF", "\u540D"}},
      {"hebrew letter and apostrophe (WB7a)", "\u05D0'", {"\u05D0'"}},
      {"latin letter and final apostrophe", "a'", {"a", "'"}},
      {"hebrew gershayim (WB7b, WB7c)", "\u05D0\"\u05D1", {"\u05D0\"\u05D1"}},
      {"latin letters and double quote divide", "a\"b", {"a", "\"", "b"}},
      {"hebrew letter and final double quote", "\u05D0\"", {"\u05D0", "\""}},
      {"emoji with skin tone (WB14)", "\U0001F466\U0001F3FB",
       {"\U0001F466\U0001F3FB"}},
      {"e-base, extend, modifier (WB4, WB14)", "\u261D\u0301\U0001F3FB",
       {"\u261D\u0301\U0001F3FB"}},
      {"modifier without base", "a\U0001F3FB", {"a", "\U0001F3FB"}},
      {"family joined by ZWJ (WB3c)", "\U0001F468\u200D\U0001F469\u200D\U0001F467",
       {"\U0001F468\u200D\U0001F469\u200D\U0001F467"}},
      {"ZWJ before heart (WB3c)", "\U0001F48F\u200D\u2764", {"\U0001F48F\u200D\u2764"}},
      {"ZWJ before a letter does not join (WB4 only)", "\U0001F600\u200Da",
       {"\U0001F600\u200D", "a"}},
      {"ZWJ between letters is ignored", "a\u200Db", {"a\u200Db"}},
      {"ZWJ and mark before glue do not join", "\U0001F600\u200D\u0301\u2764",
       {"\U0001F600\u200D\u0301", "\u2764"}},
      {"regional indicator pairs (WB15, WB16)",
       "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7\U0001F1EE",
       {"\U0001F1E9\U0001F1EA", "\U0001F1EB\U0001F1F7", "\U0001F1EE"}},
      {"regional indicators after a letter", "a\U0001F1E9\U0001F1EA\U0001F1EB",
       {"a", "\U0001F1E9\U0001F1EA", "\U0001F1EB"}},
      {"extend inside a regional indicator pair",
       "\U0001F1E9\u0301\U0001F1EA\U0001F1EB",
       {"\U0001F1E9\u0301\U0001F1EA", "\U0001F1EB"}},
      {"other characters divide (WB999)", "a@b", {"a", "@", "b"}},
  };
  for (const Case& c : cases) {
    // The label identifies the row, since many pieces hold marks or joiners that do not show when
    // printed.
    EXPECT_EQ(segments(c.text), c.expected) << c.what;
  }
}

TEST(WordSegmentationTest, PiecesCoverTheText) {
  // Mixes several rules in one text. The pieces are "Ab_9", a space, "x.y", "-", the two Hebrew
  // letters with their quote, the lone regional indicator and CR LF.
  const std::u32string text = U"Ab_9 x.y-\u05D0\"\u05D1\U0001F1E9\r\n";
  std::u32string joined;
  for (std::u32string_view piece : split_word_bounds(text)) {
    // An empty piece would add nothing to the joined text, so the comparison at the end could not
    // notice it.
    EXPECT_FALSE(piece.empty());
    joined.append(piece);
  }
  // Equality shows that no character is lost, repeated or moved, whatever the boundaries are.
  EXPECT_EQ(joined, text);
}

}  // namespace
}  // namespace argvane::unicode
