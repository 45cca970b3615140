// Doc comments becoming `about`/`help` calls and their long forms.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "attrs/attrs.h"
#include "syntax/derive_input.h"
#include "syntax/literal_value.h"
#include "tokens/lexer.h"
#include "tokens/literal.h"
#include "support/attrs_reads.h"

namespace argvane::attrs {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The record's methods as (name, denoted text) pairs; every entry made from
// a doc comment holds one string literal at the call site.
Entries entries(const Attrs& a) {
  Entries out;
  for (const Method& m : testing::method_list(a)) {
    EXPECT_EQ(m.args.size(), 1u) << m.name;
    // A gtest ASSERT can't be used in a function that returns a value, so this skip is what
    // protects the `args[0]` below after the expectation has reported the entry.
    if (m.args.size() != 1) continue;
    EXPECT_EQ(m.args[0].span, tokens::call_site) << m.name;
    std::optional<std::string> value = syntax::str_value(m.args[0]);
    EXPECT_TRUE(value.has_value()) << m.name;
    // An argument that is no string still gets a placeholder entry, so the later entries keep
    // their places in the comparison.
    out.emplace_back(m.name, value.value_or("<not a string>"));
  }
  return out;
}

// The source has to end with an item such as `struct S;`, because the attributes are read as part
// of a whole derive input.
std::vector<syntax::Attribute> attrs_of(std::string_view source) {
  return syntax::parse_derive_input(tokens::lex(source)).attrs;
}

// One `#[doc = "..."]` attribute per text, in order.
std::vector<syntax::Attribute> doc_attrs(const std::vector<std::string>& texts) {
  // Texts go through `string_literal`, which writes them as source literals, so quotes,
  // backslashes and line breaks survive the lexing that follows.
  std::string source;
  for (const std::string& text : texts)
    source += "#[doc = " + tokens::string_literal(text).text + "]\n";
  return attrs_of(source + "struct S;");
}

// Runs the doc comment alone on a fresh record, so every entry returned comes from it.
Entries read(const std::vector<syntax::Attribute>& attrs,
             std::string_view name = "about") {
  Attrs a("x", CasingStyle::Kebab);
  a.push_doc_comment(attrs, name);
  return entries(a);
}

// The split into a long and a short form needs an empty second text and at least a third one: `A`,
// empty, `C` would split, but `A`, `B`, empty, `C` does not. The long entry comes first. The short
// one is the first text without its trailing dots, so `Version 1.0.` gives `Version 1.0`; an
// unsplit text keeps its dot.
TEST(PushDocComment, WorkedExamples) {
  // A block comment arrives as one text with several lines. Each line is trimmed by itself, but
  // the stars stay.
  const std::string block = "\n * Foo\n *\n * Bar\n ";
  const struct {
    std::vector<std::string> texts;
    Entries expected;
  } cases[] = {
      {{}, {}},
      {{"Print more."}, {{"about", "Print more."}}},
      {{"Short.", "Longer."}, {{"about", "Short. Longer."}}},
      {{"Short.", "", "Long text."},
       {{"long_about", "Short.\n\nLong text."}, {"about", "Short"}}},
      {{"Short...  ", "   ", "Long", "text."},
       {{"long_about", "Short...\n\nLong text."}, {"about", "Short"}}},
      {{"A", "B", "", "C"}, {{"about", "A B\n\nC"}}},
      {{"A", "", "B", "", "C"},
       {{"long_about", "A\n\nB\n\nC"}, {"about", "A"}}},
      {{"", "A", "B"}, {{"about", "\n\nA B"}}},
      {{"", ""}, {{"about", "\n\n\n\n"}}},
      {{"", "", ""}, {{"long_about", "\n\n\n\n\n\n"}, {"about", ""}}},
      {{"", "", "C"}, {{"long_about", "\n\n\n\nC"}, {"about", ""}}},
      {{block}, {{"about", "* Foo\n*\n* Bar"}}},
      {{"/** Foo */"}, {{"about", "Foo"}}},
      {{"//! Crate docs"}, {{"about", "Crate docs"}}},
      {{"Version 1.0.", "", "More."},
       {{"long_about", "Version 1.0.\n\nMore."}, {"about", "Version 1.0"}}},
  };
  for (const auto& c : cases) {
    // Prints the first text to identify the case; the empty list has none, so `front()` must not
    // be called on it.
    EXPECT_EQ(read(doc_attrs(c.texts)), c.expected)
        << "first text: " << (c.texts.empty() ? "<none>" : c.texts.front());
  }
}

TEST(PushDocComment, FieldsGetHelpAndLongHelp) {
  EXPECT_EQ(read(doc_attrs({"Short.", "", "Long text."}), "help"),
            (Entries{{"long_help", "Short.\n\nLong text."}, {"help", "Short"}}));
  EXPECT_EQ(read(doc_attrs({"One line."}), "help"),
            (Entries{{"help", "One line."}}));
}

TEST(PushDocComment, CleansMarkersBeforeTrimming) {
  const struct {
    const char* text;
    const char* cleaned;
  } cases[] = {
      {" /// x", "/// x"},
      {"//!//!///x*/*/", "x"},
      {"///", "\n\n"},
      {"/** */", "\n\n"},
      {"/*!/** x", "x"},
      {"/**/*! x", "/*! x"},  // "/*!" is looked for before "/**" only
      {"///*! x", "*! x"},
      {"\u00a0 tab\t\u2003", "tab"},
  };
  for (const auto& c : cases) {
    Entries got = read(doc_attrs({c.text}));
    // An assertion, since the next line reads the first entry.
    ASSERT_EQ(got.size(), 1u) << c.text;
    EXPECT_EQ(got[0].second, c.cleaned) << c.text;
  }
}

TEST(PushDocComment, KeepsQuotesAndBackslashesInValue) {
  EXPECT_EQ(read(doc_attrs({"Say \"hi\" \\ bye"})),
            (Entries{{"about", "Say \"hi\" \\ bye"}}));
}

// The bare `///` line becomes an empty text in second place, which is what triggers the long form;
// the space after each `///` is trimmed away.
TEST(PushDocComment, ReadsDocCommentsAsTheCompilerTurnsThem) {
  const std::vector<syntax::Attribute> attrs = attrs_of(
      "/// Summary.\n"
      "///\n"
      "/// Details here.\n"
      "struct S;");
  EXPECT_EQ(read(attrs), (Entries{{"long_about", "Summary.\n\nDetails here."},
                                  {"about", "Summary"}}));
}

// Only `doc = "string"` with the plain one-segment path counts. The texts taken are `A`, the empty
// one, `B` and `C`, so the empty text is second in the sequence although it is the eighth
// attribute, and the split still happens. A raw string counts like an ordinary one.
TEST(PushDocComment, OtherAttributesAreSkippedAndDoNotBreakTheSequence) {
  const std::vector<syntax::Attribute> attrs = attrs_of(
      "#[doc = \"A\"]\n"
      "#[doc(hidden)]\n"
      "#[argvane(long)]\n"
      "#[doc]\n"
      "#[doc = 5]\n"
      "#[::doc = \"not me\"]\n"
      "#[a::doc = \"nor me\"]\n"
      "#[doc = \"\"]\n"
      "#[doc(\"x\")]\n"
      "#[doc = r\"B\"]\n"
      "#[doc = \"C\"]\n"
      "struct S;");
  EXPECT_EQ(read(attrs), (Entries{{"long_about", "A\n\nB C"}, {"about", "A"}}));
}

// Pushing an empty `about` through `push_str_method` would delete the earlier entry. An empty doc
// text has already become two newlines, so it is appended instead.
TEST(PushDocComment, AppendsAfterExistingEntriesWithoutPurging) {
  Attrs a("x", CasingStyle::Kebab);
  a.push_str_method("about", "From the package");
  a.push_doc_comment(doc_attrs({""}), "about");
  EXPECT_EQ(entries(a),
            (Entries{{"about", "From the package"}, {"about", "\n\n"}}));
}

}  // namespace
}  // namespace argvane::attrs
