// Whole expansions of items that push the limits: types nested far past
// the reader's depth limit wherever a type can stand, nesting inside the
// strings that helper items read as code or paths, and long chains of
// attributes, items, doc lines, fields and variants. Each ends in output or
// a clear message, never in a crash.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/lib_expand.h"
#include "syntax/literal_value.h"
#include "tokens/lexer.h"
#include "tokens/token.h"

namespace {

using argvane::testing::expand;
using argvane::testing::stop_message;
namespace tokens = argvane::tokens;

std::string repeat(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

std::string nested(const std::string& open, const std::string& inner,
                   const std::string& close, std::size_t depth) {
  return repeat(open, depth) + inner + repeat(close, depth);
}

// How often the call `.name(...)` occurs anywhere in `s`.
std::size_t calls(const tokens::TokenStream& s, const std::string& name) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i > 0 && s[i - 1].is_punct('.') && s[i].is_ident(name) && i + 1 < s.size() &&
        s[i + 1].is_group(tokens::Delimiter::Parenthesis))
      ++n;
    if (s[i].is_group()) n += calls(s[i].stream, name);
  }
  return n;
}

// The single string literal inside the first `.name(...)` call.
std::string first_call_text(const tokens::TokenStream& s, const std::string& name) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i > 0 && s[i - 1].is_punct('.') && s[i].is_ident(name) && i + 1 < s.size() &&
        s[i + 1].is_group(tokens::Delimiter::Parenthesis) &&
        s[i + 1].stream.size() == 1)
      return argvane::syntax::str_value(s[i + 1].stream[0]).value_or("<not a string>");
    if (s[i].is_group()) {
      std::string inner = first_call_text(s[i].stream, name);
      if (!inner.empty()) return inner;
    }
  }
  return "";
}

std::size_t group_depth(const tokens::TokenStream& s) {
  std::size_t deepest = 0;
  for (const tokens::TokenTree& t : s)
    if (t.is_group()) deepest = std::max(deepest, 1 + group_depth(t.stream));
  return deepest;
}

const std::string too_deep =
    "called `Result::unwrap()` on an `Err` value: Error(\"type nested too deeply\")";

TEST(DeepInput, TypesNestedPastTheLimitStopTheExpansionWhereverTheyStand) {
  const std::size_t deep = 100000;
  const std::string option = nested("Option<", "u8", ">", deep);
  const std::string refs = repeat("&", deep) + "u8";
  const std::string returns = repeat("fn() -> ", deep) + "u8";
  const std::string bounds = nested("A<", "u8", ">", deep);
  const std::string items[] = {
      "struct S { x: " + option + " }",
      "struct S { x: u8, #[argvane(long)] y: " + refs + " }",
      "struct S { x: " + returns + " }",
      "struct S<T: " + bounds + "> { x: T }",
      "struct S<T> where T: " + bounds + " { x: T }",
      "struct S<const N: " + option + "> { x: u8 }",
      "enum E { A(" + option + ") }",
      "enum E { A { x: " + refs + " } }",
      "struct S(" + option + ");",  // refused by shape only once it parses
  };
  for (const std::string& item : items) {
    SCOPED_TRACE(item.substr(0, 40));
    EXPECT_EQ(stop_message(item), too_deep);
  }
}

TEST(DeepInput, TheDeepestTypeTheReaderTakesGoesThroughTheWholeExpansion) {
  // 255 options around `u8` are 256 levels of types, the reader's limit.
  const std::string type = nested("Option<", "u8", ">", 255);
  const tokens::TokenStream out = expand("struct S { #[argvane(long)] x: " + type + " }");
  EXPECT_EQ(calls(out, "long"), 1u);
  EXPECT_EQ(stop_message("struct S { x: " + nested("Option<", "u8", ">", 256) + " }"),
            too_deep);
}

