// The helper attribute `#[argvane(...)]`: the effect of every item on the
// record, and every message, in the order the walk meets them.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "attrs/attrs.h"
#include "expansion.h"
#include "support/token_match.h"
#include "syntax/derive_input.h"
#include "syntax/literal_value.h"
#include "syntax/meta.h"
#include "tokens/lexer.h"
#include "support/attrs_reads.h"

namespace argvane::attrs {
namespace {

using testing::tokens_match;

// Sets the span of every literal token, so that tests can tell where the
// tokens of a result came from.
void respan_literals(TokenStream& stream, tokens::SpanId span) {
  // Groups are entered recursively because the literals of interest sit inside the brackets and
  // parentheses of the attribute.
  for (tokens::TokenTree& t : stream) {
    if (t.is_literal()) t.span = span;
    if (t.is_group()) respan_literals(t.stream, span);
  }
}

// The attributes of `struct S;` written after `attributes`; every token at
// span 5, literals at span 7.
std::vector<syntax::Attribute> attrs_of(std::string_view attributes) {
  TokenStream input = tokens::lex(std::string(attributes) + " struct S;", 5);
  // Has to happen before parsing: the attributes are built from these tokens, and their spans are
  // what the tests look at later.
  respan_literals(input, 7);
  return syntax::parse_derive_input(input).attrs;
}

// Applies the attributes to a fresh record named foo_bar under kebab case.
Attrs applied(std::string_view attributes) {
  // The name has an underscore so that the given name, `foo_bar`, and the cased one, `foo-bar`,
  // can be told apart in every result.
  Attrs a("foo_bar", CasingStyle::Kebab);
  a.push_attrs(attrs_of(attributes));
  return a;
}

// The message with which applying the attributes to `a` stops.
std::string stop_of(Attrs& a, std::string_view attributes) {
  // Parsing stays outside the try block, so an input that fails there ends the test with its own
  // error and is not mistaken for a stop of the interpreter. The record is taken by reference so
  // that callers can check what was applied before the stop.
  const std::vector<syntax::Attribute> attrs = attrs_of(attributes);
  try {
    a.push_attrs(attrs);
  } catch (const Stop& stop) {
    return stop.what();
  }
  // A marker that no real message equals; some tests expect it, to say that nothing stopped.
  return "<no stop>";
}

// For tests that need only the message; the record is thrown away.
std::string stop_of(std::string_view attributes) {
  Attrs a("foo_bar", CasingStyle::Kebab);
  return stop_of(a, attributes);
}

// The expect failure of a function path that the reader rejects.
std::string path_failure(std::string_view text) {
  // Asks the path reader itself for the error, so the expected messages follow its wording instead
  // of repeating it. Span 7 is the span that the literals get in `attrs_of`.
  try {
    syntax::parse_path_str(text, 7);
  } catch (const syntax::ParseError& e) {
    return "parser function path: " + syntax::debug_form(e);
  }
  // If the reader accepts the text, this marker makes the comparison with the interpreter's
  // message fail.
  return "<path read>";
}

// `short` is given the whole cased name as well, not its first letter.
TEST(PushAttrs, LongAndShortTakeTheWholeCasedName) {
  Attrs a = applied("#[argvane(long, short)]");
  EXPECT_TRUE(tokens_match(a.methods(), R"(.long("foo-bar").short("foo-bar"))"));
}

// Items are applied in order across attributes, and a repeated item is neither merged nor refused:
// two `long` give two calls.
TEST(PushAttrs, SeveralAttributesActAsOne) {
  Attrs split = applied("#[argvane(long)] #[argvane(short)]");
  EXPECT_TRUE(tokens_match(split.methods(), R"(.long("foo-bar").short("foo-bar"))"));
  Attrs twice = applied("#[argvane(long, long)]");
  EXPECT_TRUE(tokens_match(twice.methods(), R"(.long("foo-bar").long("foo-bar"))"));
}

// Where the path is not exactly `argvane`, most rows hold `Long`, which would stop as an
// unsupported option if it were read. Reaching the end without a stop therefore shows that the
// attribute was skipped.
TEST(PushAttrs, EmptyListAndOtherAttributesChangeNothing) {
  for (const char* text :
       {"#[argvane()]", "#[::argvane(Long)]", "#[a::argvane(Long)]",
        "#[argvane::x(Long)]", "#[derive(Debug)] #[serde(long)]",
        "#[doc = \"Text\"]"}) {
    Attrs a("foo_bar", CasingStyle::Kebab);
    EXPECT_EQ(stop_of(a, text), "<no stop>") << text;
    EXPECT_TRUE(testing::method_list(a).empty()) << text;
    EXPECT_EQ(a.cased_name(), "foo-bar");
  }
}

// `long` and `short` store the cased name as it is when they are met, and later items do not
// change that call. With `long, name = "new_name"` the call keeps `foo-bar` although the record
// ends as `new-name`; in the other order the call has `new-name`.
TEST(PushAttrs, LongAndShortSnapshotTheCasedNameAtTheirPlace) {
  const struct {
    const char* attributes;
    const char* methods;
    const char* name;
    const char* cased;
  } cases[] = {
      {"#[argvane(long, name = \"new_name\")]", R"(.long("foo-bar"))",
       "new_name", "new-name"},
      {"#[argvane(name = \"new_name\", long)]", R"(.long("new-name"))",
       "new_name", "new-name"},
      {"#[argvane(short, rename_all = \"snake\")]", R"(.short("foo-bar"))",
       "foo_bar", "foo_bar"},
      {"#[argvane(rename_all = \"snake\", short)]", R"(.short("foo_bar"))",
       "foo_bar", "foo_bar"},
      {"#[argvane(name = \"NewName\", rename_all = \"snake\", long)]",
       R"(.long("new_name"))", "NewName", "new_name"},
      {"#[argvane(rename_all = \"screaming_snake\", name = \"a_b\")]", "", "a_b",
       "A_B"},
      {"#[argvane(name = \"\")]", "", "", ""},
  };
  // The given name is checked besides the cased one because `rename_all` works from it: `NewName`
  // under snake case gives `new_name` while the stored name stays `NewName`, and `name` after
  // `rename_all` uses the casing set before.
  for (const auto& c : cases) {
    Attrs a = applied(c.attributes);
    EXPECT_TRUE(tokens_match(a.methods(), c.methods)) << c.attributes;
    EXPECT_EQ(testing::name_of(a), c.name) << c.attributes;
    EXPECT_EQ(a.cased_name(), c.cased) << c.attributes;
  }
}

// Setting the casing recomputes the cased name at once and leaves no method call behind.
TEST(PushAttrs, RenameAllSetsTheCasing) {
  Attrs a = applied("#[argvane(rename_all = \"pascal\")]");
  EXPECT_EQ(a.casing(), CasingStyle::Pascal);
  EXPECT_EQ(a.cased_name(), "FooBar");
  EXPECT_TRUE(testing::method_list(a).empty());
}

// The call holds the denoted text: escapes are resolved in the ordinary string, while the raw
// string keeps its backslash. An empty `help` is an entry like any other, unlike an empty `about`.
TEST(PushAttrs, StringValuesBecomeCallsWithTheUnescapedText) {
  Attrs a = applied(R"(#[argvane(help = "a \"b\"\n", about = r"c\d", help = "")])");
  ASSERT_EQ(testing::method_list(a).size(), 3u);
  const char* names[] = {"help", "about", "help"};
  const char* values[] = {"a \"b\"\n", "c\\d", ""};
  for (std::size_t i = 0; i < 3; ++i) {
    // Taken as a copy, so `m` does not depend on how long the list it was read from lives.
    const Method m = testing::method_list(a)[i];
    EXPECT_EQ(m.name, names[i]);
    ASSERT_EQ(m.args.size(), 1u);
    EXPECT_EQ(syntax::str_value(m.args[0]), values[i]);
    // A string value is written as a new literal at the call site, so the span 7 of the source
    // literal must not appear here.
    EXPECT_EQ(m.args[0].span, tokens::call_site);
  }
}

