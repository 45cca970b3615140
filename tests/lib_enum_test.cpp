// The output for enums: `clap`, `augment_clap` with one subcommand per
// variant, `from_clap`, and the match of `from_subcommand`.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/lib_expand.h"
#include "support/token_match.h"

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

// Compares what the library generates for an enum, where every variant becomes a subcommand. Two
// tests pin the entire output; the others take single function bodies out of it with `fn_body`,
// since the registration in `augment_clap` and the match in `from_subcommand` have to agree on
// each variant's name. Further tests cover casing, package defaults, the order in which faulty
// input is refused, generics and token spans. The macros hold text shared by the expected strings.
#define SETTING "::argvane::clap::AppSettings::SubcommandRequiredElseHelp"
// `n` must be a string literal, so that it joins the quoted text around it. The result is a
// complete statement with a trailing blank; the row supplies the opening brace before it and the
// `let subcommand` that shadows it afterwards.
#define WITH_NAME(n) \
  "let subcommand = ::argvane::clap::SubCommand::with_name(\"" n "\"); "

// Pins attributes, signatures and function order, which the narrower tests below do not look at,
// with a unit, a tuple and a named variant. `from_clap` is called through the trait, as in
// `<RunArgs as ::argvane::Argvane>`, whereas `augment_clap` and `is_subcommand` sit in the
// inherent impl and are called on the type alone.
TEST(EnumOutput, WholeOutput) {
  // For `Run(RunArgs)` the generated code asks `<RunArgs>::is_subcommand()` and adds the setting
  // only if that holds. An enum answers `true`, so an enum nested in a variant requires a further
  // subcommand.
  EXPECT_TRUE(tokens_match(
      expand("enum Cmd { Build, Run(RunArgs), Add { force: bool } }"),
      "impl ::argvane::Argvane for Cmd { "
      "fn clap<'a, 'b>() -> ::argvane::clap::App<'a, 'b> { "
      "let app = ::argvane::clap::App::new(\"demo\").setting(" SETTING "); "
      "Self::augment_clap(app) } "
      "fn from_clap(matches: &::argvane::clap::ArgMatches) -> Self { "
      "<Cmd>::from_subcommand(matches.subcommand()).unwrap() } "
      "} "
      "#[allow(unused_variables, dead_code, unreachable_code)] "
      "#[doc(hidden)] "
      "impl Cmd { "
      "pub fn augment_clap<'a, 'b>(app: ::argvane::clap::App<'a, 'b>) -> "
      "::argvane::clap::App<'a, 'b> { app "
      ".subcommand({ " WITH_NAME("Build") "let subcommand = subcommand; "
      "subcommand }) "
      ".subcommand({ " WITH_NAME("Run") "let subcommand = { "
      "let subcommand = <RunArgs>::augment_clap(subcommand); "
      "if <RunArgs>::is_subcommand() { subcommand.setting(" SETTING ") } "
      "else { subcommand } }; subcommand }) "
      ".subcommand({ " WITH_NAME("Add") "let subcommand = { "
      "let subcommand = subcommand.arg(::argvane::clap::Arg::with_name("
      "\"force\").takes_value(false).multiple(false)); subcommand }; "
      "subcommand }) } "
      "pub fn from_subcommand<'a, 'b>(sub: (&'b str, "
      "Option<&'b ::argvane::clap::ArgMatches<'a>>)) -> Option<Self> { "
      "match sub { "
      "(\"Build\", Some(matches)) => Some(Cmd::Build), "
      "(\"Run\", Some(matches)) => "
      "Some(Cmd::Run(<RunArgs as ::argvane::Argvane>::from_clap(matches))), "
      "(\"Add\", Some(matches)) => "
      "Some(Cmd::Add { force: matches.is_present(\"force\") }), "
      "_ => None } } "
      "pub fn is_subcommand() -> bool { true } }"));
}

