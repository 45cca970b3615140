/*
 * Checks how a Template, built from text with `#name` holes, expands into a token stream once the
 * holes are bound to trees or streams. The tests compare tokens, spacing and spans, using
 * flatten() to reach nested trees and error_of() to turn a thrown logic_error into its message.
 * PrintTo stays outside the unnamed namespace because gtest finds it by argument-dependent lookup
 * on TokenTree.
 */
#include "tokens/quote.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "support/token_match.h"
#include "tokens/lexer.h"
#include "tokens/printer.h"

namespace argvane::tokens {

// Shows trees in failure messages as text with spacing and span.
void PrintTo(const TokenTree& tree, std::ostream* os) {
  *os << '`' << print(tree) << '`';
  // Spacing is shown for punctuation only, where it can be the one difference between two marks
  // with the same text.
  if (tree.is_punct() && tree.spacing == Spacing::Joint) *os << " joint";
  *os << " @" << tree.span;
}

namespace {

using argvane::testing::tokens_match;

// Exceptions other than logic_error pass through and fail the test, so "no error" means that `f`
// returned normally.
std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "no error";
}

// Every tree of `stream`, depth first, groups before their contents.
void flatten(const TokenStream& stream, std::vector<const TokenTree*>& out) {
  // The pointers lead into `stream` itself, so the stream must outlive `out` and stay unchanged
  // while they are used.
  for (const TokenTree& t : stream) {
    out.push_back(&t);
    flatten(t.stream, out);
  }
}

TEST(Quote, PunctuationWrittenTogetherComesOutJoined) {
  static const Template tpl(":: -> => >> a::b");
  const TokenStream out = tpl.expand({});
  const TokenStream want = {
      punct(':', Spacing::Joint), punct(':'), punct('-', Spacing::Joint),
      punct('>'), punct('=', Spacing::Joint), punct('>'),
      punct('>', Spacing::Joint), punct('>'), ident("a"),
      punct(':', Spacing::Joint), punct(':'), ident("b")};
  EXPECT_EQ(out, want);
}

TEST(Quote, FillsHolesAtAnyDepthKeepingTheBoundSpans) {
  static const Template tpl(
      "impl #name { const C: #ty = (#ty::default(), [#name]); }");
  const TokenTree name = ident("Item", 5);
  const TokenStream ty = lex("Vec<u8>", 6);
  const TokenStream out = tpl.expand({{"name", name}, {"ty", ty}});
  EXPECT_TRUE(tokens_match(
      out, "impl Item { const C: Vec<u8> = (Vec<u8>::default(), [Item]); }"));

  std::vector<const TokenTree*> all;
  flatten(out, all);
  std::size_t bound = 0;
  for (const TokenTree* t : all) {
    // Bound tokens are recognised by their text, which works because the template itself contains
    // no `Item`, `Vec`, `u8`, `<` or `>`.
    if (t->is_ident("Item")) {
      EXPECT_EQ(t->span, 5u);
      ++bound;
    } else if (t->is_ident("Vec") || t->is_ident("u8") || t->is_one_of({'<', '>'})) {
      EXPECT_EQ(t->span, 6u) << print(*t);
      ++bound;
    } else {
      EXPECT_EQ(t->span, call_site) << print(*t);
    }
  }
  // `name` fills two holes with one token each, and `ty` fills two with the four tokens `Vec`,
  // `<`, `u8`, `>`: 2 + 8 = 10.
  EXPECT_EQ(bound, 2u + 2 * 4);
  // The bound tokens are copied unchanged, spacing included.
  EXPECT_EQ(print(out),
            "impl Item { const C : Vec < u8 > = (Vec < u8 > :: default(), "
            "[Item]); }");
}

TEST(Quote, PunctuationBeforeAHoleEndsItsRun) {
  // In plain source the second `:` and the first `#` would be Joint, as a `#` follows each
  // directly. Here that `#` opens a hole and vanishes, so both come out Alone.
  static const Template tpl("a::#b ##c");
  const TokenStream out = tpl.expand({{"b", ident("x")}, {"c", ident("y")}});
  const TokenStream want = {ident("a"), punct(':', Spacing::Joint), punct(':'),
                            ident("x"), punct('#'), ident("y")};
  EXPECT_EQ(out, want);
}

TEST(Quote, AttributesKeepTheirPound) {
  // A `#` before `[` or `!` is no hole. The newline ends the doc comment, which would otherwise
  // swallow `impl #name {}`.
  static const Template tpl(
      "#[doc(hidden)] #![allow(dead_code)] /// text\nimpl #name {}");
  const TokenStream out = tpl.expand({{"name", ident("S")}});
  EXPECT_TRUE(tokens_match(
      out,
      "#[doc(hidden)] #![allow(dead_code)] #[doc = \" text\"] impl S {}"));
  EXPECT_EQ(print(out),
            "#[doc(hidden)] #! [allow(dead_code)] #[doc = \" text\"] impl S {}");
}

TEST(Quote, BindsStreamsAndSingleTrees) {
  static const Template tpl("f(#args) + #one - #none;");
  const TokenStream args = lex("a, b", 2);
  const TokenTree one = literal("1", 3);
  const TokenStream none;
  const TokenStream out =
      tpl.expand({{"args", args}, {"one", one}, {"none", none}});
  // An empty stream is a valid binding: its hole simply disappears, leaving `- ;`, whereas a hole
  // with no binding throws.
  EXPECT_TRUE(tokens_match(out, "f(a, b) + 1 - ;"));
  EXPECT_EQ(out[1].stream, args);
  EXPECT_EQ(out[3], one);
}

TEST(Quote, RepeatedHolesAndRepeatedExpansions) {
  static const Template tpl("#x + #x * { #x }");
  const TokenStream first = tpl.expand({{"x", ident("a", 1)}});
  const TokenStream second = tpl.expand({{"x", ident("b", 2)}});
  EXPECT_TRUE(tokens_match(first, "a + a * { a }"));
  EXPECT_TRUE(tokens_match(second, "b + b * { b }"));
  EXPECT_EQ(second[4].stream[0].span, 2u);
  // Bindings that no hole uses are ignored.
  EXPECT_TRUE(tokens_match(
      tpl.expand({{"y", ident("z")}, {"x", ident("c")}}), "c + c * { c }"));
}

TEST(Quote, TemporaryStreamsFillEveryOccurrenceOfTheirHole) {
  // A temporary's trees may be moved into the output: every occurrence of
  // its hole, the nested ones included, still gets the whole stream.
  static const Template tpl("#s; { #s } #t");
  const TokenStream out =
      tpl.expand({{"s", lex("f(a, [b])", 4)}, {"t", lex("g()", 5)}});
  EXPECT_TRUE(tokens_match(out, "f(a, [b]); { f(a, [b]) } g()"));
  const TokenStream s = lex("f(a, [b])", 4);
  // Trees 0 and 1 come from the first `#s`, 2 is the `;`, 3 the brace group, and the rest come
  // from `#t`.
  EXPECT_EQ(TokenStream(out.begin(), out.begin() + 2), s);
  EXPECT_EQ(out[3].stream, s);
  EXPECT_EQ(TokenStream(out.begin() + 4, out.end()), lex("g()", 5));
}

TEST(Quote, TemplateTokensAreAtTheCallSite) {
  static const Template tpl("fn f(x: u8) -> [u8; 2] { 'a: loop {} }");
  std::vector<const TokenTree*> all;
  const TokenStream out = tpl.expand({});
  flatten(out, all);
  // Keeps the loop below from passing on a nearly empty result; the template has 18 trees, groups
  // included.
  EXPECT_GT(all.size(), 10u);
  for (const TokenTree* t : all) EXPECT_EQ(t->span, call_site);
  EXPECT_EQ(out, lex("fn f(x: u8) -> [u8; 2] { 'a: loop {} }"));
}

TEST(Quote, MisuseIsAProgrammingError) {
  EXPECT_EQ(error_of([] { Template("impl ("); }),
            "quote template does not lex: impl (");
  EXPECT_EQ(error_of([] { Template("\"open"); }),
            "quote template does not lex: \"open");
  // Being static lets the lambdas below use it without a capture.
  static const Template tpl("impl #name { (#body) }");
  EXPECT_EQ(error_of([] { tpl.expand({{"name", ident("S")}}); }),
            "quote template has no binding for #body");
  // Both holes are unbound here, and the error names the one that comes first in the template.
  EXPECT_EQ(error_of([] { tpl.expand({}); }),
            "quote template has no binding for #name");
  // Eight distinct holes are the most; a hole used twice counts once.
  EXPECT_EQ(error_of([] { Template("#a #b #c #d #e #f #g #h #a"); }), "no error");
  EXPECT_EQ(error_of([] { Template("#a #b #c #d #e #f #g #h #i"); }),
            "quote template has more than 8 holes");
}

}  // namespace
}  // namespace argvane::tokens