// `rename_all` and `name` have their special meaning only with a string value. With any other
// literal they become plain calls of that name, so the record's own name and casing stay as they
// were.
TEST(PushAttrs, OtherLiteralValuesAreCopiedAsArgumentsOfAnyName) {
  Attrs a = applied(
      "#[argvane(rename_all = 1, name = 2, about = true, min = -1, x = b\"y\")]");
  EXPECT_TRUE(tokens_match(a.methods(),
                           R"(.rename_all(1).name(2).about(true).min(-1).x(b"y"))"));
  EXPECT_EQ(testing::name_of(a), "foo_bar");
  EXPECT_EQ(a.casing(), CasingStyle::Kebab);
  // The literal keeps its own span.
  EXPECT_EQ(testing::method_list(a)[0].args.at(0).span, 7u);
}

// An empty value removes every entry of exactly that name, before and after the others, and adds
// none. `long_about` survives the removal of `about`, since the names are compared whole.
TEST(PushStrMethod, EmptyAboutVersionOrAuthorRemovesThatNameOnly) {
  for (const char* name : {"about", "version", "author"}) {
    Attrs a("x", CasingStyle::Kebab);
    a.push_str_method(name, "one");
    a.push_str_method("long_about", "long");
    a.push_str_method("long_help", "long");
    a.push_str_method("help", "h");
    a.push_str_method(name, "two");
    // The removal is triggered through the attribute, while the entries were pushed directly, so
    // both ways must act on the same list.
    a.push_attrs(attrs_of(std::string("#[argvane(") + name + " = \"\")]"));
    EXPECT_TRUE(tokens_match(a.methods(),
                             R"(.long_about("long").long_help("long").help("h"))"))
        << name;
    // The removal is no lasting block: a later value is appended again, giving the three remaining
    // entries plus this one, 4 in all.
    a.push_str_method(name, "three");
    EXPECT_EQ(testing::method_list(a).back().name, name);
    EXPECT_EQ(testing::method_list(a).size(), 4u);
  }
}