// Without variants `augment_clap` shrinks to `app` and the match to its fallback arm.
// `is_subcommand` still returns `true`, as it depends on the item being an enum and not on its
// variants.
TEST(EnumOutput, EnumWithoutVariants) {
  EXPECT_TRUE(tokens_match(
      expand("enum Cmd {}"),
      "impl ::argvane::Argvane for Cmd { "
      "fn clap<'a, 'b>() -> ::argvane::clap::App<'a, 'b> { "
      "let app = ::argvane::clap::App::new(\"demo\").setting(" SETTING "); "
      "Self::augment_clap(app) } "
      "fn from_clap(matches: &::argvane::clap::ArgMatches) -> Self { "
      "<Cmd>::from_subcommand(matches.subcommand()).unwrap() } "
      "} "
      "#[allow(unused_variables, dead_code, unreachable_code)] "
      "#[doc(hidden)] "
      "impl Cmd { "
      "pub fn augment_clap<'a, 'b>(app: ::argvane::clap::App<'a, 'b>) -> "
      "::argvane::clap::App<'a, 'b> { app } "
      "pub fn from_subcommand<'a, 'b>(sub: (&'b str, "
      "Option<&'b ::argvane::clap::ArgMatches<'a>>)) -> Option<Self> { "
      "match sub { _ => None } } "
      "pub fn is_subcommand() -> bool { true } }"));
}

// Keeps both halves of a variant in one row, so that a change of its name has to be made in the
// registration and in the match arm together.
struct VariantCase {
  const char* what;
  // Source of a single variant with its attributes, fields or discriminant; the enum around it
  // comes from `expect_variant`.
  const char* variant;
  const char* element;  // what follows `app` in augment_clap
  const char* arm;      // the arm before `_ => None`
};

// Checks the subcommand element and the match arm of `enum Cmd { <v> }`.
void expect_variant(const VariantCase& c, const char* enum_attrs = "",
                    const Environment& env = demo_env()) {
  // Set here and not in the caller's loop, so that failures of both checks below carry the label.
  SCOPED_TRACE(c.what);
  // One expansion serves both comparisons, so they describe the same output.
  const tokens::TokenStream out = expand(
      std::string(enum_attrs) + " enum Cmd { " + c.variant + " }", env);
  // The prefix is the parameter `app`, to which the row's `.subcommand(...)` is chained.
  EXPECT_TRUE(tokens_match(fn_body(out, "augment_clap"),
                           std::string("app ") + c.element));
  // The comma after the arm is added here, so a row must not end its arm with one.
  EXPECT_TRUE(tokens_match(fn_body(out, "from_subcommand"),
                           std::string("match sub { ") + c.arm +
                               ", _ => None }"));
}

