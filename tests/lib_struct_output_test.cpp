// The entry, the dispatch and the output for structs with named fields.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/lib_expand.h"
#include "support/token_match.h"
#include "syntax/derive_input.h"
#include "syntax/parse_error.h"
#include "tokens/printer.h"

namespace {

using argvane::Environment;
using argvane::testing::collect_trees;
using argvane::testing::demo_env;
using argvane::testing::expand;
using argvane::testing::fn_body;
using argvane::testing::headers;
using argvane::testing::stop_message;
using argvane::testing::tokens_match;
namespace tokens = argvane::tokens;

// With no fields, from_clap ends in an empty literal and the block in augment_clap holds nothing
// but `app`. The environment sets the package name alone, so no builder calls follow
// App::new("demo"). The match runs over the whole output, so the order of the two implementations
// and the attributes in front of them is checked too.
TEST(StructOutput, EmptyStructGivesBothImplementations) {
  EXPECT_TRUE(tokens_match(
      expand("struct Opt {}"),
      "#[allow(unused_variables)] "
      "impl ::argvane::Argvane for Opt { "
      "fn clap<'a, 'b>() -> ::argvane::clap::App<'a, 'b> { "
      "let app = ::argvane::clap::App::new(\"demo\"); Self::augment_clap(app) } "
      "fn from_clap(matches: &::argvane::clap::ArgMatches) -> Self { Opt { } } "
      "} "
      "#[allow(dead_code, unreachable_code)] "
      "#[doc(hidden)] "
      "impl Opt { "
      "pub fn augment_clap<'a, 'b>(app: ::argvane::clap::App<'a, 'b>) -> "
      "::argvane::clap::App<'a, 'b> { { app } } "
      "pub fn is_subcommand() -> bool { false } }"));
}

// A bool field becomes a flag: takes_value(false) on the argument and is_present, not value_of,
// when reading it back. The name given to with_name and the one given to is_present must stay
// equal, or the generated code would look up an argument it never registered. The `pub` of the
// struct shows up in neither header.
TEST(StructOutput, StructWithFieldsFillsAugmentClapAndFromClap) {
  EXPECT_TRUE(tokens_match(
      expand("pub struct Opt { #[argvane(long)] verbose: bool }"),
      "#[allow(unused_variables)] "
      "impl ::argvane::Argvane for Opt { "
      "fn clap<'a, 'b>() -> ::argvane::clap::App<'a, 'b> { "
      "let app = ::argvane::clap::App::new(\"demo\"); Self::augment_clap(app) } "
      "fn from_clap(matches: &::argvane::clap::ArgMatches) -> Self { "
      "Opt { verbose: matches.is_present(\"verbose\") } } "
      "} "
      "#[allow(dead_code, unreachable_code)] "
      "#[doc(hidden)] "
      "impl Opt { "
      "pub fn augment_clap<'a, 'b>(app: ::argvane::clap::App<'a, 'b>) -> "
      "::argvane::clap::App<'a, 'b> { { let app = app.arg("
      "::argvane::clap::Arg::with_name(\"verbose\").takes_value(false)"
      ".multiple(false).long(\"verbose\")); app } } "
      "pub fn is_subcommand() -> bool { false } }"));
}

// One row of ApplicationExpression: the item is expanded under `env`, and `clap_body` is what must
// stand between the braces of the generated `fn clap`. `what` serves as the label in failure
// output.
struct AppCase {
  const char* what;
  const char* item;
  Environment env;
  const char* clap_body;
};

// A null name leaves pkg_name as a default Environment has it, which stands for an unset variable,
// while "" assigns an empty string. The two are separate inputs even though the table expects
// App::new("") from both.
Environment env_of(const char* name) {
  Environment env;
  if (name) env.pkg_name = name;
  return env;
}

// Fills the four package variables that the expression can use. The authors are joined by a colon,
// so "Ann:Bob" has to come out as author("Ann, Bob").
Environment full_env() {
  Environment env;
  env.pkg_name = "demo";
  env.pkg_version = "1.2.0";
  env.pkg_description = "A demo";
  env.pkg_authors = "Ann:Bob";
  return env;
}

// The rows fix where the name comes from. A `name` item wins over the package name and works
// without one; otherwise the package name is taken unchanged, so "my-tool" keeps its hyphen until
// rename_all = "snake" turns it into "my_tool". The calls for version, description and authors
// come after App::new and before the hand-over to augment_clap.
TEST(StructOutput, ApplicationExpression) {
  const AppCase cases[] = {
      {"name unset", "struct Opt {}", env_of(nullptr),
       "let app = ::argvane::clap::App::new(\"\"); Self::augment_clap(app)"},
      {"name empty", "struct Opt {}", env_of(""),
       "let app = ::argvane::clap::App::new(\"\"); Self::augment_clap(app)"},
      {"name kept as it is", "struct Opt {}", env_of("my-tool"),
       "let app = ::argvane::clap::App::new(\"my-tool\"); "
       "Self::augment_clap(app)"},
      {"rename_all re-cases the name",
       "#[argvane(rename_all = \"snake\")] struct Opt {}", env_of("my-tool"),
       "let app = ::argvane::clap::App::new(\"my_tool\"); "
       "Self::augment_clap(app)"},
      {"name item replaces the package name",
       "#[argvane(name = \"other\")] struct Opt {}", env_of(nullptr),
       "let app = ::argvane::clap::App::new(\"other\"); "
       "Self::augment_clap(app)"},
      {"builder calls follow App::new", "struct Opt {}", full_env(),
       "let app = ::argvane::clap::App::new(\"demo\").version(\"1.2.0\")"
       ".about(\"A demo\").author(\"Ann, Bob\"); Self::augment_clap(app)"},
      {"a quote in the name stays inside the literal", "struct Opt {}",
       env_of("a\"b"),
       "let app = ::argvane::clap::App::new(\"a\\\"b\"); "
       "Self::augment_clap(app)"},
  };
  for (const AppCase& c : cases) {
    SCOPED_TRACE(c.what);
    // fn_body compares whole identifiers, so it doesn't stop at `augment_clap`. If no `fn clap`
    // existed it would give an empty stream, which matches none of the rows.
    EXPECT_TRUE(tokens_match(fn_body(expand(c.item, c.env), "clap"),
                             c.clap_body));
  }
}

// Builds the expected message from the reader's own error, so the test follows the wording of the
// reader and pins down just the text wrapped around it. An item that parses gives "<parses>",
// which the prefix check in the test below rejects.
std::string parse_failure_of(const std::string& item) {
  try {
    argvane::syntax::parse_derive_input(tokens::lex(item));
  } catch (const argvane::syntax::ParseError& error) {
    return "called `Result::unwrap()` on an `Err` value: " +
           argvane::syntax::debug_form(error);
  }
  return "<parses>";
}

// The four items fail in different places: a field without a type, an item of the wrong kind,
// tokens left over after a complete struct, and no tokens at all.
TEST(StructOutput, ParseFailureStopsWithTheUnwrapMessage) {
  for (const char* item :
       {"struct Opt { x: }", "fn main() {}", "struct Opt {} extra", ""}) {
    SCOPED_TRACE(item);
    const std::string expected = parse_failure_of(item);
    // rfind with position 0 can match only at the start, so this is a prefix test. It makes sure
    // that the item really fails to parse before the two messages are compared.
    ASSERT_EQ(expected.rfind("called `Result::unwrap()` on an `Err` value: "
                             "Error(\"",
                             0),
              0u)
        << expected;
    EXPECT_EQ(stop_message(item), expected);
  }
}

// A labelled item with the text expected for it. GenericsAreCarriedIntoBothHeaders uses the same
// type, and there `message` holds the expected headers instead of a stop message.
struct StopCase {
  const char* what;
  const char* item;
  const char* message;
};

// Several rows carry two faults at once, and the message shows which check runs first: shape, then
// container attributes, then the fields in order, then the number of subcommands. In the row with
// fields a, b and c, the second subcommand is b, yet the complaint about c wins, so the count is
// judged after the last field has been read.
TEST(StructOutput, StopsInTheOrderOfTheChecks) {
  const StopCase cases[] = {
      {"tuple struct", "struct Opt(u8);",
       "argvane only supports non-tuple structs and enums"},
      {"tuple struct with two fields", "struct Opt(u8, String);",
       "argvane only supports non-tuple structs and enums"},
      {"unit struct", "struct Opt;",
       "argvane only supports non-tuple structs and enums"},
      {"union", "union U { a: u8, b: u16 }",
       "argvane only supports non-tuple structs and enums"},
      {"shape before container attributes",
       "#[argvane(subcommand)] struct Opt(u8);",
       "argvane only supports non-tuple structs and enums"},
      {"container message before field messages",
       "#[argvane(subcommand)] struct Opt { "
       "#[argvane(default_value = \"x\")] v: bool }",
       "subcommand is only allowed on fields"},
      {"first failing field in declaration order",
       "struct Opt { #[argvane(required = true)] a: Option<u8>, "
       "#[argvane(default_value = \"x\")] b: bool }",
       "required is meaningless for Option"},
      {"field message before the subcommand count",
       "struct Opt { #[argvane(subcommand)] a: A, "
       "#[argvane(subcommand)] b: B, #[argvane(default_value = \"x\")] c: bool }",
       "default_value is meaningless for bool"},
      {"two subcommand fields",
       "struct Opt { #[argvane(subcommand)] a: A, x: u8, "
       "#[argvane(subcommand)] b: Option<B> }",
       "cannot have more than one nested subcommand"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(stop_message(c.item), c.message);
  }
}

TEST(StructOutput, UserTokensKeepTheirSpansAndTemplateTokensAreAtTheCallSite) {
  const tokens::SpanId user = 7;
  const tokens::TokenStream out = expand(
      "struct Opt { name: String, #[argvane(subcommand)] cmd: Option<Cmd> }",
      demo_env(), user);
  // Holds pointers into `out`, which must stay alive and unchanged while they are used.
  std::vector<const tokens::TokenTree*> all;
  collect_trees(out, all);
  int user_tokens = 0;
  for (const tokens::TokenTree* t : all) {
    // The split goes by spelling alone, so the names in the item must differ from identifiers the
    // templates write themselves, such as `app` or `matches`. String literals like "name" are not
    // identifiers and count as template tokens.
    const bool from_item =
        t->is_ident("Opt") || t->is_ident("String") || t->is_ident("Cmd") ||
        t->is_ident("cmd") || (t->is_ident("name"));
    SCOPED_TRACE(t->text);
    if (from_item) {
      ++user_tokens;
      EXPECT_EQ(t->span, user);
    } else {
      EXPECT_EQ(t->span, tokens::call_site);
    }
  }
  // Opt three times; String in the validator; name and cmd as initialisers;
  // Cmd in augment_clap and in from_clap.
  EXPECT_EQ(user_tokens, 8);
}

// `::`, `->` and `=>` are joined pairs, and a lone `:` never joins the
// colons after it: a Joint `:` is the first of a pair, and two colons in a
// row that are not a pair are a lone `:` and the start of a pair.
void expect_joined_runs(const tokens::TokenStream& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const tokens::TokenTree& t = s[i];
    // A group's contents are checked as a run of their own, since a joined pair cannot reach
    // across a delimiter.
    if (t.is_group()) expect_joined_runs(t.stream);
    const tokens::TokenTree* next = i + 1 < s.size() ? &s[i + 1] : nullptr;
    SCOPED_TRACE(tokens::print(s));
    if (t.is_punct(':') && t.spacing == tokens::Spacing::Joint) {
      // `next` is dereferenced below, so a failure has to leave here. It ends just this call, and
      // the levels around it go on checking.
      ASSERT_TRUE(next && next->is_punct(':'));
      EXPECT_EQ(next->spacing, tokens::Spacing::Alone);
      // Skips the second half of the pair. Looked at by itself, it would be taken for a lone
      // colon, and a colon after it would be judged against the wrong partner.
      ++i;
    } else if (t.is_punct(':') && next && next->is_punct(':')) {
      // In `x: ::my` the first colon is Alone, so the one after it has to be Joint, as the start
      // of `::`. The next round of the loop then checks that pair.
      EXPECT_EQ(next->spacing, tokens::Spacing::Joint);
    } else if ((t.is_punct('-') || t.is_punct('=')) && next &&
               next->is_punct('>')) {
      EXPECT_EQ(t.spacing, tokens::Spacing::Joint);
    }
  }
}

// The types begin with `::`, so a copied path can land right behind punctuation from a template.
// The struct and the enum are both run because their output differs.
TEST(StructOutput, PathSeparatorsAndArrowsAreJoinedPairs) {
  expect_joined_runs(expand(
      "struct Opt { #[argvane(flatten)] common: ::my::Common, "
      "#[argvane(subcommand)] cmd: ::my::Cmd, level: u8 }"));
  expect_joined_runs(expand("enum Cmd { A(::x::Y), B { z: u8 } }"));
}

// Defaults are dropped because Rust does not allow them in the parameters of an impl, while the
// type after it takes bare names: `'a, T, F, N`. The last row has traps for a reader that looks
// for a plain `=`, `,` or `>`: `Item = u8` is part of a bound, `Chain<A, B>` has a comma inside a
// default, and the `>` of `->` closes nothing.
TEST(StructOutput, GenericsAreCarriedIntoBothHeaders) {
  const StopCase cases[] = {
      {"where clause", "struct Opt<T> where T: FromStr { x: T }",
       "#[allow(unused_variables)] "
       "impl<T> ::argvane::Argvane for Opt<T> where T: FromStr {} "
       "#[allow(dead_code, unreachable_code)] #[doc(hidden)] "
       "impl<T> Opt<T> where T: FromStr {}"},
      {"default type dropped, bounds kept",
       "struct Opt<T: Clone = u8> { x: T }",
       "#[allow(unused_variables)] "
       "impl<T: Clone> ::argvane::Argvane for Opt<T> {} "
       "#[allow(dead_code, unreachable_code)] #[doc(hidden)] "
       "impl<T: Clone> Opt<T> {}"},
      {"lifetimes, nested defaults and const parameters",
       "struct Opt<'a, T: Iterator<Item = u8> = Chain<A, B>, F: Fn() -> u8 = "
       "fn() -> u8, const N: usize = 3> where T: 'a { x: u8 }",
       "#[allow(unused_variables)] "
       "impl<'a, T: Iterator<Item = u8>, F: Fn() -> u8, const N: usize> "
       "::argvane::Argvane for Opt<'a, T, F, N> where T: 'a {} "
       "#[allow(dead_code, unreachable_code)] #[doc(hidden)] "
       "impl<'a, T: Iterator<Item = u8>, F: Fn() -> u8, const N: usize> "
       "Opt<'a, T, F, N> where T: 'a {}"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(tokens_match(headers(expand(c.item)), c.message));
  }
}

// A struct literal cannot be written as `Opt<T> { .. }` in Rust, so the generic arguments of the
// header must not be copied here.
TEST(StructOutput, GenericStructLiteralNamesTheBareIdentifier) {
  EXPECT_TRUE(tokens_match(
      fn_body(expand("struct Opt<T> where T: FromStr { x: T }"), "from_clap"),
      "Opt { x: matches.value_of(\"x\").map(|s| "
      "::std::str::FromStr::from_str(s).unwrap()).unwrap() }"));
}

}  // namespace