// The removal applies to `about`, `version` and `author` only; for these names an empty string is
// a value like any other.
TEST(PushStrMethod, EmptyValuesOfOtherNamesAreAppended) {
  Attrs a("x", CasingStyle::Kebab);
  a.push_str_method("help", "");
  a.push_str_method("long_about", "");
  EXPECT_TRUE(tokens_match(a.methods(), R"(.help("").long_about(""))"));
}

// An attribute that sets no kind leaves the default, `arg(Ty::Other)`, as the `long` case shows.
TEST(PushAttrs, SubcommandAndFlattenSetTheKind) {
  EXPECT_TRUE(applied("#[argvane(subcommand)]").kind() ==
              Kind::subcommand(Ty::Other));
  EXPECT_TRUE(applied("#[argvane(flatten)]").kind() == Kind::flatten_struct());
  EXPECT_TRUE(applied("#[argvane(long)]").kind() == Kind::arg(Ty::Other));
}

// A bare word picks the kind together with a ready function. `from_str` and `from_os_str` differ
// in kind but share `From::from`. `try_from_os_str` is missing here because it has no default and
// stops when the path is left out.
TEST(PushAttrs, ParseWithAWordUsesTheKindsDefaultFunction) {
  const struct {
    const char* word;
    Parser::Value kind;
    const char* function;
  } cases[] = {
      {"from_str", Parser::FromStr, "::std::convert::From::from"},
      {"try_from_str", Parser::TryFromStr, "::std::str::FromStr::from_str"},
      {"from_os_str", Parser::FromOsStr, "::std::convert::From::from"},
      {"from_occurrences", Parser::FromOccurrences, "{ |v| v as _ }"},
  };
  for (const auto& c : cases) {
    Attrs a = applied(std::string("#[argvane(parse(") + c.word + "))]");
    EXPECT_EQ(a.parser().kind, c.kind) << c.word;
    EXPECT_TRUE(tokens_match(a.parser().function, c.function)) << c.word;
    // Default functions are made by the record, so their tokens are at the call site, unlike paths
    // written by the user.
    for (const tokens::TokenTree& t : a.parser().function)
      EXPECT_EQ(t.span, tokens::call_site) << c.word;
    EXPECT_TRUE(testing::method_list(a).empty());
  }
  Attrs occ = applied("#[argvane(parse(from_occurrences))]");
  // The closure is wrapped in braces, so the whole function is a single group token; the assertion
  // guards the index below.
  ASSERT_EQ(occ.parser().function.size(), 1u);
  EXPECT_EQ(occ.parser().function[0].delimiter, tokens::Delimiter::Brace);
}

