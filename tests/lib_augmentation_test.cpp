// Registration of named fields: the block of `augment_clap`.
#include <string>

#include <gtest/gtest.h>

#include "support/lib_expand.h"
#include "support/token_match.h"

namespace {

using argvane::testing::expand;
using argvane::testing::fn_body;
using argvane::testing::tokens_match;

// One table row: `fields` is pasted between the struct's braces and may hold attributes and doc
// comments, and `block` is the expected function body, braces included. `what` names the row in a
// failure.
struct Case {
  const char* what;
  const char* fields;
  const char* block;
};

// The block of `augment_clap` of `struct Opt { <fields> }`.
::testing::AssertionResult block_of(const Case& c) {
  // The fields `port: Option<u32>` give the item `struct Opt { port: Option<u32> }`. A doc comment
  // in a row needs its own line break, or it would swallow the rest of the item.
  const std::string item = std::string("struct Opt { ") + c.fields + " }";
  return tokens_match(fn_body(expand(item), "augment_clap"), c.block);
}

// These macros are string literals, so that the compiler joins them with the literals beside them
// into one expected text.
#define SETTING "::argvane::clap::AppSettings::SubcommandRequiredElseHelp"
// Stops before the argument's name and leaves `app.arg(` open. A row goes on with `(\"name\")` and
// its calls, and has to close with `);` itself.
#define ARG "let app = app.arg(::argvane::clap::Arg::with_name"
// Every argument whose values are read as text refuses one that is not
// UTF-8; the os string parsers take any value.
#define UTF8_CHECK ".validator_os(::argvane::__validate_utf8)"
// `T` must be a string literal too: `FROM_STR_VALIDATOR("u32")` puts `|_: u32| ()` into the
// closure. The UTF-8 check is part of the macro, so rows that use it must not add it again.
#define FROM_STR_VALIDATOR(T)                                         \
  ".validator(|s| { ::std::str::FromStr::from_str(&s).map(|_: " T \
  "| ()).map_err(|e| (&e).to_string()) })" UTF8_CHECK

TEST(Augmentation, SubcommandFields) {
  // A plain type is a required subcommand and adds the setting. `Option<Cmd>` drops the setting
  // and calls the inner type. A bare `Option` counts as optional as well, but has no inner type to
  // call, so the type itself is named. The type stands in angle brackets, which makes the call
  // valid Rust for a generic type such as `<Vec<Cmd>>` too.
  const Case cases[] = {
      {"no fields", "", "{ app }"},
      {"required subcommand", "#[argvane(subcommand)] cmd: Cmd",
       "{ let app = <Cmd>::augment_clap(app); "
       "let app = app.setting(" SETTING "); app }"},
      {"optional subcommand", "#[argvane(subcommand)] cmd: Option<Cmd>",
       "{ let app = <Cmd>::augment_clap(app); app }"},
      {"Option without an argument names the whole type",
       "#[argvane(subcommand)] cmd: Option",
       "{ let app = <Option>::augment_clap(app); app }"},
      {"Vec is a required subcommand of the whole type",
       "#[argvane(subcommand)] cmd: Vec<Cmd>",
       "{ let app = <Vec<Cmd>>::augment_clap(app); "
       "let app = app.setting(" SETTING "); app }"},
      {"a path of several segments is printed whole",
       "#[argvane(subcommand)] cmd: Option<crate::cli::Cmd>",
       "{ let app = <crate::cli::Cmd>::augment_clap(app); app }"},
      {"a doc comment on a subcommand field leaves no trace",
       "/// Run it\n#[argvane(subcommand)] cmd: Cmd",
       "{ let app = <Cmd>::augment_clap(app); "
       "let app = app.setting(" SETTING "); app }"},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure; as the check below is an EXPECT, the remaining rows still
    // run.
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(block_of(c));
  }
}

TEST(Augmentation, StatementOrder) {
  // Each statement binds `app` anew from the one before, so their order is the order in which the
  // app is built. In the second row `cmd` is declared before `b` but is registered after it, while
  // the flattened `Common` keeps its place between `a` and `b`. Whether `Common` is a subcommand
  // is not known during expansion, so the generated code asks `is_subcommand()` when it runs.
  const Case cases[] = {
      {"a subcommand declared first still comes last",
       "#[argvane(subcommand)] cmd: Cmd, #[argvane(long)] verbose: bool",
       "{ " ARG "(\"verbose\").takes_value(false).multiple(false)"
       ".long(\"verbose\")); "
       "let app = <Cmd>::augment_clap(app); "
       "let app = app.setting(" SETTING "); app }"},
      {"flatten statements stand in declaration position",
       "#[argvane(short)] a: bool, #[argvane(flatten)] common: Common, "
       "#[argvane(subcommand)] cmd: Option<Cmd>, b: bool",
       "{ " ARG "(\"a\").takes_value(false).multiple(false).short(\"a\")); "
       "let app = <Common>::augment_clap(app); "
       "let app = if <Common>::is_subcommand() { app.setting(" SETTING
       ") } else { app }; " ARG "(\"b\").takes_value(false).multiple(false)); "
       "let app = <Cmd>::augment_clap(app); app }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(block_of(c));
  }
}

TEST(Augmentation, ArgumentsByShapeAndParser) {
  // The generated calls keep one order: `takes_value` and `multiple`, then `required` or the value
  // limits, then validators, and last the calls from the user's attributes. A parse item takes
  // away the special treatment of `bool` and `Option<Option<T>>`, which become required values
  // checked as the whole type; `Option<T>` and `Vec<T>` keep theirs. The parser decides the
  // checks: `from_str` cannot fail and needs only UTF-8, `try_from_str` adds the function's own
  // check, `try_from_os_str` has its check on the os string alone, and `from_os_str` has none.
  const Case cases[] = {
      {"bool flag", "#[argvane(long)] verbose: bool",
       "{ " ARG "(\"verbose\").takes_value(false).multiple(false)"
       ".long(\"verbose\")); app }"},
      {"plain value is required",
       "name: String",
       "{ " ARG "(\"name\").takes_value(true).multiple(false).required(true)"
       FROM_STR_VALIDATOR("String") "); app }"},
      {"default_value makes it optional and follows the validator",
       "#[argvane(default_value = \"x\")] name: String",
       "{ " ARG "(\"name\").takes_value(true).multiple(false).required(false)"
       FROM_STR_VALIDATOR("String") ".default_value(\"x\")); app }"},
      {"Option checks the inner type and is never required",
       "port: Option<u32>",
       "{ " ARG "(\"port\").takes_value(true).multiple(false)"
       FROM_STR_VALIDATOR("u32") "); app }"},
      {"Option of Option checks the innermost type",
       "#[argvane(long)] level: Option<Option<u32>>",
       "{ " ARG "(\"level\").takes_value(true).multiple(false).min_values(0)"
       ".max_values(1)" FROM_STR_VALIDATOR("u32") ".long(\"level\")); app }"},
      {"Vec with the default parser", "files: Vec<String>",
       "{ " ARG "(\"files\").takes_value(true).multiple(true)"
       FROM_STR_VALIDATOR("String") "); app }"},
      {"Vec with from_str only checks that values are UTF-8",
       "#[argvane(parse(from_str))] files: Vec<String>",
       "{ " ARG "(\"files\").takes_value(true).multiple(true)" UTF8_CHECK
       "); app }"},
      {"Option with from_str and a function only checks UTF-8",
       "#[argvane(parse(from_str = \"my::conv\"))] name: Option<Name>",
       "{ " ARG "(\"name\").takes_value(true).multiple(false)" UTF8_CHECK
       "); app }"},
      {"Vec with from_os_str and a function has no validator",
       "#[argvane(parse(from_os_str = \"my::conv\"))] files: Vec<PathBuf>",
       "{ " ARG "(\"files\").takes_value(true).multiple(true)); app }"},
      {"Vec with try_from_str validates with the given function",
       "#[argvane(parse(try_from_str = \"my::check\"))] files: Vec<String>",
       "{ " ARG "(\"files\").takes_value(true).multiple(true)"
       ".validator(|s| { my::check(&s).map(|_: String| ())"
       ".map_err(|e| (&e).to_string()) })" UTF8_CHECK "); app }"},
      {"Vec with try_from_os_str validates the os string",
       "#[argvane(parse(try_from_os_str = \"my::check_os\"))] "
       "files: Vec<String>",
       "{ " ARG "(\"files\").takes_value(true).multiple(true)"
       ".validator_os(|s| my::check_os(&s).map(|_: String| ()))); app }"},
      {"occurrences count without any call of the system's but two",
       "#[argvane(parse(from_occurrences), default_value = \"3\")] count: u64",
       "{ " ARG "(\"count\").takes_value(false).multiple(true)"
       ".default_value(\"3\")); app }"},
      {"bool with a parse item is a value argument",
       "#[argvane(parse(try_from_str = \"yes_no\"))] force: bool",
       "{ " ARG "(\"force\").takes_value(true).multiple(false).required(true)"
       ".validator(|s| { yes_no(&s).map(|_: bool| ())"
       ".map_err(|e| (&e).to_string()) })" UTF8_CHECK "); app }"},
      {"Option of Option with a parse item checks the whole type",
       "#[argvane(parse(try_from_os_str = \"p\"))] x: Option<Option<u8>>",
       "{ " ARG "(\"x\").takes_value(true).multiple(false).required(true)"
       ".validator_os(|s| p(&s).map(|_: Option<Option<u8>>| ()))); app }"},
      {"user calls come after the system's, also when they repeat them",
       "#[argvane(multiple = false, required = true)] name: String",
       "{ " ARG "(\"name\").takes_value(true).multiple(false).required(true)"
       FROM_STR_VALIDATOR("String") ".multiple(false).required(true)); app }"},
      {"the name item renames the argument",
       "#[argvane(name = \"out\")] output: String",
       "{ " ARG "(\"out\").takes_value(true).multiple(false).required(true)"
       FROM_STR_VALIDATOR("String") "); app }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(block_of(c));
  }
}

TEST(Augmentation, ContainerCasingIsTheDefaultOfTheFields) {
  // The first field has no casing of its own and takes the container's, so `dry_run` becomes
  // `dry-run`. The second overrides it, and `max_depth` becomes `MAX_DEPTH`. Neither field has a
  // `long` or `short` item, so the casing shows in the argument's name alone.
  EXPECT_TRUE(tokens_match(
      fn_body(expand("#[argvane(rename_all = \"kebab\")] struct Opt { "
                     "dry_run: bool, #[argvane(rename_all = \"screaming_snake\")]"
                     " max_depth: bool }"),
              "augment_clap"),
      "{ " ARG "(\"dry-run\").takes_value(false).multiple(false)); "
      ARG "(\"MAX_DEPTH\").takes_value(false).multiple(false)); app }"));
}

}  // namespace