// The middle statement depends on the shape: a unit variant rebinds `subcommand` as it is, empty
// braces give the block `{ subcommand }`, and a one-field tuple delegates to its type. A required
// subcommand field inside braces adds the setting unconditionally, while the tuple form decides it
// through `is_subcommand()`.
TEST(EnumOutput, VariantShapes) {
  // The string and the path can differ: `r#type` registers as `"type"` but is built as
  // `Cmd::r#type`, and `name = "go"` on `Run` matches `"go"` and still yields `Cmd::Run`. A
  // discriminant, and doc comments or attributes on a tuple's field, leave nothing in the output.
  const VariantCase cases[] = {
      {"unit variant", "Quit",
       ".subcommand({ " WITH_NAME("Quit") "let subcommand = subcommand; "
       "subcommand })",
       "(\"Quit\", Some(matches)) => Some(Cmd::Quit)"},
      {"unit variant with a discriminant", "Quit = 3",
       ".subcommand({ " WITH_NAME("Quit") "let subcommand = subcommand; "
       "subcommand })",
       "(\"Quit\", Some(matches)) => Some(Cmd::Quit)"},
      {"empty braces", "Reset {}",
       ".subcommand({ " WITH_NAME("Reset") "let subcommand = { subcommand }; "
       "subcommand })",
       "(\"Reset\", Some(matches)) => Some(Cmd::Reset { })"},
      {"named fields with a nested subcommand",
       "Sub { #[argvane(long)] all: bool, #[argvane(subcommand)] cmd: Inner }",
       ".subcommand({ " WITH_NAME("Sub") "let subcommand = { "
       "let subcommand = subcommand.arg(::argvane::clap::Arg::with_name("
       "\"all\").takes_value(false).multiple(false).long(\"all\")); "
       "let subcommand = <Inner>::augment_clap(subcommand); "
       "let subcommand = subcommand.setting(" SETTING "); subcommand }; "
       "subcommand })",
       "(\"Sub\", Some(matches)) => Some(Cmd::Sub { "
       "all: matches.is_present(\"all\"), "
       "cmd: <Inner>::from_subcommand(matches.subcommand()).unwrap() })"},
      {"one-field tuple", "Nested(Inner)",
       ".subcommand({ " WITH_NAME("Nested") "let subcommand = { "
       "let subcommand = <Inner>::augment_clap(subcommand); "
       "if <Inner>::is_subcommand() { subcommand.setting(" SETTING ") } "
       "else { subcommand } }; subcommand })",
       "(\"Nested\", Some(matches)) => "
       "Some(Cmd::Nested(<Inner as ::argvane::Argvane>::from_clap(matches)))"},
      {"one-field tuple with a trailing comma and field attributes",
       "Nested(/// Inner things\n#[argvane(long)] a::Inner,)",
       ".subcommand({ " WITH_NAME("Nested") "let subcommand = { "
       "let subcommand = <a::Inner>::augment_clap(subcommand); "
       "if <a::Inner>::is_subcommand() { subcommand.setting(" SETTING ") } "
       "else { subcommand } }; subcommand })",
       "(\"Nested\", Some(matches)) => Some(Cmd::Nested("
       "<a::Inner as ::argvane::Argvane>::from_clap(matches)))"},
      {"raw identifier names the subcommand without r#", "r#type",
       ".subcommand({ " WITH_NAME("type") "let subcommand = subcommand; "
       "subcommand })",
       "(\"type\", Some(matches)) => Some(Cmd::r#type)"},
      {"name item on a variant", "#[argvane(name = \"go\")] Run",
       ".subcommand({ " WITH_NAME("go") "let subcommand = subcommand; "
       "subcommand })",
       "(\"go\", Some(matches)) => Some(Cmd::Run)"},
      {"rename_all on a variant also cases its fields",
       "#[argvane(rename_all = \"kebab\")] AddAll { dry_run: bool }",
       ".subcommand({ " WITH_NAME("add-all") "let subcommand = { "
       "let subcommand = subcommand.arg(::argvane::clap::Arg::with_name("
       "\"dry-run\").takes_value(false).multiple(false)); subcommand }; "
       "subcommand })",
       "(\"add-all\", Some(matches)) => "
       "Some(Cmd::AddAll { dry_run: matches.is_present(\"dry-run\") })"},
      {"variant calls follow the contents",
       "#[argvane(alias = \"q\")] Quit",
       ".subcommand({ " WITH_NAME("Quit") "let subcommand = subcommand; "
       "subcommand.alias(\"q\") })",
       "(\"Quit\", Some(matches)) => Some(Cmd::Quit)"},
  };
  for (const VariantCase& c : cases) expect_variant(c);
}