// With a path all five words work, `try_from_os_str` included. The tokens lexed from the string
// carry the literal's span, 7, so they point back to where the user wrote the path.
TEST(PushAttrs, ParseWithAPathTakesTheStringsSpan) {
  for (const char* word : {"from_str", "try_from_str", "from_os_str",
                           "try_from_os_str", "from_occurrences"}) {
    Attrs a = applied(std::string("#[argvane(parse(") + word +
                      " = \"::my::parse_it\"))]");
    EXPECT_EQ(a.parser().kind, Parser::from_str(word).value) << word;
    EXPECT_TRUE(tokens_match(a.parser().function, "::my::parse_it")) << word;
    for (const tokens::TokenTree& t : a.parser().function)
      EXPECT_EQ(t.span, 7u) << word;
  }
}

// A second `parse` is no error, even in another attribute. It replaces the kind and the function
// together, so nothing of `from_os_str` or `first` is left.
TEST(PushAttrs, TheLastParseWins) {
  Attrs a = applied(
      "#[argvane(parse(from_os_str = \"first\"))] "
      "#[argvane(parse(try_from_str = \"second\"))]");
  EXPECT_EQ(a.parser().kind, Parser::TryFromStr);
  EXPECT_TRUE(tokens_match(a.parser().function, "second"));
}

// Each string in `raw` is lexed as code and its tokens become the arguments, so the empty string
// gives a call without arguments. An empty `raw()` adds nothing. Unlike a `parse` path, these
// tokens are placed at the call site.
TEST(PushAttrs, RawEntriesBecomeCallsWithTheLexedCode) {
  Attrs a = applied(R"(#[argvane(raw(requires_all = "&[\"a\", \"b\"]", hidden = ""), raw())])");
  EXPECT_TRUE(tokens_match(a.methods(), R"(.requires_all(&["a", "b"]).hidden())"));
  const std::vector<Method> calls = testing::method_list(a);
  for (const tokens::TokenTree& t : calls.at(0).args)
    EXPECT_EQ(t.span, tokens::call_site);
  EXPECT_TRUE(calls.at(1).args.empty());
}

// Entries are applied one by one, not checked together beforehand, so the call from `first` stays
// in the record when `bare` stops the walk.
TEST(PushAttrs, RawAppliesEachEntryBeforeTheNext) {
  Attrs a("foo_bar", CasingStyle::Kebab);
  EXPECT_EQ(stop_of(a, "#[argvane(raw(first = \"1\", bare))]"),
            "unsupported raw entry: bare");
  EXPECT_TRUE(tokens_match(a.methods(), ".first(1)"));
}

