// Registration of named fields, where no compiled program can show it: the
// type a subcommand field names, and the place of its statements. (What
// the registered arguments do is checked against clap by
// runtime/tests/registration.rs and runtime/tests/fields.rs.)
#include <gtest/gtest.h>

#include "support/lib_expand.h"
#include "support/token_match.h"

namespace {

using argvane::testing::expand;
using argvane::testing::fn_body;
using argvane::testing::tokens_match;

// The subcommand's statements come after those of every argument, whatever
// the order of declaration; its doc comment leaves no trace; a `Vec` (or
// any type not shaped `Option`) is a required subcommand of the whole type.
// A counting argument takes no value and gets no validator.
TEST(Augmentation, TheSubcommandComesLastAndNamesItsWholeType) {
  const char* const item =
      "struct Opt { /// Run it\n#[argvane(subcommand)] cmd: Vec<Cmd>, "
      "#[argvane(short, parse(from_occurrences), default_value = \"3\")] count: u64 }";
  EXPECT_TRUE(tokens_match(
      fn_body(expand(item), "augment_clap"),
      "{ let app = app.arg(::argvane::clap::Arg::with_name(\"count\")"
      ".takes_value(false).multiple(true).short(\"count\").default_value(\"3\")); "
      "let app = <Vec<Cmd>>::augment_clap(app); "
      "let app = app.setting(::argvane::clap::AppSettings::SubcommandRequiredElseHelp); "
      "app }"));
}

// An `Option`-shaped subcommand is optional: its single type argument,
// printed whole, or the whole type when it has none.
TEST(Augmentation, AnOptionalSubcommandNamesTheTypeInsideTheOption) {
  EXPECT_TRUE(tokens_match(
      fn_body(expand("struct Opt { #[argvane(subcommand)] cmd: Option<crate::cli::Cmd> }"),
              "augment_clap"),
      "{ let app = <crate::cli::Cmd>::augment_clap(app); app }"));
  EXPECT_TRUE(tokens_match(
      fn_body(expand("struct Opt { #[argvane(subcommand)] cmd: Option }"), "augment_clap"),
      "{ let app = <Option>::augment_clap(app); app }"));
}

}  // namespace