// Casing is inherited from the enum by a variant and from the variant by its fields. A variant's
// own `rename_all` replaces the enum's for itself and for its fields.
TEST(EnumOutput, EnumCasingIsTheDefaultOfEveryVariant) {
  Environment env;
  // Written in mixed case so that the casing becomes visible: the enum's kebab rule also applies
  // to the package name and gives `my-tool`.
  env.pkg_name = "MyTool";
  const tokens::TokenStream out =
      expand("#[argvane(rename_all = \"kebab\")] enum Cmd { "
             "AddAll { dry_run: bool }, "
             "#[argvane(rename_all = \"snake\")] QuitNow { LastWord: bool } }",
             env);
  EXPECT_TRUE(tokens_match(
      fn_body(out, "clap"),
      "let app = ::argvane::clap::App::new(\"my-tool\").setting(" SETTING
      "); Self::augment_clap(app)"));
  // `AddAll` and `dry_run` follow the enum and become `add-all` and `dry-run`; `QuitNow` and
  // `LastWord` follow the variant's snake rule and become `quit_now` and `last_word`.
  EXPECT_TRUE(tokens_match(
      fn_body(out, "augment_clap"),
      "app .subcommand({ " WITH_NAME("add-all") "let subcommand = { "
      "let subcommand = subcommand.arg(::argvane::clap::Arg::with_name("
      "\"dry-run\").takes_value(false).multiple(false)); subcommand }; "
      "subcommand }) "
      ".subcommand({ " WITH_NAME("quit_now") "let subcommand = { "
      "let subcommand = subcommand.arg(::argvane::clap::Arg::with_name("
      "\"last_word\").takes_value(false).multiple(false)); subcommand }; "
      "subcommand })"));
  // The match has to use the cased strings from the registration, while the paths and field names,
  // such as `Cmd::QuitNow { LastWord: ... }`, keep the spelling of the source.
  EXPECT_TRUE(tokens_match(
      fn_body(out, "from_subcommand"),
      "match sub { "
      "(\"add-all\", Some(matches)) => "
      "Some(Cmd::AddAll { dry_run: matches.is_present(\"dry-run\") }), "
      "(\"quit_now\", Some(matches)) => "
      "Some(Cmd::QuitNow { LastWord: matches.is_present(\"last_word\") }), "
      "_ => None }"));
}

// Version and author reach the application and each of its subcommands, whatever the shape of the
// variant.
TEST(EnumOutput, PackageDefaultsOnEveryVariant) {
  Environment env = demo_env();
  env.pkg_version = "1.2.0";
  // Cargo separates several authors with colons; the generated call joins them with a comma and a
  // blank, so this becomes `Ann, Bob`.
  env.pkg_authors = "Ann:Bob";
  const tokens::TokenStream out =
      expand("enum Cmd { Quit, Run(Args), #[argvane(about = \"x\")] Add {} }",
             env);
  // The package calls stand before the setting that an enum always adds to its application.
  EXPECT_TRUE(tokens_match(
      fn_body(out, "clap"),
      "let app = ::argvane::clap::App::new(\"demo\").version(\"1.2.0\")"
      ".author(\"Ann, Bob\").setting(" SETTING "); Self::augment_clap(app)"));
  // On a variant the defaults are chained to the final `subcommand`, after its contents have been
  // registered. The user's calls come last, so `Add` ends in
  // `.version(...).author(...).about("x")`.
  EXPECT_TRUE(tokens_match(
      fn_body(out, "augment_clap"),
      "app .subcommand({ " WITH_NAME("Quit") "let subcommand = subcommand; "
      "subcommand.version(\"1.2.0\").author(\"Ann, Bob\") }) "
      ".subcommand({ " WITH_NAME("Run") "let subcommand = { "
      "let subcommand = <Args>::augment_clap(subcommand); "
      "if <Args>::is_subcommand() { subcommand.setting(" SETTING ") } "
      "else { subcommand } }; "
      "subcommand.version(\"1.2.0\").author(\"Ann, Bob\") }) "
      ".subcommand({ " WITH_NAME("Add") "let subcommand = { subcommand }; "
      "subcommand.version(\"1.2.0\").author(\"Ann, Bob\").about(\"x\") })"));
}

// Unlike a `VariantCase`, a row holds the complete item, because some of the faults are on the
// enum itself.
struct StopCase {
  const char* what;
  const char* item;
  // Compared in full, including the variant's name in front of the tuple message.
  const char* message;
};