// Every message of the interpreter, with the exact text.
TEST(PushAttrsMessages, EachFailureStopsWithItsText) {
  // The message is a `std::string`, since some rows compute it with `path_failure`. A list that
  // can't be parsed is quoted as a whole attribute, while an item that parses but isn't supported
  // is quoted alone. A known word in the wrong form, such as a bare `parse` or `flatten()`, is
  // reported as an unsupported option too.
  const struct {
    const char* attributes;
    std::string message;
  } cases[] = {
      {"#[argvane(name = foo)]", "invalid argvane syntax: #[argvane(name = foo)]"},
      {"#[argvane(long short)]", "invalid argvane syntax: #[argvane(long short)]"},
      {"#[argvane]", "unsupported syntax: argvane"},
      {"#[argvane = \"x\"]", "unsupported syntax: argvane = \"x\""},
      {"#[argvane(long, \"x\")]", "unsupported syntax: \"x\""},
      {"#[argvane(5)]", "unsupported syntax: 5"},
      {"#[argvane(rename_all = \"lowerCamelCase\")]",
       "unsupported casing: lowercamelcase"},
      {"#[argvane(rename_all = \"\")]", "unsupported casing: "},
      {"#[argvane(Long)]", "unsupported option: Long"},
      {"#[argvane(r#long)]", "unsupported option: r#long"},
      {"#[argvane(parse)]", "unsupported option: parse"},
      {"#[argvane(raw)]", "unsupported option: raw"},
      {"#[argvane(rename_all)]", "unsupported option: rename_all"},
      {"#[argvane(subcommand(x))]", "unsupported option: subcommand(x)"},
      {"#[argvane(flatten())]", "unsupported option: flatten()"},
      {"#[argvane(long(a, b))]", "unsupported option: long(a, b)"},
      {"#[argvane(parse())]", "parse must have exactly one argument"},
      {"#[argvane(parse(from_str, try_from_str))]",
       "parse must have exactly one argument"},
      {"#[argvane(parse(\"foo\"))]",
       "unknown value parser specification: \"foo\""},
      {"#[argvane(parse(from_str = 1))]",
       "unknown value parser specification: from_str = 1"},
      {"#[argvane(parse(from_str(x)))]",
       "unknown value parser specification: from_str(x)"},
      {"#[argvane(parse(from_str = \"\"))]", path_failure("")},
      {"#[argvane(parse(from_str = \"a b\"))]", path_failure("a b")},
      {"#[argvane(parse(from_str = \"a::\"))]", path_failure("a::")},
      {"#[argvane(parse(foo))]",
       "called `Result::unwrap()` on an `Err` value: \"unsupported parser foo\""},
      {"#[argvane(parse(From_str = \"f\"))]",
       "called `Result::unwrap()` on an `Err` value: "
       "\"unsupported parser From_str\""},
      // The path is read before the kind word.
      {"#[argvane(parse(foo = \"\"))]", path_failure("")},
      {"#[argvane(parse(try_from_os_str))]",
       "cannot omit parser function name with `try_from_os_str`"},
      {"#[argvane(raw(foo))]", "unsupported raw entry: foo"},
      {"#[argvane(raw(foo = 1))]", "unsupported raw entry: foo = 1"},
      {"#[argvane(raw(foo(\"x\")))]", "unsupported raw entry: foo(\"x\")"},
      {"#[argvane(raw(\"x\"))]", "unsupported raw entry: \"x\""},
      {"#[argvane(raw(foo = \"(\"))]",
       "bad parameter foo = \"(\": the parameter must be valid rust code"},
      {"#[argvane(raw(foo = r#\"a /* b\"#))]",
       "bad parameter foo = r#\"a /* b\"#: the parameter must be valid rust code"},
      {"#[argvane(subcommand, flatten)]", "subcommands cannot be flattened"},
      {"#[argvane(flatten)] #[argvane(subcommand)]",
       "subcommands cannot be flattened"},
      {"#[argvane(subcommand, subcommand)]", "subcommands cannot be flattened"},
  };
  // Each row gets its own fresh record, which matters for the `subcommand` and `flatten` rows,
  // where a kind left from an earlier row would cause a stop.
  for (const auto& c : cases)
    EXPECT_EQ(stop_of(c.attributes), c.message) << c.attributes;
}

// Checks the helper used in the table above: for an empty path the reader must really fail, and
// its message must have the quoted debug form. Otherwise those rows would compare against the
// marker text.
TEST(PushAttrsMessages, PathFailureQuotesTheReadersMessage) {
  const std::string message = path_failure("");
  // `rfind` with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(message.rfind("parser function path: Error(\"", 0), 0u) << message;
  EXPECT_EQ(message.substr(message.size() - 2), "\")") << message;
}

// Attributes are parsed one at a time, as the walk reaches them. The unknown option in the first
// is therefore reported although the second can't even be parsed, and swapping `raw` and `parse`
// swaps the message.
TEST(PushAttrsMessages, TheFirstFailureInWalkOrderWins) {
  EXPECT_EQ(stop_of("#[argvane(bogus)] #[argvane(name = foo)]"),
            "unsupported option: bogus");
  EXPECT_EQ(stop_of("#[argvane(raw(a = \"(\"), parse())]"),
            "bad parameter a = \"(\": the parameter must be valid rust code");
  EXPECT_EQ(stop_of("#[argvane(parse(), raw(a = \"(\"))]"),
            "parse must have exactly one argument");

  // The same order seen from the record: the `long` of the first attribute has been applied and
  // stays, although the second one stops.
  Attrs a("foo_bar", CasingStyle::Kebab);
  EXPECT_EQ(stop_of(a, "#[argvane(long)] #[argvane(name = foo)]"),
            "invalid argvane syntax: #[argvane(name = foo)]");
  EXPECT_TRUE(tokens_match(a.methods(), R"(.long("foo-bar"))"));
}

// Uses the overload that takes a record, with a literal where `parse` expects a word or a word
// with a path; the item is quoted in the message as written.
TEST(PushAttrsMessages, AParseItemOfNoKnownFormStops) {
  Attrs a("foo_bar", CasingStyle::Kebab);
  EXPECT_EQ(stop_of(a, "#[argvane(parse(\"x\"))]"),
            "unknown value parser specification: \"x\"");
}

}  // namespace
}  // namespace argvane::attrs
