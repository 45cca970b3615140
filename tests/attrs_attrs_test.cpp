// The attribute record: construction, kind setting, method lookup and
// rendering, parser words and the single type argument of a type path.
#include <string>

#include <gtest/gtest.h>

#include "attrs/attrs.h"
#include "expansion.h"
#include "support/stop_message.h"
#include "support/token_match.h"
#include "syntax/derive_input.h"
#include "syntax/meta.h"
#include "tokens/lexer.h"
#include "tokens/printer.h"
#include "support/attrs_reads.h"

namespace argvane::attrs {
namespace {

using testing::tokens_match;

// Forwards the callable to the shared helper, so the tests below can compare the returned text of
// a stop with the message they expect.
template <typename F>
std::string stop_message(F&& f) {
  // Forwarding keeps the callable's value category, so a temporary lambda is passed on as an
  // rvalue and is not copied here.
  return testing::stop_message_of(std::forward<F>(f));
}

// Lexes and parses one type. The result is returned by value, so a test that keeps a pointer into
// it, as the `sub_type` tests do, has to hold it in a named variable first.
syntax::Type type_of(std::string_view text) {
  return syntax::parse_type(tokens::lex(text));
}

// The record keeps two names: the one it was given, which stays `foo_bar`, and the cased one
// derived from it. Later changes of the casing work from the first, so both are checked.
TEST(AttrsNew, CasesTheNameWithTheGivenStyle) {
  Attrs kebab("foo_bar", CasingStyle::Kebab);
  EXPECT_EQ(testing::name_of(kebab), "foo_bar");
  EXPECT_EQ(kebab.cased_name(), "foo-bar");
  EXPECT_EQ(kebab.casing(), CasingStyle::Kebab);

  // Verbatim leaves the underscore alone, where Kebab above turned it into a hyphen.
  Attrs verbatim("foo_bar", CasingStyle::Verbatim);
  EXPECT_EQ(verbatim.cased_name(), "foo_bar");

  // An empty name is accepted and has no words, so no separator appears in the cased form either.
  Attrs empty("", CasingStyle::ScreamingSnake);
  EXPECT_EQ(empty.cased_name(), "");
}

// These are the defaults that hold until an attribute changes them. The parser is checked again
// after `kind()` has been read, so both answers have to hold together on the same record.
TEST(AttrsNew, StartsAsAnArgumentWithTheDefaultParserAndNoMethods) {
  Attrs a("x", CasingStyle::Kebab);
  EXPECT_TRUE(a.methods().empty());
  EXPECT_TRUE(testing::method_list(a).empty());
  // The empty string is probed too: with no methods in the record, not even that may count as a
  // match.
  for (const char* name : {"", "long", "short", "about", "help"})
    EXPECT_FALSE(a.has_method(name)) << name;
  EXPECT_EQ(a.parser().kind, Parser::TryFromStr);
  EXPECT_TRUE(tokens_match(a.parser().function, "::std::str::FromStr::from_str"));
  EXPECT_TRUE(a.kind() == Kind::arg(Ty::Other));
  EXPECT_EQ(a.parser().kind, Parser::TryFromStr);
  EXPECT_TRUE(tokens_match(a.parser().function, "::std::str::FromStr::from_str"));
}

// Looks at the single tokens of the default path, since spacing and spans are details that a
// comparison with source text need not show.
TEST(AttrsNew, DefaultFunctionPathIsJoinedColonsAtTheCallSite) {
  Attrs a("x", CasingStyle::Verbatim);
  const TokenStream& f = a.parser().function;
  // Four segments (`std`, `str`, `FromStr`, `from_str`) of two colons and one identifier each give
  // 4 * 3 = 12 tokens. The assertion also keeps the indexing up to `f[i + 2]` within the stream.
  ASSERT_EQ(f.size(), 12u);
  for (std::size_t i = 0; i < f.size(); i += 3) {
    EXPECT_TRUE(f[i].is_punct(':'));
    // The first colon has to be Joint so that it forms one `::` with the second; the second is
    // Alone because an identifier follows it.
    EXPECT_EQ(f[i].spacing, tokens::Spacing::Joint) << i;
    EXPECT_TRUE(f[i + 1].is_punct(':'));
    EXPECT_EQ(f[i + 1].spacing, tokens::Spacing::Alone) << i;
    EXPECT_TRUE(f[i + 2].is_ident());
  }
  for (const tokens::TokenTree& t : f) EXPECT_EQ(t.span, tokens::call_site);
}

TEST(AttrsSetKind, StoresTheFirstSubcommandOrFlatten) {
  Attrs sub("x", CasingStyle::Kebab);
  sub.set_kind(Kind::subcommand(Ty::Other));
  EXPECT_TRUE(sub.kind() == Kind::subcommand(Ty::Other));

  Attrs flat("x", CasingStyle::Kebab);
  flat.set_kind(Kind::flatten_struct());
  EXPECT_TRUE(flat.kind() == Kind::flatten_struct());
}

// Tries the four ordered pairs of the two kinds, including a kind followed by itself. The message
// is the same for each, even when both are flatten.
TEST(AttrsSetKind, ASecondSubcommandOrFlattenStops) {
  const Kind kinds[] = {Kind::subcommand(Ty::Other), Kind::flatten_struct()};
  for (Kind first : kinds) {
    for (Kind second : kinds) {
      // Each pair needs a fresh record, since a kind left by an earlier pair would already make
      // the first call stop.
      Attrs a("x", CasingStyle::Kebab);
      a.set_kind(first);
      // Only the second call runs inside the helper; a stop from the first would escape and fail
      // the test instead of passing as the expected one.
      EXPECT_EQ(stop_message([&] { a.set_kind(second); }),
                "subcommands cannot be flattened");
    }
  }
}

// `long` is the beginning of `long_help` and `help` is its end, so a search by prefix, suffix or
// substring would give a wrong yes here.
TEST(AttrsHasMethod, ComparesWholeNamesCaseSensitively) {
  Attrs a("x", CasingStyle::Kebab);
  a.push_str_method("long_help", "text");
  EXPECT_TRUE(a.has_method("long_help"));
  EXPECT_FALSE(a.has_method("long"));
  EXPECT_FALSE(a.has_method("help"));

  Attrs b("x", CasingStyle::Kebab);
  b.push_str_method("help", "text");
  EXPECT_TRUE(b.has_method("help"));
  EXPECT_FALSE(b.has_method("Help"));
}

// A repeated name is kept, not replaced: the two `about` calls both appear, in the order in which
// they were pushed.
TEST(AttrsMethods, RendersAChainOfCallsInInsertionOrder) {
  Attrs a("x", CasingStyle::Kebab);
  a.push_str_method("version", "1.2.0");
  a.push_str_method("about", "Demo");
  a.push_str_method("about", "More");
  EXPECT_TRUE(tokens_match(a.methods(),
                           R"(.version("1.2.0").about("Demo").about("More"))"));
  // Rendering leaves the record as it was.
  EXPECT_TRUE(tokens_match(a.methods(),
                           R"(.version("1.2.0").about("Demo").about("More"))"));
  EXPECT_EQ(testing::method_list(a).size(), 3u);
}

// The whole input is lexed with span 9, so a token in the output with that span must come from the
// source, and one at the call site was made by the record.
TEST(AttrsMethods, CreatedTokensAreAtTheCallSiteAndArgumentsKeepTheirSpans) {
  const syntax::DeriveInput input = syntax::parse_derive_input(
      tokens::lex("#[argvane(number_of_values = 3)] struct S;", 9));
  Attrs a("x", CasingStyle::Kebab);
  a.push_attrs(input.attrs);
  const TokenStream out = a.methods();
  // Has to be an assertion: it guarantees the three trees read below, the dot, the name and the
  // parenthesised group. The literal 3 sits inside the group's own stream.
  ASSERT_TRUE(tokens_match(out, ".number_of_values(3)"));
  EXPECT_EQ(out[0].span, tokens::call_site);
  EXPECT_EQ(out[1].span, tokens::call_site);
  EXPECT_EQ(out[2].span, tokens::call_site);
  EXPECT_EQ(out[2].delimiter, tokens::Delimiter::Parenthesis);
  EXPECT_EQ(out[2].stream.at(0).span, 9u);
}

// Words are matched exactly, without trimming or case folding. The message repeats the rejected
// word as given, so `from_str ` keeps its trailing space and the empty word leaves the text ending
// in a space.
TEST(ParserFromStr, MapsTheFiveWordsExactly) {
  const struct {
    const char* word;
    Parser::Value kind;
  } words[] = {
      {"from_str", Parser::FromStr},
      {"try_from_str", Parser::TryFromStr},
      {"from_os_str", Parser::FromOsStr},
      {"try_from_os_str", Parser::TryFromOsStr},
      {"from_occurrences", Parser::FromOccurrences},
  };
  for (const auto& w : words) {
    const auto p = Parser::from_str(w.word);
    EXPECT_TRUE(p.ok()) << w.word;
    EXPECT_EQ(p.value, w.kind) << w.word;
  }
  for (const char* bad : {"From_str", "from_str ", "", "foo"}) {
    const auto p = Parser::from_str(bad);
    EXPECT_FALSE(p.ok()) << bad;
    EXPECT_EQ(p.error, std::string("unsupported parser ") + bad);
  }
}

// Two kinds are equal only when both the variant and the `Ty` agree: `arg(Vec)` differs from
// `arg(Option)`, and `arg(Other)` differs from `subcommand(Other)`.
TEST(Equality, SameMemberOnly) {
  EXPECT_TRUE(Ty::Option == Ty::Option);
  EXPECT_FALSE(Ty::Option == Ty::OptionOption);
  EXPECT_FALSE(Parser(Parser::FromOccurrences) == Parser(Parser::FromStr));
  EXPECT_TRUE(Parser(Parser::FromStr) == Parser(Parser::FromStr));
  EXPECT_TRUE(Kind::arg(Ty::Vec) == Kind::arg(Ty::Vec));
  EXPECT_FALSE(Kind::arg(Ty::Vec) == Kind::arg(Ty::Option));
  EXPECT_FALSE(Kind::arg(Ty::Other) == Kind::subcommand(Ty::Other));
  EXPECT_TRUE(Kind::flatten_struct() == Kind::flatten_struct());
}

// Only one level is taken off: `Option<Vec<T>>` gives `Vec<T>`, not `T`. Leading segments, a
// leading `::`, the `::<` form and a qualified self type make no difference.
TEST(SubType, GivesTheSingleTypeArgumentOfTheLastSegment) {
  const struct {
    const char* type;
    const char* inner;
  } cases[] = {
      {"Vec<u8>", "u8"},
      {"std::option::Option<String>", "String"},
      {"Option<Vec<T>>", "Vec<T>"},
      {"Option::<T>", "T"},
      {"Box<dyn Iterator<Item = u8>>", "dyn Iterator<Item = u8>"},
      {"::a::B<[u8; 4]>", "[u8; 4]"},
      {"<T as Trait>::Assoc<u8>", "u8"},
  };
  for (const auto& c : cases) {
    // The type must stay alive in this variable, because the pointer returned by `sub_type` refers
    // to a part of it.
    const syntax::Type t = type_of(c.type);
    const syntax::Type* inner = sub_type(t);
    ASSERT_NE(inner, nullptr) << c.type;
    EXPECT_TRUE(tokens_match(inner->tokens, c.inner)) << c.type;
    // Borrowed from the type it was found in, not a copy.
    EXPECT_EQ(inner, &t.segments.back().args.front().type) << c.type;
  }
}

// The result is null when the last segment has no arguments, an empty list, more than one
// argument, or a single one that is a lifetime, a binding or a constant. `Vec<u8>::Iter` fails
// because its argument is on an earlier segment, and types that are not plain paths, such as
// `&Vec<u8>` or `(Vec<u8>)`, are not looked into.
TEST(SubType, GivesNoneForEverythingElse) {
  const char* cases[] = {
      "Vec",          "Option<>",      "Result<T, E>",
      "Cow<'a, str>", "Ref<'a>",       "Iterator<Item = u8>",
      "&Vec<u8>",     "(Vec<u8>)",     "[u8; 4]",
      "Fn(u8) -> u8", "Vec<u8>::Iter", "Array<3>",
      "*const Vec<u8>", "(Vec<u8>,)",  "[Vec<u8>]",
      "impl Into<u8>", "dyn Into<u8>", "!",
      "_",
  };
  for (const char* c : cases) {
    const syntax::Type t = type_of(c);
    EXPECT_EQ(sub_type(t), nullptr) << c;
  }
}

}  // namespace
}  // namespace argvane::attrs
