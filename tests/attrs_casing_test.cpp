/*
 * Pins down how `CasingStyle` splits a name into words and joins them again in each style, and how
 * a style is chosen from text. The translation tests run one table of inputs through the six
 * styles, so a change to the word splitting shows up in several columns of a row at once. The
 * parsing tests cover the accepted spellings and the error text for the rest. Both directions
 * share a lowercase conversion that goes beyond ASCII, which is why Greek text appears in each.
 */
#include "attrs/casing.h"

#include <gtest/gtest.h>

#include <string>

namespace argvane::attrs {
namespace {

// One input with its expected result in five styles. Verbatim has no column because its result is
// the input itself.
struct Row {
  std::string input;
  std::string camel;
  std::string pascal;
  std::string kebab;
  std::string snake;
  std::string screaming;
};

// A capital starts a word after a lowercase letter or digit, and the last capital of a run starts
// one when a lowercase letter follows: `XMLParser` splits into `xml` and `parser`, `ABCdef` into
// `ab` and `cdef`. Digits start no word by themselves, so `ABC123def` stays whole, while `foo2Bar`
// splits before the `B`.
TEST(CasingStyleTranslateTest, WorkedExamples) {
  // Runs of underscores, hyphens or spaces count as one separator and vanish at the ends, so `__`
  // yields nothing. A dot is no such separator: it stays inside `foo.bar` but is dropped at the
  // end of `foo.`, and in `a.B` it stays with the first word, giving `a.-b`. Each of the three
  // ideographs is a word of its own. Case mapping can change the number of letters: the sharp s
  // becomes `SS` in the screaming style.
  const Row rows[] = {
      {"fooBar", "fooBar", "FooBar", "foo-bar", "foo_bar", "FOO_BAR"},
      {"foo_bar", "fooBar", "FooBar", "foo-bar", "foo_bar", "FOO_BAR"},
      {"FooBar", "fooBar", "FooBar", "foo-bar", "foo_bar", "FOO_BAR"},
      {"FOO_BAR", "fooBar", "FooBar", "foo-bar", "foo_bar", "FOO_BAR"},
      {"XMLParser", "xmlParser", "XmlParser", "xml-parser", "xml_parser", "XML_PARSER"},
      {"IOError", "ioError", "IoError", "io-error", "io_error", "IO_ERROR"},
      {"ABCdef", "abCdef", "AbCdef", "ab-cdef", "ab_cdef", "AB_CDEF"},
      {"AbcDEF", "abcDef", "AbcDef", "abc-def", "abc_def", "ABC_DEF"},
      {"aB", "aB", "AB", "a-b", "a_b", "A_B"},
      {"x2", "x2", "X2", "x2", "x2", "X2"},
      {"foo2Bar", "foo2Bar", "Foo2Bar", "foo2-bar", "foo2_bar", "FOO2_BAR"},
      {"ABC123def", "abc123def", "Abc123def", "abc123def", "abc123def", "ABC123DEF"},
      {"UTF8Decoder", "utf8Decoder", "Utf8Decoder", "utf8-decoder", "utf8_decoder",
       "UTF8_DECODER"},
      {"is_2nd", "is2nd", "Is2nd", "is-2nd", "is_2nd", "IS_2ND"},
      {"_foo_", "foo", "Foo", "foo", "foo", "FOO"},
      {"Foo__Bar", "fooBar", "FooBar", "foo-bar", "foo_bar", "FOO_BAR"},
      {"foo-bar", "fooBar", "FooBar", "foo-bar", "foo_bar", "FOO_BAR"},
      {"foo bar", "fooBar", "FooBar", "foo-bar", "foo_bar", "FOO_BAR"},
      {"foo.bar", "foo.bar", "Foo.bar", "foo.bar", "foo.bar", "FOO.BAR"},
      {"foo.", "foo", "Foo", "foo", "foo", "FOO"},
      {"\u00C9t\u00E9Chaud", "\u00E9t\u00E9Chaud", "\u00C9t\u00E9Chaud",
       "\u00E9t\u00E9-chaud", "\u00E9t\u00E9_chaud", "\u00C9T\u00C9_CHAUD"},
      // ΣΟΦΟΣ: small sigma U+03C3 at the start, final sigma U+03C2 at the end.
      {"\u03A3\u039F\u03A6\u039F\u03A3", "\u03C3\u03BF\u03C6\u03BF\u03C2",
       "\u03A3\u03BF\u03C6\u03BF\u03C2", "\u03C3\u03BF\u03C6\u03BF\u03C2",
       "\u03C3\u03BF\u03C6\u03BF\u03C2", "\u03A3\u039F\u03A6\u039F\u03A3"},
      {"stra\u00DFe", "stra\u00DFe", "Stra\u00DFe", "stra\u00DFe", "stra\u00DFe",
       "STRASSE"},
      {"\u53D8\u91CF\u540D", "\u53D8\u91CF\u540D", "\u53D8\u91CF\u540D",
       "\u53D8-\u91CF-\u540D", "\u53D8_\u91CF_\u540D", "\u53D8_\u91CF_\u540D"},
      {"__", "", "", "", "", ""},
      {"", "", "", "", "", ""},
      // Further edges.
      {"a.B", "a.B", "A.B", "a.-b", "a._b", "A._B"},
      {"X", "x", "X", "x", "x", "X"},
      {"__foo__bar__", "fooBar", "FooBar", "foo-bar", "foo_bar", "FOO_BAR"},
  };
  for (const Row& row : rows) {
    // The trace adds the input to the report of any failing style, since the expectations below
    // print only the results.
    SCOPED_TRACE("input: " + row.input);
    EXPECT_EQ(CasingStyle(CasingStyle::Camel).translate(row.input), row.camel);
    EXPECT_EQ(CasingStyle(CasingStyle::Pascal).translate(row.input), row.pascal);
    EXPECT_EQ(CasingStyle(CasingStyle::Kebab).translate(row.input), row.kebab);
    EXPECT_EQ(CasingStyle(CasingStyle::Snake).translate(row.input), row.snake);
    EXPECT_EQ(CasingStyle(CasingStyle::ScreamingSnake).translate(row.input),
              row.screaming);
    // Compared with the input, so this also checks that names with separators or mixed case pass
    // through unchanged.
    EXPECT_EQ(CasingStyle(CasingStyle::Verbatim).translate(row.input), row.input);
  }
}

// Verbatim does no splitting or trimming. The list therefore holds separators alone, outer spaces,
// and a byte 0xFF that is not valid UTF-8; each must come back byte for byte.
TEST(CasingStyleTranslateTest, VerbatimCopiesEverything) {
  const CasingStyle verbatim = CasingStyle::Verbatim;
  for (const std::string text :
       {"foo_bar", "fooBar", "foo-bar", "", "__", " x. ", "\u03A3\xFF"}) {
    EXPECT_EQ(verbatim.translate(text), text);
  }
}

// The text is lowercased and its separators are removed before the comparison, so `c-a-m-e-l`
// becomes `camel` and `SCREAMING_SNAKE_CASE` becomes `screamingsnakecase`. Each style is known
// both with and without the ending `case`.
TEST(CasingStyleFromStrTest, AcceptsEachTextInAnyCaseAndSeparators) {
  const struct {
    const char* text;
    CasingStyle::Value expected;
  } cases[] = {
      {"camel", CasingStyle::Camel},
      {"camelcase", CasingStyle::Camel},
      {"camel_case", CasingStyle::Camel},
      {"CamelCase", CasingStyle::Camel},
      {"c-a-m-e-l", CasingStyle::Camel},
      {"kebab", CasingStyle::Kebab},
      {"kebab-case", CasingStyle::Kebab},
      {"Kebab_Case", CasingStyle::Kebab},
      {"KEBAB CASE", CasingStyle::Kebab},
      {"kebabCase", CasingStyle::Kebab},
      {"pascal", CasingStyle::Pascal},
      {"pascal-case", CasingStyle::Pascal},
      {"PascalCase", CasingStyle::Pascal},
      {"screamingsnake", CasingStyle::ScreamingSnake},
      {"screaming-snake", CasingStyle::ScreamingSnake},
      {"SCREAMING_SNAKE_CASE", CasingStyle::ScreamingSnake},
      {"snake", CasingStyle::Snake},
      {"snake_case", CasingStyle::Snake},
      {"SnakeCase", CasingStyle::Snake},
      {"verbatim", CasingStyle::Verbatim},
      {"verbatim_case", CasingStyle::Verbatim},
      {"VerbatimCase", CasingStyle::Verbatim},
  };
  for (const auto& c : cases) {
    const auto result = CasingStyle::from_str(c.text);
    // The error is printed on failure, because it shows the normalised text that found no match.
    EXPECT_TRUE(result.ok()) << c.text << ": " << result.error;
    EXPECT_EQ(result.value, c.expected) << c.text;
    EXPECT_EQ(result.error, "") << c.text;
  }
}

// The message quotes the text after normalisation, not as written: `shouty_snake` is reported as
// `shoutysnake`, and `_-_` gives the same message as the empty text. The dot in `camel.case` is
// not removed, so it does not match `camelcase`. In the Greek row the last sigma takes its final
// form, which shows that lowercasing looks at the position in the word.
TEST(CasingStyleFromStrTest, RejectsWithTheNormalisedText) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"lowerCamelCase", "unsupported casing: lowercamelcase"},
      {"UpperCamelCase", "unsupported casing: uppercamelcase"},
      {"shouty_snake", "unsupported casing: shoutysnake"},
      {"mixed_case", "unsupported casing: mixedcase"},
      {"title", "unsupported casing: title"},
      {"UPPER", "unsupported casing: upper"},
      {"", "unsupported casing: "},
      {"_-_", "unsupported casing: "},
      {"camel.case", "unsupported casing: camel.case"},
      {"\u03A3\u039F\u03A6\u039F\u03A3", "unsupported casing: \u03C3\u03BF\u03C6\u03BF\u03C2"},
  };
  for (const auto& c : cases) {
    const auto result = CasingStyle::from_str(c.text);
    EXPECT_FALSE(result.ok()) << c.text;
    EXPECT_EQ(result.error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace argvane::attrs
