/*
 * Checks the functions that build token trees, the equality of trees, and `append`. Trees are
 * plain values whose fields the tests read and change directly. The equality test changes one
 * nested tree a field at a time, and PrintTo lets a failure show trees as readable text.
 */
#include "tokens/token.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <ostream>

#include "tokens/printer.h"

namespace argvane::tokens {

// Shows trees in failure messages as text with spacing and span.
void PrintTo(const TokenTree& tree, std::ostream* os) {
  *os << '`' << print(tree) << '`';
  if (tree.is_punct() && tree.spacing == Spacing::Joint) *os << " joint";
  *os << " @" << tree.span;
}

namespace {

TEST(Token, ConstructorsFillTheirKindsFields) {
  const TokenTree plain = ident("name", 3);
  EXPECT_TRUE(plain.is_ident("name"));
  EXPECT_FALSE(plain.raw);
  EXPECT_EQ(plain.span, 3u);

  // The `r#` prefix sets the flag and is cut from the text, whereas a lone `r` is an ordinary
  // name.
  const TokenTree raw = ident("r#type");
  EXPECT_TRUE(raw.is_ident("type"));
  EXPECT_TRUE(raw.raw);
  EXPECT_EQ(raw.span, call_site);
  EXPECT_FALSE(ident("r").raw);
  EXPECT_TRUE(ident("r").is_ident("r"));

  const TokenTree p = punct(':', Spacing::Joint, 2);
  EXPECT_TRUE(p.is_punct(':'));
  EXPECT_EQ(p.punct(), ':');
  EXPECT_EQ(p.spacing, Spacing::Joint);
  EXPECT_EQ(p.span, 2u);
  EXPECT_EQ(punct(',').spacing, Spacing::Alone);

  const TokenTree l = literal("b\"x\"", 4);
  EXPECT_TRUE(l.is_literal());
  EXPECT_EQ(l.text, "b\"x\"");
  EXPECT_EQ(l.span, 4u);

  const TokenTree g = group(Delimiter::Bracket, {ident("a"), punct(',')}, 5);
  EXPECT_TRUE(g.is_group(Delimiter::Bracket));
  EXPECT_FALSE(g.is_group(Delimiter::Parenthesis));
  ASSERT_EQ(g.stream.size(), 2u);
  EXPECT_TRUE(g.stream[1].is_punct(','));
  EXPECT_EQ(g.span, 5u);
  // Asking a group for its mark gives NUL and no error.
  EXPECT_EQ(g.punct(), '\0');
}

TEST(Token, EqualityComparesEveryField) {
  const TokenTree base =
      group(Delimiter::Parenthesis, {ident("a", 1), punct('+', Spacing::Alone, 1)}, 1);
  EXPECT_EQ(base, base);

  // Each change touches one field, so a field that the comparison leaves out shows up as a failure
  // with its index.
  const std::function<void(TokenTree&)> changes[] = {
      [](TokenTree& t) { t.kind = TokenTree::Kind::Literal; },
      [](TokenTree& t) { t.delimiter = Delimiter::Brace; },
      [](TokenTree& t) { t.span = 2; },
      [](TokenTree& t) { t.text = "x"; },
      [](TokenTree& t) { t.stream.pop_back(); },
      // nested trees: their text, raw flag, spacing and span
      [](TokenTree& t) { t.stream[0].text = "b"; },
      [](TokenTree& t) { t.stream[0].raw = true; },
      [](TokenTree& t) { t.stream[1].spacing = Spacing::Joint; },
      [](TokenTree& t) { t.stream[1].span = 0; },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    // A fresh copy for each round keeps the changes from adding up, which would hide a field that
    // is not compared.
    TokenTree changed = base;
    changes[i](changed);
    EXPECT_NE(base, changed);
    EXPECT_FALSE(base == changed);
  }
}

TEST(Token, AppendKeepsOrder) {
  TokenStream s;
  append(s, ident("a"));
  const TokenStream tail = {punct(','), ident("b")};
  // `tail` is a named stream and must survive the call, so its size is checked to be 2 afterwards.
  // The next call passes a temporary.
  append(s, tail);
  append(s, TokenStream{punct(';')});
  EXPECT_EQ(s, (TokenStream{ident("a"), punct(','), ident("b"), punct(';')}));
  EXPECT_EQ(tail.size(), 2u);

  TokenStream empty;
  append(empty, TokenStream{ident("x"), ident("y")});
  EXPECT_EQ(empty, (TokenStream{ident("x"), ident("y")}));
}

}  // namespace
}  // namespace argvane::tokens