TEST(DeepInput, GroupsAtTheLexersLimitInAFieldTypeGiveOutput) {
  // The struct's braces and 255 slice brackets: 256 levels of groups. The
  // templates around the copied type add a few levels more, which every
  // walk over the output handles.
  const std::string type = nested("[", "u8", "]", tokens::max_group_depth - 1);
  const tokens::TokenStream out = expand("struct S { x: " + type + " }");
  EXPECT_LE(group_depth(out), tokens::max_group_depth + 16);
  EXPECT_EQ(calls(out, "arg"), 1u);
}

TEST(DeepInput, StringsReadAsCodeOrPathsAreBoundedToo) {
  const std::size_t deep = 100000;
  const std::string parens(deep, '(');
  EXPECT_EQ(stop_message("struct S { #[argvane(raw(validator = \"" + parens + "\"))] x: u8 }"),
            "bad parameter validator = \"" + parens +
                "\": the parameter must be valid rust code");
  EXPECT_EQ(stop_message("struct S { #[argvane(parse(try_from_str = \"" +
                         nested("a::<", "u8", ">", deep) + "\"))] x: u8 }"),
            "parser function path: Error(\"type nested too deeply\")");
}

TEST(LongInput, LongFlatPathsAreRead) {
  const std::size_t n = 20000;
  const tokens::TokenStream parser = expand(
      "struct S { #[argvane(parse(try_from_str = \"a" + repeat("::a", n) + "\"))] x: u8 }");
  EXPECT_EQ(calls(parser, "validator"), 1u);
  const tokens::TokenStream field = expand("struct S { #[argvane(long)] x: a" + repeat("::a", n) + " }");
  EXPECT_EQ(calls(field, "long"), 1u);
}

TEST(LongInput, LongChainsOfAttributesAndItemsKeepEveryEntry) {
  const std::size_t n = 10000;
  EXPECT_EQ(calls(expand("struct S { " + repeat("#[argvane(long)] ", n) + "x: u8 }"), "long"), n);
  EXPECT_EQ(calls(expand("struct S { #[argvane(" + repeat("short, ", n) + ")] x: u8 }"), "short"),
            n);
  EXPECT_EQ(calls(expand("#[argvane(" + repeat("about = \"x\", ", n) + ")] struct S {}"), "about"),
            n);
  EXPECT_EQ(calls(expand("struct S { #[argvane(raw(" + repeat("alias = \"\\\"a\\\"\", ", n) +
                         "))] x: u8 }"),
                  "alias"),
            n);
}

TEST(LongInput, ThousandsOfDocLinesMakeOneText) {
  const std::size_t n = 10000;
  // Doc lines become one paragraph; a blank second line splits it.
  const tokens::TokenStream docs = expand("struct S { " + repeat("/// word\n", n) + "x: u8 }");
  EXPECT_EQ(calls(docs, "help"), 1u);
  EXPECT_EQ(first_call_text(docs, "help").size(), n * 5 - 1);
  const tokens::TokenStream split =
      expand("struct S { /// Short.\n///\n" + repeat("/// word\n", n) + "x: u8 }");
  EXPECT_EQ(first_call_text(split, "help"), "Short");
  EXPECT_EQ(first_call_text(split, "long_help").size(), 8 + n * 5 - 1);
}

TEST(LongInput, ThousandsOfFieldsAndVariants) {
  const std::size_t n = 5000;
  std::string fields;
  std::string variants;
  for (std::size_t i = 0; i < n; ++i) {
    fields += "f" + std::to_string(i) + ": u8, ";
    variants += "V" + std::to_string(i) + ", ";
  }
  const tokens::TokenStream s = expand("struct S { " + fields + "}");
  EXPECT_EQ(calls(s, "arg"), n);
  EXPECT_EQ(calls(s, "value_of"), n);
  const tokens::TokenStream e = expand("enum E { " + variants + "}");
  EXPECT_EQ(calls(e, "subcommand"), n + 1);  // the subcommands and `matches.subcommand()`
}

}  // namespace
