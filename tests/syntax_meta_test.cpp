// Attributes read as meta items, paths read from strings, and the debug
// form in which a reader error reaches the user.
#include "syntax/meta.h"

#include <string>

#include <gtest/gtest.h>

#include "support/token_match.h"
#include "syntax/derive_input.h"
#include "tokens/lexer.h"

namespace argvane::syntax {
namespace {

using argvane::testing::tokens_match;
using tokens::lex;

// The first attribute of `attribute` written before a unit struct.
Attribute attr(const std::string& attribute) {
  // The attribute needs an item to stand on, so the text becomes a whole struct that goes through
  // the derive input reader. The tests thus see attributes as that reader splits them into path
  // and arguments.
  const DeriveInput d = parse_derive_input(lex(attribute + " struct S;"));
  EXPECT_EQ(d.attrs.size(), 1u);
  return d.attrs.empty() ? Attribute{} : d.attrs[0];
}

// A ParseError is not caught here, so an attribute that should parse but does not fails the test
// through the exception.
Meta meta(const std::string& attribute) { return parse_meta(attr(attribute)); }

// Gives the error message, or a marker that equals no expected message, so an attribute accepted
// by mistake shows up as a mismatch. The attribute is also read inside the try, so an error from
// that step is returned too.
std::string meta_error(const std::string& attribute) {
  try {
    parse_meta(attr(attribute));
  } catch (const ParseError& e) {
    return e.what();
  }
  return "<parsed>";
}

// Returns a reference into list, which must outlive it. The expectations do not end the test,
// since the fatal gtest macros work only in functions that return void; an index out of range
// therefore needs the fallback.
const Meta& nested_meta(const Meta& list, std::size_t i) {
  // Static because a reference to it is returned, and a plain local would be gone by the time the
  // caller reads it.
  static const Meta none;
  EXPECT_LT(i, list.nested.size());
  if (i >= list.nested.size()) return none;
  const NestedMeta& n = list.nested[i];
  EXPECT_NE(n.kind, Meta::Kind::Lit);
  return n;
}

// The interpreter and the doc comments read only attributes whose path is
// the one plain identifier they name.
TEST(PathIs, OnlyTheOnePlainIdentifier) {
  EXPECT_TRUE(path_is(attr("#[argvane(long)]"), "argvane"));
  EXPECT_TRUE(path_is(attr("#[doc = \"x\"]"), "doc"));
  EXPECT_FALSE(path_is(attr("#[doc = \"x\"]"), "argvane"));
  // A leading ::, a second segment on either side or a raw r# prefix each makes the path differ
  // from the plain name, even though the identifier text still appears in it.
  EXPECT_FALSE(path_is(attr("#[::argvane]"), "argvane"));
  EXPECT_FALSE(path_is(attr("#[a::argvane]"), "argvane"));
  EXPECT_FALSE(path_is(attr("#[argvane::a]"), "argvane"));
  EXPECT_FALSE(path_is(attr("#[r#argvane]"), "argvane"));
}

TEST(Meta, ReadsWordListAndNameValue) {
  const Meta word = meta("#[argvane]");
  EXPECT_EQ(word.kind, Meta::Kind::Word);
  EXPECT_EQ(word.name.text, "argvane");
  EXPECT_TRUE(tokens_match(word.tokens, "argvane"));

  const Meta nv = meta("#[doc = \" text\"]");
  EXPECT_EQ(nv.kind, Meta::Kind::NameValue);
  // Fatal, so the checks on the value below run only when it consists of one token.
  ASSERT_EQ(nv.value.tokens.size(), 1u);
  EXPECT_TRUE(nv.value.is_str());
  EXPECT_EQ(nv.value.str_value(), " text");
  EXPECT_TRUE(tokens_match(nv.tokens, "doc = \" text\""));

  const Meta list = meta("#[argvane(long, short,)]");
  EXPECT_EQ(list.kind, Meta::Kind::List);
  // The trailing comma adds no third item, although it is kept in the tokens of the list compared
  // below.
  ASSERT_EQ(list.nested.size(), 2u);
  EXPECT_EQ(nested_meta(list, 0).kind, Meta::Kind::Word);
  EXPECT_EQ(nested_meta(list, 1).name.text, "short");
  EXPECT_TRUE(tokens_match(list.tokens, "argvane(long, short,)"));

  // Empty parentheses still make a List, which sets this apart from the bare #[argvane], a Word.
  const Meta empty = meta("#[argvane()]");
  EXPECT_EQ(empty.kind, Meta::Kind::List);
  EXPECT_TRUE(empty.nested.empty());
}

TEST(Meta, ReadsNestedLists) {
  const Meta m =
      meta("#[argvane(raw(a = \"x\", b()), parse(from_str = \"f\"), c)]");
  ASSERT_EQ(m.nested.size(), 3u);
  // Refers into m, so m has to stay alive and unchanged while raw is used.
  const Meta& raw = nested_meta(m, 0);
  EXPECT_EQ(raw.kind, Meta::Kind::List);
  EXPECT_EQ(raw.name.text, "raw");
  ASSERT_EQ(raw.nested.size(), 2u);
  EXPECT_EQ(nested_meta(raw, 0).kind, Meta::Kind::NameValue);
  EXPECT_EQ(nested_meta(raw, 1).kind, Meta::Kind::List);
  EXPECT_TRUE(nested_meta(raw, 1).nested.empty());
  EXPECT_TRUE(tokens_match(raw.tokens, "raw(a = \"x\", b())"));
  // The tokens of an item stop before the comma that separates it from the next, while commas
  // inside its own parentheses stay.
  EXPECT_TRUE(tokens_match(m.nested[0].tokens, "raw(a = \"x\", b())"));
  EXPECT_TRUE(tokens_match(m.nested[1].tokens, "parse(from_str = \"f\")"));
  EXPECT_TRUE(tokens_match(m.nested[2].tokens, "c"));
}

TEST(Meta, NameValueTakesEveryLiteralKind) {
  const Meta m = meta(
      "#[argvane(a = \"s\", b = r#\"r\"#, c = b\"x\", d = b'x', e = 'c', "
      "f = 1, g = 1.5, h = true, i = false, j = -1, k = -2.5, l = 1u8)]");
  const struct {
    const char* name;
    const char* value;
    bool is_str;
  } expected[] = {
      {"a", "\"s\"", true}, {"b", "r#\"r\"#", true}, {"c", "b\"x\"", false},
      {"d", "b'x'", false}, {"e", "'c'", false},     {"f", "1", false},
      {"g", "1.5", false},  {"h", "true", false},    {"i", "false", false},
      {"j", "-1", false},   {"k", "-2.5", false},    {"l", "1u8", false},
  };
  // Fatal because the loop pairs items with rows by position; one item lost or split in two would
  // shift the later comparisons.
  ASSERT_EQ(m.nested.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    const Meta& item = nested_meta(m, i);
    EXPECT_EQ(item.kind, Meta::Kind::NameValue);
    EXPECT_EQ(item.name.text, expected[i].name);
    // For j and k the minus sign has to be part of the value, so -1 is compared whole and not as
    // 1.
    EXPECT_TRUE(tokens_match(item.value.tokens, expected[i].value));
    EXPECT_EQ(item.value.is_str(), expected[i].is_str);
  }
  // str_value gives the text the literal denotes, so r#"r"# becomes r, while str_token on the next
  // line keeps the source spelling with its quotes.
  EXPECT_EQ(nested_meta(m, 1).value.str_value(), "r");
  EXPECT_EQ(nested_meta(m, 0).value.str_token().text, "\"s\"");
}

TEST(Meta, ReadsBareLiteralsAndKeywordNames) {
  // The first four items are bare literals and the last four are named. The word true occurs in
  // both halves: alone it is a literal, before = it is a name. Keywords such as type and fn are
  // accepted as names without r#.
  const Meta m = meta(
      "#[argvane(\"x\", 1, true, -3, type = \"t\", fn, r#struct, true = 1)]");
  ASSERT_EQ(m.nested.size(), 8u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(m.nested[i].kind, Meta::Kind::Lit) << i;
    EXPECT_FALSE(m.nested[i].value.tokens.empty()) << i;
  }
  EXPECT_TRUE(m.nested[0].value.is_str());
  EXPECT_TRUE(tokens_match(m.nested[3].value.tokens, "-3"));
  EXPECT_TRUE(tokens_match(m.nested[3].tokens, "-3"));
  for (std::size_t i = 4; i < 8; ++i)
    EXPECT_NE(m.nested[i].kind, Meta::Kind::Lit) << i;
  EXPECT_EQ(nested_meta(m, 4).name.text, "type");
  EXPECT_EQ(nested_meta(m, 5).kind, Meta::Kind::Word);
  // The raw flag records the r# prefix, which tells r#struct from the keyword.
  EXPECT_TRUE(nested_meta(m, 6).name.raw);
  // `true` before `=` names an item.
  EXPECT_EQ(nested_meta(m, 7).kind, Meta::Kind::NameValue);
  EXPECT_EQ(nested_meta(m, 7).name.text, "true");
}

TEST(Meta, ReadsLiteralInInvisibleGroup) {
  // `#[argvane(name = $lit)]` from a declarative macro.
  Attribute a;
  // The attribute is assembled by hand because a group without visible delimiters has no spelling
  // that could be lexed from text.
  a.path = lex("argvane");
  tokens::TokenStream inside = lex("name =");
  inside.push_back(tokens::group(tokens::Delimiter::None, lex("\"x\"")));
  a.args.push_back(tokens::group(tokens::Delimiter::Parenthesis, inside));
  const Meta m = parse_meta(a);
  const Meta& item = nested_meta(m, 0);
  // The group must not get in the way: the value is a single token and reads as the string x, just
  // as if the literal had been written directly.
  ASSERT_EQ(item.value.tokens.size(), 1u);
  EXPECT_TRUE(item.value.is_str());
  EXPECT_EQ(item.value.str_value(), "x");
}

TEST(Meta, RejectsWhatIsNoMetaItem) {
  // Within a list an item ends as soon as it is complete, so a::b reads a as a word and then asks
  // for a comma. The end of the parentheses counts as end of input, as for name = ). Leftovers
  // outside the list, as in #[argvane(a) b], give "unexpected token" instead.
  const struct {
    const char* attribute;
    const char* message;
  } cases[] = {
      {"#[argvane(a::b = \"x\")]", "expected `,`"},
      {"#[argvane(name = some_ident)]", "expected literal"},
      {"#[argvane(name = )]", "unexpected end of input, expected literal"},
      {"#[argvane(name = - x)]", "expected literal"},
      {"#[argvane(name[\"x\"])]", "expected `,`"},
      {"#[argvane(name{})]", "expected `,`"},
      {"#[argvane(a b)]", "expected `,`"},
      {"#[argvane(a = \"x\" \"y\")]", "expected `,`"},
      {"#[argvane(a,,)]", "expected identifier or literal"},
      {"#[argvane(= 1)]", "expected identifier or literal"},
      {"#[argvane = x]", "expected literal"},
      {"#[argvane = 1 2]", "unexpected token"},
      {"#[argvane{}]", "unexpected token"},
      {"#[argvane[]]", "unexpected token"},
      {"#[argvane(a) b]", "unexpected token"},
      {"#[argvane::x(a)]", "expected identifier"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attribute);
    EXPECT_EQ(meta_error(c.attribute), c.message);
  }
}

TEST(PathStr, ReadsAPathAtTheLiteralsSpan) {
  // The span argument is given to the tokens made from the string, so a later error can point at
  // the literal; 12 is an arbitrary value that the loop below looks for.
  const Type p = parse_path_str("::std::convert::From::from", 12);
  EXPECT_EQ(p.kind, Type::Kind::Path);
  EXPECT_TRUE(p.leading_colon);
  EXPECT_EQ(p.segments.size(), 4u);
  EXPECT_TRUE(tokens_match(p.tokens, "::std::convert::From::from"));
  for (const auto& t : p.tokens) EXPECT_EQ(t.span, 12u);

  // Blanks around the path vanish in lexing, but the :: before the < is kept in the tokens.
  const Type g = parse_path_str(" Vec::<u8>::new ", 3);
  EXPECT_TRUE(tokens_match(g.tokens, "Vec::<u8>::new"));
  EXPECT_TRUE(tokens_match(parse_path_str("a::b<T>", 1).tokens, "a::b<T>"));
}

TEST(PathStr, ErrorTexts) {
  // Text that cannot be lexed, such as a lone parenthesis, must also arrive as a ParseError, with
  // the fixed message "lex error". In a::b() the path ends at b, since parenthesized arguments are
  // not read here, and the parentheses are left over.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "unexpected end of input, expected identifier"},
      {"   ", "unexpected end of input, expected identifier"},
      {"a b", "unexpected token"},
      {"a::", "unexpected end of input, expected identifier"},
      {"a::b()", "unexpected token"},
      {"1", "expected identifier"},
      {"fn", "expected identifier, found keyword `fn`"},
      {"<T as U>::x", "expected identifier"},
      {"(", "lex error"},
      {"\"", "lex error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parse_path_str(c.text, 1);
      // Reached only when no exception was thrown; without it, accepted text would pass unnoticed.
      ADD_FAILURE() << "parsed";
    } catch (const ParseError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(DebugStr, EscapesAsRustDebugDoes) {
  const struct {
    std::string text;
    const char* debug;
  } cases[] = {
      {"", R"("")"},
      {"plain text", R"("plain text")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"it's", R"("it's")"},
      {"a\\b", R"("a\\b")"},
      {"l1\nl2\r\t", R"("l1\nl2\r\t")"},
      {std::string("nul\0", 4), R"("nul\0")"},
      {"\x01\x1b\x1f\x7f", R"("\u{1}\u{1b}\u{1f}\u{7f}")"},
      {"\xc2\x80\xc2\x9f", R"("\u{80}\u{9f}")"},
      {"\xc2\xa0\xc3\xa9\xe2\x82\xac", "\"\xc2\xa0\xc3\xa9\xe2\x82\xac\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.debug);
    EXPECT_EQ(debug_str(c.text), c.debug);
  }
  EXPECT_EQ(debug_form(ParseError("expected `,`")), R"(Error("expected `,`"))");
  // Quotes within the message are escaped once, so the outer pair still marks where it begins and
  // ends.
  EXPECT_EQ(debug_form(ParseError("say \"x\"")), R"(Error("say \"x\""))");
}

TEST(DebugStr, FormsTheMessageOfABadPathString) {
  // Joins the two halves tested separately above: the message raised by the path reader goes
  // through debug_form unchanged.
  try {
    parse_path_str("", 1);
    ADD_FAILURE() << "parsed";
  } catch (const ParseError& e) {
    EXPECT_EQ(debug_form(e),
              R"(Error("unexpected end of input, expected identifier"))");
  }
}

}  // namespace
}  // namespace argvane::syntax
