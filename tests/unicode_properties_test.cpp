/*
 * Pins property lookups and single-character case mappings to fixed answers, often at the ends of
 * ranges and at characters that a simple rule gets wrong. Two Unicode versions are in play: word
 * breaks and alphanumeric follow version 9, case and identifier properties version 13. Some
 * letters added in the next version are expected to be unknown, so those rows fail when a table is
 * updated. The mapping tests collect appended output, since one character can become several.
 */
#include "unicode/properties.h"

#include <gtest/gtest.h>

#include <string>

namespace argvane::unicode {
namespace {

using WB = WordBreak;

// The emoji rows use values such as E_Base and Glue_After_Zwj, which Unicode 11 dropped, so they
// cannot be checked against current data files. U+0860 became ALetter in Unicode 10, so newer data
// would break its Other row.
TEST(WordBreakTest, ValuesOfUnicode9) {
  const struct {
    char32_t c;
    WB expected;
  } cases[] = {
      {U'\r', WB::CR},
      {U'\n', WB::LF},
      {0x000B, WB::Newline},
      {0x0085, WB::Newline},
      {U'A', WB::ALetter},
      {U'z', WB::ALetter},
      {U'0', WB::Numeric},
      {U'9', WB::Numeric},
      {U'_', WB::ExtendNumLet},
      {U'.', WB::MidNumLet},
      {U':', WB::MidLetter},
      {U',', WB::MidNum},
      {U';', WB::MidNum},
      {U'\'', WB::Single_Quote},
      {U'"', WB::Double_Quote},
      {0x2019, WB::MidNumLet},
      {0x00B7, WB::MidLetter},
      {0x0300, WB::Extend},
      {0x036F, WB::Extend},  // last of the combining diacritics block
      {0x0370, WB::ALetter},
      {0x00AD, WB::Format},
      {0x200D, WB::ZWJ},
      {0x1F1E6, WB::Regional_Indicator},
      {0x30A2, WB::Katakana},
      {0x05D0, WB::Hebrew_Letter},
      {0x05F3, WB::ALetter},
      {0x261D, WB::E_Base},
      {0x1F3FB, WB::E_Modifier},
      {0x1F3FF, WB::E_Modifier},
      {0x2764, WB::Glue_After_Zwj},
      {0x1F466, WB::E_Base_GAZ},
      {0x1F468, WB::E_Base_GAZ},
      // Default and not-yet-assigned values.
      {U' ', WB::Other},
      {U'-', WB::Other},
      {U'/', WB::Other},
      {0x4E00, WB::Other},
      {0x0860, WB::Other},   // Syriac supplement letter, new in Unicode 10
      {0x1F9D1, WB::Other},  // emoji of Unicode 10
      {0x10FFFF, WB::Other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(word_break(c.c), c.expected) << std::hex << "U+" << unsigned(c.c);
  }
}

TEST(AlphanumericTest, AsciiLettersAndDigitsAndUnicode9Data) {
  for (char32_t c : {U'a', U'z', U'A', U'Z', U'0', U'9'}) {
    EXPECT_TRUE(is_alphanumeric(c)) << char(c);
  }
  // Six of these sit right beside a range: '/' and ':' around the digits, '@' and '[' around the
  // capitals, '`' and '{' around the small letters. A bound that is off by one fails here.
  for (char32_t c : {U'_', U'-', U'.', U' ', U'@', U'[', U'`', U'{', U'/', U':'}) {
    EXPECT_FALSE(is_alphanumeric(c)) << char(c);
  }
  // A character counts if it is Alphabetic or a number of category Nd, Nl or No. U+00B2 passes as
  // No, and U+0345 passes although it is a combining mark.
  const char32_t yes[] = {
      0x00AA,  // ª, Alphabetic
      0x00B2,  // superscript two, No
      0x00E9,  // é
      0x0345,  // combining ypogegrammeni, Other_Alphabetic
      0x0660,  // Arabic-Indic digit zero, Nd
      0x2160,  // Roman numeral one, Nl
      0x4E00,  // ideograph
      0x1F100, // digit zero full stop, No
  };
  for (char32_t c : yes) EXPECT_TRUE(is_alphanumeric(c)) << std::hex << unsigned(c);
  // U+0300 is a mark like U+0345 but lacks Alphabetic, so marks cannot be accepted or refused as a
  // group.
  const char32_t no[] = {
      0x00D7,  // ×
      0x0300,  // combining grave accent
      0x0860,  // letter of Unicode 10
      0x2019,  // right single quotation mark
      0x1F600, // emoji
  };
  for (char32_t c : no) EXPECT_FALSE(is_alphanumeric(c)) << std::hex << unsigned(c);
}

TEST(CasePropertiesTest, LowercaseUppercaseCasedOfUnicode13) {
  EXPECT_TRUE(is_lowercase(U'a'));
  EXPECT_FALSE(is_lowercase(U'A'));
  EXPECT_TRUE(is_uppercase(U'A'));
  EXPECT_FALSE(is_uppercase(U'a'));
  EXPECT_FALSE(is_lowercase(U'1'));
  EXPECT_FALSE(is_uppercase(U'1'));
  EXPECT_FALSE(is_uppercase(U'_'));

  // Titlecase letter: cased, but neither lowercase nor uppercase.
  EXPECT_TRUE(is_cased(0x01C5));
  EXPECT_FALSE(is_lowercase(0x01C5));
  EXPECT_FALSE(is_uppercase(0x01C5));

  // Its general category is Nl, so a test for Lu alone would miss it. U+02B0 below is Lm, which a
  // test for Ll would miss.
  EXPECT_TRUE(is_uppercase(0x2160));  // Roman numeral, Other_Uppercase
  EXPECT_TRUE(is_lowercase(0x02B0));  // modifier h, Other_Lowercase
  EXPECT_TRUE(is_uppercase(0x03A3));
  EXPECT_FALSE(is_lowercase(0x4E00));
  EXPECT_FALSE(is_uppercase(0x4E00));
  EXPECT_FALSE(is_cased(0x4E00));

  // Letters of Unicode 13 are known, letters of Unicode 14 are not.
  EXPECT_TRUE(is_uppercase(0xA7C7));
  EXPECT_TRUE(is_lowercase(0xA7C8));
  // U+A7D1 is lowercase from Unicode 14 on, so both checks flip with newer tables.
  EXPECT_FALSE(is_lowercase(0xA7D1));
  EXPECT_FALSE(is_cased(0xA7D1));
}

TEST(CasePropertiesTest, CaseIgnorable) {
  // Apostrophe, full stop and colon qualify through their word break values Single_Quote,
  // MidNumLet and MidLetter. The underscore is ExtendNumLet, which does not qualify.
  EXPECT_TRUE(is_case_ignorable(U'\''));
  EXPECT_TRUE(is_case_ignorable(U'.'));
  EXPECT_TRUE(is_case_ignorable(U':'));
  EXPECT_TRUE(is_case_ignorable(0x0301));
  EXPECT_TRUE(is_case_ignorable(0x00AD));
  EXPECT_TRUE(is_case_ignorable(0x02B0));  // also cased
  EXPECT_FALSE(is_case_ignorable(U'_'));
  EXPECT_FALSE(is_case_ignorable(U'a'));
  EXPECT_FALSE(is_case_ignorable(U' '));
}

TEST(IdentifierPropertiesTest, XidStartAndContinue) {
  EXPECT_TRUE(is_xid_start(U'a'));
  EXPECT_TRUE(is_xid_start(U'Z'));
  // A caller that wants names like _foo must allow the leading underscore itself.
  EXPECT_FALSE(is_xid_start(U'_'));
  EXPECT_FALSE(is_xid_start(U'0'));
  EXPECT_TRUE(is_xid_continue(U'_'));
  EXPECT_TRUE(is_xid_continue(U'0'));
  EXPECT_FALSE(is_xid_continue(U'-'));
  EXPECT_FALSE(is_xid_start(0x00B7));
  EXPECT_TRUE(is_xid_continue(0x00B7));
  EXPECT_FALSE(is_xid_continue(0x2E2F));  // vertical tilde: Pattern_Syntax
  EXPECT_FALSE(is_xid_continue(0x309B));  // NFKC-unstable katakana mark
  EXPECT_TRUE(is_xid_start(0x4E00));
  // Cut to 16 bits this would be U+E900, a private use character, so the lookup must keep the full
  // code point.
  EXPECT_TRUE(is_xid_start(0x1E900));
  EXPECT_TRUE(is_xid_start(0x3134A));     // last ideograph of Unicode 13
  EXPECT_FALSE(is_xid_start(0x3134B));
  EXPECT_FALSE(is_xid_continue(0x3134B));
}

TEST(WhiteSpaceTest, WhiteSpaceList) {
  for (char32_t c : {0x0009, 0x000A, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680,
                     0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000}) {
    EXPECT_TRUE(is_white_space(c)) << std::hex << unsigned(c);
  }
  // U+200B directly follows U+200A, the end of a run of spaces, but is a format character.
  for (char32_t c : {0x0008, 0x000E, 0x001F, 0x0021, 0x200B, 0x200D, 0x2060,
                     0xFEFF}) {
    EXPECT_FALSE(is_white_space(c)) << std::hex << unsigned(c);
  }
}

// Starts from an empty string, so the result holds exactly what the mapping appended.
std::u32string lower(char32_t c) {
  std::u32string out;
  append_lowercase(out, c);
  return out;
}

std::u32string upper(char32_t c) {
  std::u32string out;
  append_uppercase(out, c);
  return out;
}

TEST(CaseMappingTest, FullLowercase) {
  EXPECT_EQ(lower(U'A'), U"a");
  EXPECT_EQ(lower(U'Z'), U"z");
  EXPECT_EQ(lower(U'a'), U"a");
  EXPECT_EQ(lower(U'@'), U"@");
  EXPECT_EQ(lower(U'['), U"[");
  EXPECT_EQ(lower(0x0130), U"i\u0307");  // İ: two characters
  EXPECT_EQ(lower(0x00DF), U"\u00DF");
  EXPECT_EQ(lower(0x00C9), U"\u00E9");
  EXPECT_EQ(lower(0x00D7), U"\u00D7");   // × sits inside the Latin-1 letters
  EXPECT_EQ(lower(0x0100), U"\u0101");   // alternating capital and small
  EXPECT_EQ(lower(0x0101), U"\u0101");
  EXPECT_EQ(lower(0x012E), U"\u012F");
  EXPECT_EQ(lower(0x0178), U"\u00FF");
  EXPECT_EQ(lower(0x01C5), U"\u01C6");   // titlecase dž
  // The mapping sees one character and no neighbours, so it cannot give the final form U+03C2;
  // to_lowercase has to choose that from the text.
  EXPECT_EQ(lower(0x03A3), U"\u03C3");   // no context here
  EXPECT_EQ(lower(0x2160), U"\u2170");
  EXPECT_EQ(lower(0x1F88), U"\u1F80");
  EXPECT_EQ(lower(0xA7C7), U"\uA7C8");   // Unicode 13
  EXPECT_EQ(lower(0x1E900), U"\U0001E922");
  EXPECT_EQ(lower(0x4E00), U"\u4E00");
}

TEST(CaseMappingTest, FullUppercase) {
  EXPECT_EQ(upper(U'a'), U"A");
  EXPECT_EQ(upper(U'z'), U"Z");
  EXPECT_EQ(upper(U'`'), U"`");
  EXPECT_EQ(upper(U'{'), U"{");
  EXPECT_EQ(upper(0x00DF), U"SS");
  EXPECT_EQ(upper(0xFB01), U"FI");
  EXPECT_EQ(upper(0xFB03), U"FFI");
  EXPECT_EQ(upper(0x0149), U"\u02BCN");
  EXPECT_EQ(upper(0x0390), U"\u0399\u0308\u0301");
  EXPECT_EQ(upper(0x1F80), U"\u1F08\u0399");
  // The simple mapping would leave U+1F88 as it is; the full one splits off the iota as a second
  // character.
  EXPECT_EQ(upper(0x1F88), U"\u1F08\u0399");  // not the simple mapping
  EXPECT_EQ(upper(0x0130), U"\u0130");
  // The usual Latin-1 step of 0x20 fails here: 0xFF - 0x20 is 0xDF, the sharp s.
  EXPECT_EQ(upper(0x00FF), U"\u0178");
  EXPECT_EQ(upper(0x0101), U"\u0100");
  EXPECT_EQ(upper(0x0100), U"\u0100");
  EXPECT_EQ(upper(0x01C5), U"\u01C4");
  // Both small sigmas share one capital, so lowercasing the result does not bring U+03C2 back.
  EXPECT_EQ(upper(0x03C2), U"\u03A3");
  EXPECT_EQ(upper(0x03C3), U"\u03A3");
  EXPECT_EQ(upper(0x00E9), U"\u00C9");
  EXPECT_EQ(upper(0x0345), U"\u0399");
  EXPECT_EQ(upper(0xA7C8), U"\uA7C7");
  EXPECT_EQ(upper(0x1E922), U"\U0001E900");
  EXPECT_EQ(upper(0x10FFFF), U"\U0010FFFF");
}

}  // namespace
}  // namespace argvane::unicode
