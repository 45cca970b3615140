// Finished records of containers and fields: environment defaults, the
// placement rules with their messages, and the classification of types.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrs/attrs.h"
#include "expansion.h"
#include "support/stop_message.h"
#include "support/token_match.h"
#include "syntax/derive_input.h"
#include "syntax/literal_value.h"
#include "tokens/lexer.h"
#include "support/attrs_reads.h"

namespace argvane::attrs {
namespace {

using testing::tokens_match;

// Runs `f` and returns the message it stopped with. The cases compare the whole text, so a stop
// for a different reason fails them too.
template <typename F>
std::string stop_message(F&& f) {
  return testing::stop_message_of(std::forward<F>(f));
}

// Lexes and parses one whole item. Attributes or a field alone are not an item, so the two
// builders below wrap them in a small struct first.
syntax::DeriveInput item(std::string_view source) {
  return syntax::parse_derive_input(tokens::lex(source));
}

// Sets all four variables. The colon in the authors has to become a comma while the one in the
// description has to stay. The package name adds no method of its own to the lists expected below.
Environment full_env() {
  Environment env;
  env.pkg_name = "demo";
  env.pkg_version = "1.2.0";
  env.pkg_description = "A demo: tool";
  env.pkg_authors = "Ann:Bob";
  return env;
}

// The container record of `struct S;` written after `attributes`.
Attrs container(std::string_view attributes, const Environment& env = {}) {
  // A `///` line runs to its line break, so attributes ending in one need a final \n; otherwise
  // the doc comment would swallow ` struct S;`.
  const syntax::DeriveInput input = item(std::string(attributes) + " struct S;");
  // The parsed input is destroyed on return, so the record has to own whatever it keeps of the
  // attributes and the environment.
  return Attrs::from_struct(input.attrs, "my_app", CasingStyle::Verbatim, env);
}

// The record of the one field of `struct S { <field> }`.
Attrs field(std::string_view text, CasingStyle casing = CasingStyle::Kebab) {
  const syntax::DeriveInput input =
      item("struct S { " + std::string(text) + " }");
  // at(0) throws when the text gave no field, so a mistyped case fails instead of reading past the
  // end of the list.
  return Attrs::from_field(input.fields.fields.at(0), casing);
}

std::string field_stop(std::string_view text) {
  return stop_message([&] { field(text); });
}

// Runs with every variable set, so the expected messages also show that environment entries
// neither trigger nor hide a placement rule.
std::string container_stop(std::string_view attributes) {
  return stop_message([&] { container(attributes, full_env()); });
}

// ---- containers ----

TEST(FromStruct, WithoutEnvironmentDocOrAttributesHasNoMethods) {
  // A variable that is set but empty has to act like an unset one. The loop below runs the same
  // checks on both, so an empty text must not turn into an entry such as .version("").
  Environment empty;
  empty.pkg_version = "";
  empty.pkg_description = "";
  empty.pkg_authors = "";
  for (const Environment& env : {Environment{}, empty}) {
    Attrs a = container("", env);
    EXPECT_TRUE(testing::method_list(a).empty());
    EXPECT_EQ(testing::name_of(a), "my_app");
    EXPECT_EQ(a.cased_name(), "my_app");
    EXPECT_EQ(a.casing(), CasingStyle::Verbatim);
    EXPECT_TRUE(a.kind() == Kind::arg(Ty::Other));
    EXPECT_EQ(a.parser().kind, Parser::TryFromStr);
  }
}

// The list keeps the order in which entries are added: version, about and author from the
// environment, then the doc comment, then the attributes. The doc comment does not replace the
// description, so `about` appears twice.
TEST(FromStruct, EnvironmentDefaultsComeFirstInTheirOrder) {
  Attrs a = container("/// Doc line.\n#[argvane(long_version = \"x\")]", full_env());
  EXPECT_TRUE(tokens_match(a.methods(),
                           R"(.version("1.2.0").about("A demo: tool")
                              .author("Ann, Bob").about("Doc line.")
                              .long_version("x"))"));
}

TEST(FromStruct, EachPresentVariableAddsItsEntryAlone) {
  Environment version_only;
  version_only.pkg_version = "0.1";
  EXPECT_TRUE(tokens_match(container("", version_only).methods(), R"(.version("0.1"))"));
  Environment authors_only;
  authors_only.pkg_authors = "Solo";
  EXPECT_TRUE(tokens_match(container("", authors_only).methods(), R"(.author("Solo"))"));
}

// Each colon is replaced on its own, without splitting into names or dropping empty parts. "::"
// therefore becomes ", , " and a lone ":" becomes ", ".
TEST(FromStruct, AuthorsColonsBecomeCommas) {
  const struct {
    const char* authors;
    const char* text;
  } cases[] = {
      {"Ann:Bob:Cy", "Ann, Bob, Cy"},
      {"::", ", , "},
      {"Ann <ann@x.org>", "Ann <ann@x.org>"},
      {":", ", "},
  };
  for (const auto& c : cases) {
    Environment env;
    env.pkg_authors = c.authors;
    Attrs a = container("", env);
    // This has to be an ASSERT: with an empty list, the [0] reads below would be out of bounds.
    ASSERT_EQ(testing::method_list(a).size(), 1u) << c.authors;
    EXPECT_EQ(testing::method_list(a)[0].name, "author");
    EXPECT_EQ(syntax::str_value(testing::method_list(a)[0].args.at(0)), c.text);
  }
  // The replacement belongs to the authors alone; "1:2" as version and "a:b" as description keep
  // their colons.
  Environment env;
  env.pkg_version = "1:2";
  env.pkg_description = "a:b";
  EXPECT_TRUE(tokens_match(container("", env).methods(),
                           R"(.version("1:2").about("a:b"))"));
}

// An empty text removes the entries of that name gathered so far and adds none. Here about = ""
// drops both the description and the doc summary, and author = "" drops the author. long_about is
// a different name and stays, and the later about = "x" is added as usual.
TEST(FromStruct, EmptyAboutRemovesEnvironmentAndDocAbouts) {
  Attrs a = container(
      "/// Summary.\n///\n/// Details.\n#[argvane(about = \"\", author = \"\")]"
      "#[argvane(about = \"x\")]",
      full_env());
  EXPECT_TRUE(tokens_match(a.methods(),
                           R"(.version("1.2.0")
                              .long_about("Summary.\n\nDetails.")
                              .about("x"))"));
}

TEST(FromStruct, EnumVariantsGetTheSameEnvironmentEntries) {
  const syntax::DeriveInput input = item(
      "#[argvane(rename_all = \"snake\")] enum E { /// Runs.\n RunFast, Stop }");
  const Environment env = full_env();
  Attrs whole =
      Attrs::from_struct(input.attrs, "demo", CasingStyle::Verbatim, env);
  EXPECT_EQ(whole.casing(), CasingStyle::Snake);
  // The variant starts from the casing of the whole enum, not from Verbatim. That is how
  // rename_all = "snake" on the enum turns `RunFast` into `run_fast`.
  Attrs run = Attrs::from_struct(input.variants.at(0).attrs,
                                 input.variants[0].ident.text, whole.casing(), env);
  EXPECT_EQ(run.cased_name(), "run_fast");
  EXPECT_TRUE(tokens_match(run.methods(),
                           R"(.version("1.2.0").about("A demo: tool")
                              .author("Ann, Bob").about("Runs."))"));
  // `Stop` has no doc comment, so only environment entries remain. The `Runs.` text of its
  // neighbour must not carry over.
  Attrs stop = Attrs::from_struct(input.variants.at(1).attrs,
                                  input.variants[1].ident.text, whole.casing(), env);
  EXPECT_TRUE(tokens_match(stop.methods(),
                           R"(.version("1.2.0").about("A demo: tool")
                              .author("Ann, Bob"))"));
}

// The parse check comes before those for subcommand and flatten, so an item that breaks two rules
// reports parse. It looks at whether the attribute was written, as even try_from_str, the parser a
// container has by default, is refused. Combining subcommand with flatten gets its own message, in
// either order.
TEST(FromStruct, FieldOnlyItemsStopInTheirOrder) {
  const struct {
    const char* attributes;
    const char* message;
  } cases[] = {
      {"#[argvane(parse(try_from_str))]", "parse attribute is only allowed on fields"},
      {"#[argvane(parse(from_os_str = \"p\"))]", "parse attribute is only allowed on fields"},
      {"#[argvane(subcommand, parse(from_str))]",
       "parse attribute is only allowed on fields"},
      {"#[argvane(flatten)] #[argvane(parse(from_str))]",
       "parse attribute is only allowed on fields"},
      {"#[argvane(subcommand)]", "subcommand is only allowed on fields"},
      {"#[argvane(flatten)]", "flatten is only allowed on fields"},
      {"#[argvane(subcommand, flatten)]", "subcommands cannot be flattened"},
      {"#[argvane(flatten, subcommand)]", "subcommands cannot be flattened"},
      // Interpreter messages come before the placement checks.
      {"#[argvane(subcommand, bogus)]", "unsupported option: bogus"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(container_stop(c.attributes), c.message) << c.attributes;
}

// ---- fields ----

TEST(FromField, NamesTheRecordAfterTheIdentifier) {
  // name_of gives the identifier as written and cased_name the converted form, which a bare `long`
  // takes as its value. On a field the doc comment becomes `help`, where a container gets `about`.
  Attrs a = field("/// The count.\n#[argvane(long)] max_count: u32");
  EXPECT_EQ(testing::name_of(a), "max_count");
  EXPECT_EQ(a.cased_name(), "max-count");
  EXPECT_TRUE(a.kind() == Kind::arg(Ty::Other));
  EXPECT_TRUE(tokens_match(a.methods(), R"(.help("The count.").long("max-count"))"));

  // The r# prefix is no part of the name, so casing starts from `type` and gives TYPE.
  Attrs raw = field("#[argvane(long)] r#type: String", CasingStyle::ScreamingSnake);
  EXPECT_EQ(testing::name_of(raw), "type");
  EXPECT_TRUE(tokens_match(raw.methods(), R"(.long("TYPE"))"));
}

TEST(FromField, FieldsReadNoEnvironmentAndGiveTheSameRecordTwice) {
  const syntax::DeriveInput input =
      item("struct S { /// A.\n///\n/// B.\n#[argvane(short)] a: Option<u8> }");
  // Both records are read from the same parsed field, so reading must leave its attributes
  // unchanged. A doc comment with a blank line gives long_help with the whole text, then help with
  // the first paragraph less its final period: "A." becomes "A". A single paragraph, like `The
  // count.` above, keeps its period.
  Attrs first = Attrs::from_field(input.fields.fields[0], CasingStyle::Camel);
  Attrs second = Attrs::from_field(input.fields.fields[0], CasingStyle::Camel);
  EXPECT_TRUE(tokens_match(first.methods(),
                           R"(.long_help("A.\n\nB.").help("A").short("a"))"));
  EXPECT_TRUE(tokens_match(second.methods(),
                           R"(.long_help("A.\n\nB.").help("A").short("a"))"));
  EXPECT_TRUE(first.kind() == Kind::arg(Ty::Option));
  EXPECT_TRUE(second.kind() == first.kind());
}

// flatten ignores the shape of the type, so even Option<Option<C>> passes, while subcommand
// records it. The items name and rename_all add no methods, which is why a subcommand may carry
// them. Option<Option<T>> as an argument needs a short or long. With parse(from_str) a bool counts
// as Other, so default_value and required are accepted on it.
TEST(FromField, KindsAndTypeShapes) {
  const struct {
    const char* field;
    Kind kind;
  } cases[] = {
      {"#[argvane(flatten)] common: Common", Kind::flatten_struct()},
      {"#[argvane(flatten)] common: Option<Option<C>>", Kind::flatten_struct()},
      {"#[argvane(subcommand)] cmd: Cmd", Kind::subcommand(Ty::Other)},
      {"#[argvane(subcommand)] cmd: Option<Cmd>", Kind::subcommand(Ty::Option)},
      {"#[argvane(subcommand)] cmd: Vec<Cmd>", Kind::subcommand(Ty::Vec)},
      {"#[argvane(subcommand)] cmd: bool", Kind::subcommand(Ty::Bool)},
      {"/// Only help.\n#[argvane(subcommand, name = \"x\", rename_all = \"snake\")] "
       "cmd: Cmd",
       Kind::subcommand(Ty::Other)},
      {"flag: bool", Kind::arg(Ty::Bool)},
      {"values: Vec<u8>", Kind::arg(Ty::Vec)},
      {"#[argvane(default_value = \"1\")] values: Vec<u8>", Kind::arg(Ty::Vec)},
      {"#[argvane(required = true)] value: u8", Kind::arg(Ty::Other)},
      {"value: Option<u8>", Kind::arg(Ty::Option)},
      {"#[argvane(short)] level: Option<Option<u8>>", Kind::arg(Ty::OptionOption)},
      {"#[argvane(long = \"level\")] level: Option<Option<u8>>",
       Kind::arg(Ty::OptionOption)},
      // A custom parser makes every shape but Vec and Option plain.
      {"#[argvane(parse(from_str), default_value = \"x\", required = true)] b: bool",
       Kind::arg(Ty::Other)},
      {"#[argvane(parse(from_str))] level: Option<Option<u8>>", Kind::arg(Ty::Other)},
      {"#[argvane(parse(from_str))] v: Vec<u8>", Kind::arg(Ty::Vec)},
      {"#[argvane(parse(from_str))] v: Option<u8>", Kind::arg(Ty::Option)},
      {"#[argvane(parse(from_occurrences))] verbose: u8", Kind::arg(Ty::Other)},
      {"#[argvane(parse(from_occurrences))] verbose: bool", Kind::arg(Ty::Other)},
  };
  for (const auto& c : cases) {
    Attrs a = field(c.field);
    EXPECT_TRUE(a.kind() == c.kind) << c.field;
  }
}

// Several cases break two rules to pin down which one is reported. For flatten and subcommand,
// parse comes before methods; for subcommand, methods come before the Option<Option<T>> shape. For
// bool and Option, default_value comes before required, whichever was written first. Changing the
// order of the checks changes these messages.
TEST(FromField, RuleViolationsStopWithTheirMessages) {
  const struct {
    const char* field;
    const char* message;
  } cases[] = {
      {"#[argvane(flatten, parse(from_str))] c: C",
       "parse attribute is not allowed for flattened entry"},
      {"/// Doc.\n#[argvane(flatten, parse(from_str))] c: C",
       "parse attribute is not allowed for flattened entry"},
      {"/// Doc.\n#[argvane(flatten)] c: C",
       "methods and doc comments are not allowed for flattened entry"},
      {"#[argvane(flatten, long)] c: C",
       "methods and doc comments are not allowed for flattened entry"},
      {"#[argvane(subcommand, parse(from_str))] c: Option<Option<C>>",
       "parse attribute is not allowed for subcommand"},
      {"/// A.\n///\n/// B.\n#[argvane(subcommand)] c: C",
       "methods in attributes is not allowed for subcommand"},
      {"#[argvane(subcommand, long)] c: Option<Option<C>>",
       "methods in attributes is not allowed for subcommand"},
      {"#[argvane(subcommand, short)] c: C",
       "methods in attributes is not allowed for subcommand"},
      {"#[argvane(subcommand, help = \"h\", about = \"a\")] c: C",
       "methods in attributes is not allowed for subcommand"},
      {"#[argvane(subcommand)] c: Option<Option<C>>",
       "Option<Option<T>> type is not allowed for subcommand"},
      {"#[argvane(default_value = \"x\")] b: bool",
       "default_value is meaningless for bool"},
      {"#[argvane(required = true)] b: bool", "required is meaningless for bool"},
      {"#[argvane(required = true, default_value = \"x\")] b: bool",
       "default_value is meaningless for bool"},
      {"#[argvane(default_value = \"1\")] o: Option<u8>",
       "default_value is meaningless for Option"},
      {"#[argvane(parse(from_str), default_value = \"1\")] o: Option<u8>",
       "default_value is meaningless for Option"},
      {"#[argvane(required = \"x\")] o: std::option::Option<u8>",
       "required is meaningless for Option"},
      {"#[argvane(required = true, default_value = \"1\")] o: Option<u8>",
       "default_value is meaningless for Option"},
      {"level: Option<Option<u8>>",
       "Option<Option<T>> type is meaningless for positional argument"},
      {"#[argvane(long_help = \"x\", short_alias = \"y\")] level: Option<Option<u8>>",
       "Option<Option<T>> type is meaningless for positional argument"},
      {"#[argvane(parse(from_occurrences))] o: Option<u8>",
       "parse(from_occurrences) is not allowed for Option or Vec fields"},
      {"#[argvane(parse(from_occurrences = \"count\"))] v: Vec<u8>",
       "parse(from_occurrences) is not allowed for Option or Vec fields"},
      // The rules of the shape run before the occurrence check.
      {"#[argvane(parse(from_occurrences), required = true)] o: Option<u8>",
       "required is meaningless for Option"},
      // Filling the record fails first.
      {"#[argvane(flatten, subcommand)] c: C", "subcommands cannot be flattened"},
      {"#[argvane(subcommand, flatten)] c: C", "subcommands cannot be flattened"},
      {"#[argvane(bogus)] b: bool", "unsupported option: bogus"},
  };
  for (const auto& c : cases) EXPECT_EQ(field_stop(c.field), c.message) << c.field;
}

// A one-paragraph doc comment only adds `help`, so it is allowed on a subcommand. A second
// paragraph would add long_help and stop, as the case with `A.` and `B.` above shows.
TEST(FromField, SubcommandsAcceptHelpEntriesOnly) {
  Attrs a = field("/// Commands.\n#[argvane(subcommand, help = \"more\")] cmd: Cmd");
  EXPECT_TRUE(tokens_match(a.methods(), R"(.help("Commands.").help("more"))"));
}

// ---- type classification ----

TEST(TyFromField, ClassifiesByTheLastSegment) {
  const struct {
    const char* type;
    Ty ty;
  } cases[] = {
      {"bool", Ty::Bool},
      {"std::primitive::bool", Ty::Bool},
      {"::core::bool", Ty::Bool},
      {"Vec<u8>", Ty::Vec},
      {"Vec", Ty::Vec},
      {"std::vec::Vec<u8>", Ty::Vec},
      {"Vec<u8, A>", Ty::Vec},
      {"Option<u8>", Ty::Option},
      {"Option", Ty::Option},
      {"Option<Vec<u8>>", Ty::Option},
      {"std::option::Option<u8>", Ty::Option},
      {"Option<&Option<u8>>", Ty::Option},
      {"Option<Option<u8>>", Ty::OptionOption},
      {"std::option::Option<std::option::Option<u8>>", Ty::OptionOption},
      {"Option<Option<Option<u8>>>", Ty::Option},
      {"Option<Option<Option<Option<u8>>>>", Ty::OptionOption},
      {"Option<Option>", Ty::OptionOption},
      {"<T as Tr>::Option<Option<u8>>", Ty::OptionOption},
      {"Bool", Ty::Other},
      {"&bool", Ty::Other},
      {"(bool)", Ty::Other},
      {"Box<Option<u8>>", Ty::Other},
      {"[u8; 2]", Ty::Other},
      {"option::Option<u8>::Item", Ty::Other},
      {"String", Ty::Other},
      {"r#bool", Ty::Other},
  };
  for (const auto& c : cases) {
    // Classifies the bare type, with no record and no parser involved. OptionOption is a valid
    // answer here, although from_field may later refuse it or turn it into Other.
    const syntax::Type t = syntax::parse_type(tokens::lex(c.type));
    EXPECT_EQ(Attrs::ty_from_field(t), c.ty) << c.type;
  }
}

}  // namespace
}  // namespace argvane::attrs
