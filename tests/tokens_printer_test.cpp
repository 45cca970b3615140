#include "tokens/printer.h"

#include <gtest/gtest.h>

#include "tokens/lexer.h"

namespace argvane::tokens {
namespace {

TEST(Printer, SpacesTokensAsTheCompilerDoes) {
  struct Case {
    const char* text;
    const char* printed;
  };
  const Case cases[] = {
      // calls, attributes, name-value pairs
      {"foo(bar, baz)", "foo(bar, baz)"},
      {"#[argvane(long)]", "#[argvane(long)]"},
      {"rename_all = \"x\"", "rename_all = \"x\""},
      {"# [x]", "#[x]"},
      {"#![x]", "#! [x]"},
      // punctuation: joint runs stay together, everything else is spaced
      {"Vec<u8>", "Vec < u8 >"},
      {"Vec<Vec<u8>>", "Vec < Vec < u8 >>"},
      {"::std::str::FromStr::from_str", ":: std :: str :: FromStr :: from_str"},
      {"a => b -> c", "a => b -> c"},
      {"x: u8", "x : u8"},
      {"x = -1", "x = - 1"},
      {"&'a str", "& 'a str"},
      {"+ =", "+ ="},
      // `.`: no space before it after a non-punct, none after it before one
      {"a.b()", "a.b()"},
      {"a.b().c", "a.b().c"},
      {"tup.0", "tup.0"},
      {"(a).b", "(a).b"},
      {"a . . b", "a. .b"},
      {"..= x", "..= x"},
      // `,` and `;` follow a non-punct directly
      {"a , b ; \"c\" , 1 ;", "a, b; \"c\", 1;"},
      {"[T; 3]", "[T; 3]"},
      {"(a), [b], {c};", "(a), [b], { c };"},
      {"= ,", "= ,"},
      // `$` before an identifier
      {"$x $ (y)", "$x $ (y)"},
      // identifier before a parenthesis group
      {"f(x) f (x)", "f(x) f(x)"},
      {"let (a, b) = (1, 2);", "let (a, b) = (1, 2);"},
      {"if (x) {} match (y) {}", "if (x) {} match (y) {}"},
      {"fn(u8) Self(x) pub(crate) r#match(x)", "fn(u8) Self(x) pub(crate) r#match(x)"},
      {"self(x) crate(x) impl(x) dyn(x) yield(x)",
       "self (x) crate (x) impl (x) dyn (x) yield (x)"},
      {"union(x) macro_rules(x) default(x)", "union(x) macro_rules(x) default(x)"},
      {"f[x] f{x} 1(x)", "f [x] f { x } 1 (x)"},
      // groups
      {"{}", "{}"},
      {"{a}", "{ a }"},
      {"{ a { } }", "{ a {} }"},
      {"( a )[ b ]", "(a) [b]"},
      {"()", "()"},
      // raw identifiers, literals, lifetimes
      {"r#type", "r#type"},
      {"b\"x\" 'c' 1.5e3f64 r#\"q\"#", "b\"x\" 'c' 1.5e3f64 r#\"q\"#"},
      {"'a: loop { break 'a; }", "'a : loop { break 'a; }"},
      // doc comments print as the attributes they became
      {"/// hi\nstruct S;", "#[doc = \" hi\"] struct S;"},
      {"//! hi", "# ! [doc = \" hi\"]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(print(lex(c.text)), c.printed);
  }
}

TEST(Printer, SpacingDecidesWhetherPunctuationJoins) {
  // The same characters, once as a joint run and once alone.
  const TokenStream joint = {punct(':', Spacing::Joint), punct(':'),
                             ident("x")};
  const TokenStream alone = {punct(':'), punct(':'), ident("x")};
  EXPECT_EQ(print(joint), ":: x");
  EXPECT_EQ(print(alone), ": : x");
  // A Joint punct before a non-punct still prints without a space.
  EXPECT_EQ(print(TokenStream{punct('\'', Spacing::Joint), ident("a")}), "'a");
}

TEST(Printer, InvisibleGroupsPrintTheirContents) {
  const TokenTree inner =
      group(Delimiter::None, {ident("a"), punct('+'), ident("b")});
  EXPECT_EQ(print(inner), "a + b");
  EXPECT_EQ(print(TokenStream{ident("x"), inner, punct(','), ident("y")}),
            "x a + b, y");
  // An invisible group is no identifier: a parenthesis after it is spaced.
  EXPECT_EQ(print(TokenStream{inner, group(Delimiter::Parenthesis, {})}),
            "a + b ()");
  EXPECT_EQ(print(group(Delimiter::None, {})), "");
}

// The wire's texts: only the spaces that lexing needs, and every text lexes
// back to the trees it was printed from.
TEST(Printer, CompactTextKeepsOnlyTheSpacesThatLexingNeeds) {
  struct Case {
    const char* text;
    const char* printed;
  };
  const Case cases[] = {
      // punctuation next to words and groups
      {"x: u8", "x:u8"},
      {"fn f(x: u8) -> T { 1 }", "fn f(x:u8)->T{1}"},
      {"Vec<Vec<u8>>", "Vec<Vec<u8>>"},
      {"::std::str::FromStr::from_str(s)", "::std::str::FromStr::from_str(s)"},
      {"|s| s.len()", "|s|s.len()"},
      {"{}", "{}"},
      // Alone punctuation before punctuation stays apart
      {"let a = ::x;", "let a= ::x;"},
      {"a / / b", "a/ /b"},
      {"x = -1", "x= -1"},
      {"&'a str", "& 'a str"},
      {"'a: loop { break 'a; }", "'a:loop{break 'a;}"},
      // words and literals stay apart, and prefixes stay off literals
      {"let app = app", "let app=app"},
      {"1 as u8", "1 as u8"},
      {"b \"x\" c 'y' r \"z\"", "b \"x\" c 'y' r \"z\""},
      {"r #x", "r #x"},
      {"b 'x", "b 'x"},
      // a literal that would take in the `.`
      {"1 .max(x.0 .1)", "1 .max(x.0 .1)"},
      {"1u8.max", "1u8.max"},
      {"1. (x) 1. .. 2", "1.(x)1. ..2"},
      // bracket groups keep the compiler's spacing inside: the compiler
      // prints attribute arguments from their tokens
      {"#[allow(dead_code, unreachable_code)] impl X", "#[allow(dead_code, unreachable_code)]impl X"},
      {"[a, b ; 3]", "[a, b; 3]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TokenStream trees = lex(c.text);
    std::string out;
    print_compact_to(out, trees.data(), trees.data() + trees.size());
    EXPECT_EQ(out, c.printed);
    EXPECT_EQ(lex(out), trees);
  }
}

TEST(Printer, CompactTextSpacesInvisibleGroups) {
  // Nothing delimits an invisible group's text: it is kept apart.
  const TokenStream trees = {
      ident("a"), group(Delimiter::None, {ident("b"), punct(':')}), ident("c")};
  std::string out;
  print_compact_to(out, trees.data(), trees.data() + trees.size());
  EXPECT_EQ(out, "a b: c");
}

TEST(Printer, PrintsOneTree) {
  EXPECT_EQ(print(ident("r#fn")), "r#fn");
  EXPECT_EQ(print(literal("\"s\"")), "\"s\"");
  EXPECT_EQ(print(punct('#')), "#");
  EXPECT_EQ(print(group(Delimiter::Brace, {ident("a"), punct(';')})),
            "{ a; }");
  EXPECT_EQ(print(group(Delimiter::Bracket, {})), "[]");
}

}  // namespace
}  // namespace argvane::tokens