// The checks run from the outside in: the enum's attributes, then for one variant after the other
// its attributes, its shape and its fields. Expansion stops at the first fault, so reordering the
// checks changes which message the user sees.
TEST(EnumOutput, StopsInTheOrderOfTheChecks) {
  // Several rows contain two faults to show which is found first. In `A(u8, u8),
  // #[argvane(subcommand)] B` the tuple shape of `A` is reported and the attribute on `B` is not
  // reached; with the attribute on the enum itself, that one is reported before `A`.
  const StopCase cases[] = {
      {"two-field tuple", "enum E { Ok, Pair(u8, u8) }",
       "Pair: tuple enum are not supported"},
      {"empty tuple", "enum E { Empty() }",
       "Empty: tuple enum are not supported"},
      {"raw identifier is printed as written", "enum E { r#Pair(u8, u8) }",
       "r#Pair: tuple enum are not supported"},
      {"the first faulty variant decides",
       "enum E { A(u8, u8), #[argvane(subcommand)] B }",
       "A: tuple enum are not supported"},
      {"variant attribute before tuple shape",
       "enum E { #[argvane(flatten)] A(u8, u8) }",
       "flatten is only allowed on fields"},
      {"parse on a variant comes before subcommand",
       "enum E { #[argvane(parse(from_str), subcommand)] A }",
       "parse attribute is only allowed on fields"},
      {"enum attribute before any variant",
       "#[argvane(subcommand)] enum E { A(u8, u8) }",
       "subcommand is only allowed on fields"},
      {"a variant's fields are checked before the next variant",
       "enum E { A { #[argvane(subcommand)] a: X, "
       "#[argvane(subcommand)] b: Y }, B(u8, u8) }",
       "cannot have more than one nested subcommand"},
      {"field messages of a named variant",
       "enum E { A { #[argvane(default_value = \"1\")] a: Option<u8> } }",
       "default_value is meaningless for Option"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(stop_message(c.item), c.message);
  }
}

// Rust allows no parameter defaults on an impl, so `= u8` has to disappear. The bound `T: Clone`
// stays in the impl's parameter list, the type is written with the bare name as `Cmd<T>`, and the
// `where` clause is repeated on both impls.
TEST(EnumOutput, GenericsAreCarried) {
  const tokens::TokenStream out =
      expand("enum Cmd<T: Clone = u8> where T: Copy { A(T) }");
  EXPECT_TRUE(tokens_match(
      headers(out),
      "impl<T: Clone> ::argvane::Argvane for Cmd<T> where T: Copy {} "
      "#[allow(unused_variables, dead_code, unreachable_code)] "
      "#[doc(hidden)] impl<T: Clone> Cmd<T> where T: Copy {}"));
  // The type's arguments are needed here too, and the outer angle brackets make `<Cmd<T>>::` a
  // valid path.
  EXPECT_TRUE(tokens_match(
      fn_body(out, "from_clap"),
      "<Cmd<T>>::from_subcommand(matches.subcommand()).unwrap()"));
}

// Compiler messages point at a token's span, so identifiers copied from the input must keep
// theirs, while generated tokens carry `call_site`.
TEST(EnumOutput, UserTokensKeepTheirSpans) {
  // Has to differ from `call_site`, otherwise the two branches below could not tell copied tokens
  // from generated ones.
  const tokens::SpanId user = 5;
  const tokens::TokenStream out =
      expand("enum Cmd { Run(RunArgs), Quit }", demo_env(), user);
  // Holds pointers to trees inside `out`, so `out` must stay alive and unchanged while they are
  // used.
  std::vector<const tokens::TokenTree*> all;
  collect_trees(out, all);
  int user_tokens = 0;
  for (const tokens::TokenTree* t : all) {
    SCOPED_TRACE(t->text);
    // Only identifiers count as the user's. The subcommand names `"Run"` and `"Quit"` are string
    // literals in the output and therefore belong to the other branch.
    if (t->is_ident("Cmd") || t->is_ident("Run") || t->is_ident("RunArgs") ||
        t->is_ident("Quit")) {
      ++user_tokens;
      EXPECT_EQ(t->span, user);
    } else {
      EXPECT_EQ(t->span, tokens::call_site);
    }
  }
  // Cmd: two headers, from_clap, two arms; RunArgs: three times; the variant
  // identifiers once each, in their arms.
  EXPECT_EQ(user_tokens, 10);
}

}  // namespace
