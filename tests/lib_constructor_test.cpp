// Value construction for named fields: the struct literal of `from_clap`.
#include <string>

#include <gtest/gtest.h>

#include "support/lib_expand.h"
#include "support/token_match.h"

namespace {

using argvane::testing::expand;
using argvane::testing::fn_body;
using argvane::testing::tokens_match;

// Checks the struct literal that the generated `from_clap` returns, field by field. `literal_of`
// builds the item, expands it and compares the function body with the expected tokens; the tables
// feed it rows that vary the type, the parser and the attributes. The argument name inside each
// lookup has to be the one under which the argument is registered, or a value given on the command
// line would not be found.
struct Case {
  const char* what;
  // Only the inside of the braces; attributes of the struct itself go through the `container`
  // parameter of `literal_of`.
  const char* fields;
  const char* literal;  // the body of `from_clap`
};

::testing::AssertionResult literal_of(const char* fields,
                                      const char* expected,
                                      const char* container = "") {
  // The blank keeps a container attribute apart from `struct`; surplus white space produces no
  // tokens and does not affect the comparison.
  const std::string item =
      std::string(container) + " struct Opt { " + fields + " }";
  return tokens_match(fn_body(expand(item), "from_clap"), expected);
}

// One field for each way of reading a value. For `level`, an absent option gives `None`, an option
// without a value `Some(None)`, and the value 5 `Some(Some(5))`, which is why presence is tested
// before the value is read. The closure around `count` casts to whatever integer type the field
// has, and an absent `path` becomes an empty vector.
TEST(Constructor, EightFieldsInDeclarationOrder) {
  EXPECT_TRUE(literal_of(
      "#[argvane(short = \"v\")] verbose: bool, "
      "name: String, "
      "#[argvane(parse(from_os_str))] input: Option<PathBuf>, "
      "#[argvane(long = \"level\")] level: Option<Option<u32>>, "
      "path: Vec<String>, "
      "#[argvane(parse(from_occurrences))] count: u64, "
      "#[argvane(flatten)] args: S, "
      "#[argvane(subcommand)] command: Option<T>",
      "Opt { "
      "verbose: matches.is_present(\"verbose\"), "
      "name: matches.value_of(\"name\").map(|s| "
      "::std::str::FromStr::from_str(s).unwrap()).unwrap(), "
      "input: matches.value_of_os(\"input\").map(::std::convert::From::from), "
      "level: if matches.is_present(\"level\") { "
      "Some(matches.value_of(\"level\").map(|s| "
      "::std::str::FromStr::from_str(s).unwrap())) } else { None }, "
      "path: matches.values_of(\"path\").map(|v| v.map(|s| "
      "::std::str::FromStr::from_str(s).unwrap()).collect())"
      ".unwrap_or_else(Vec::new), "
      "count: { |v| v as _ }(matches.occurrences_of(\"count\")), "
      "args: ::argvane::Argvane::from_clap(matches), "
      "command: <T>::from_subcommand(matches.subcommand()) "
      "}"));
}

// None, one and three fields show that commas stand between the entries and none follows the last.
TEST(Constructor, FieldCounts) {
  EXPECT_TRUE(literal_of("", "Opt { }"));
  EXPECT_TRUE(literal_of("a: bool", "Opt { a: matches.is_present(\"a\") }"));
  EXPECT_TRUE(literal_of("a: bool, b: bool, c: bool",
                         "Opt { a: matches.is_present(\"a\"), "
                         "b: matches.is_present(\"b\"), "
                         "c: matches.is_present(\"c\") }"));
}

// Two choices combine here. The parser picks `value_of` or `value_of_os` and passes the function
// directly, or for the `try_` forms wraps it in a closure that unwraps its result. The shape
// decides what follows: a plain field unwraps the missing case, `Option` keeps it, and `Vec` maps
// over `values_of` and collects.
TEST(Constructor, ArgumentsByShapeAndParser) {
  // As an example, `try_from_os_str = "f"` on `x: u8` reads `value_of_os("x")`, maps with `|s|
  // f(s).unwrap()` and unwraps once more. The inner `unwrap` is for a failed conversion, the outer
  // one for a missing value.
  const Case cases[] = {
      {"bool with other methods is still a presence test",
       "#[argvane(long, help = \"x\")] f: bool",
       "Opt { f: matches.is_present(\"f\") }"},
      {"bool with a parse item takes the plain form",
       "#[argvane(parse(from_str = \"yes\"))] f: bool",
       "Opt { f: matches.value_of(\"f\").map(yes).unwrap() }"},
      {"Option of Option with a parse item takes the plain form",
       "#[argvane(parse(try_from_str = \"p\"))] f: Option<Option<u8>>",
       "Opt { f: matches.value_of(\"f\").map(|s| p(s).unwrap()).unwrap() }"},
      {"Option from_str", "#[argvane(parse(from_str = \"f\"))] o: Option<u8>",
       "Opt { o: matches.value_of(\"o\").map(f) }"},
      {"Option try_from_str",
       "#[argvane(parse(try_from_str = \"f\"))] o: Option<u8>",
       "Opt { o: matches.value_of(\"o\").map(|s| f(s).unwrap()) }"},
      {"Option from_os_str",
       "#[argvane(parse(from_os_str = \"f\"))] o: Option<u8>",
       "Opt { o: matches.value_of_os(\"o\").map(f) }"},
      {"Option try_from_os_str",
       "#[argvane(parse(try_from_os_str = \"f\"))] o: Option<u8>",
       "Opt { o: matches.value_of_os(\"o\").map(|s| f(s).unwrap()) }"},
      {"Vec from_str", "#[argvane(parse(from_str = \"f\"))] v: Vec<u8>",
       "Opt { v: matches.values_of(\"v\").map(|v| v.map(f).collect())"
       ".unwrap_or_else(Vec::new) }"},
      {"Vec try_from_str",
       "#[argvane(parse(try_from_str = \"f\"))] v: Vec<u8>",
       "Opt { v: matches.values_of(\"v\").map(|v| v.map(|s| f(s).unwrap())"
       ".collect()).unwrap_or_else(Vec::new) }"},
      {"Vec from_os_str", "#[argvane(parse(from_os_str = \"f\"))] v: Vec<u8>",
       "Opt { v: matches.values_of_os(\"v\").map(|v| v.map(f).collect())"
       ".unwrap_or_else(Vec::new) }"},
      {"Vec try_from_os_str",
       "#[argvane(parse(try_from_os_str = \"f\"))] v: Vec<u8>",
       "Opt { v: matches.values_of_os(\"v\").map(|v| v.map(|s| f(s)"
       ".unwrap()).collect()).unwrap_or_else(Vec::new) }"},
      {"plain from_str", "#[argvane(parse(from_str = \"f\"))] x: u8",
       "Opt { x: matches.value_of(\"x\").map(f).unwrap() }"},
      {"plain try_from_str default",
       "x: u8",
       "Opt { x: matches.value_of(\"x\").map(|s| "
       "::std::str::FromStr::from_str(s).unwrap()).unwrap() }"},
      {"plain from_os_str", "#[argvane(parse(from_os_str = \"f\"))] x: u8",
       "Opt { x: matches.value_of_os(\"x\").map(f).unwrap() }"},
      {"plain try_from_os_str",
       "#[argvane(parse(try_from_os_str = \"f\"))] x: u8",
       "Opt { x: matches.value_of_os(\"x\").map(|s| f(s).unwrap()).unwrap() }"},
      {"occurrences with a function",
       "#[argvane(parse(from_occurrences = \"to_level\"))] n: Level",
       "Opt { n: to_level(matches.occurrences_of(\"n\")) }"},
      {"the name item changes the literal, not the field",
       "#[argvane(name = \"out\")] output: String",
       "Opt { output: matches.value_of(\"out\").map(|s| "
       "::std::str::FromStr::from_str(s).unwrap()).unwrap() }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The default container is used, so argument names in these rows change only through a `name`
    // item.
    EXPECT_TRUE(literal_of(c.fields, c.literal));
  }
}

// The attribute takes precedence over the type's shape: a `bool` marked as subcommand is not read
// as a flag, and a flattened `Option<Vec<u8>>` is not read as a list. Flattening leaves the type
// to be inferred from the field, so the type is not named in the literal.
TEST(Constructor, SubcommandAndFlattenedFields) {
  // Types stand in angle brackets because Rust accepts `<Vec<S>>::from_subcommand` in an
  // expression, but not `Vec<S>::from_subcommand`.
  const Case cases[] = {
      {"required subcommand unwraps", "#[argvane(subcommand)] c: S",
       "Opt { c: <S>::from_subcommand(matches.subcommand()).unwrap() }"},
      {"optional subcommand", "#[argvane(subcommand)] c: Option<S>",
       "Opt { c: <S>::from_subcommand(matches.subcommand()) }"},
      {"Option without an argument", "#[argvane(subcommand)] c: Option",
       "Opt { c: <Option>::from_subcommand(matches.subcommand()) }"},
      {"Vec subcommand names the whole type",
       "#[argvane(subcommand)] c: Vec<S>",
       "Opt { c: <Vec<S>>::from_subcommand(matches.subcommand()).unwrap() }"},
      {"bool subcommand", "#[argvane(subcommand)] c: bool",
       "Opt { c: <bool>::from_subcommand(matches.subcommand()).unwrap() }"},
      {"path of several segments",
       "#[argvane(subcommand)] c: crate::cli::S",
       "Opt { c: <crate::cli::S>::from_subcommand(matches.subcommand())"
       ".unwrap() }"},
      {"flattened field whatever its type",
       "#[argvane(flatten)] f: Option<Vec<u8>>",
       "Opt { f: ::argvane::Argvane::from_clap(matches) }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(literal_of(c.fields, c.literal));
  }
}

// Casing applies to the string only. The field must remain `dry_run`, as `dry-run` is no Rust
// identifier.
TEST(Constructor, ContainerCasingNamesTheArgument) {
  EXPECT_TRUE(literal_of("dry_run: bool",
                         "Opt { dry_run: matches.is_present(\"dry-run\") }",
                         "#[argvane(rename_all = \"kebab\")]"));
}

}  // namespace
