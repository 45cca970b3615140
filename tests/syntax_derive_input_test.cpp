// Reading whole derive inputs: every item shape the compiler accepts, the
// parts the generators read, and the errors for what is no item.
#include "syntax/derive_input.h"

#include <string>

#include <gtest/gtest.h>

#include "support/token_match.h"
#include "tokens/lexer.h"

namespace argvane::syntax {
namespace {

using argvane::testing::tokens_match;
using tokens::lex;

// Lexes and reads one item. A ParseError passes through to the caller, so in a test that does not
// expect it, a refused item fails the test instead of giving an empty result.
DeriveInput parse(std::string_view text) {
  return parse_derive_input(lex(text));
}

// Turns a refused item into its message, so refusals can be compared as plain strings. An accepted
// item gives "<parsed>", which matches none of the expected messages and therefore shows up as a
// mismatch. Only ParseError is caught; an exception of another type leaves the function and fails
// the test.
std::string error_of(std::string_view text) {
  try {
    parse(text);
  } catch (const ParseError& e) {
    return e.what();
  }
  return "<parsed>";
}

// Checks acceptance alone: the result of each parse is dropped, so an item read into the wrong
// shape would still pass here. The tests below look at the shapes. A new syntax form belongs in
// this list and, if generators read it, in one of those tests too.
TEST(DeriveInput, AcceptsEveryItemForm) {
  const char* const items[] = {
      // Structs of each body kind.
      "struct S;",
      "struct S {}",
      "struct S();",
      "struct S { a: u8 }",
      "struct S { a: u8, }",
      "struct S(u8, pub String,);",
      "struct S { #[a] #[b(c)] pub a: u8, pub(crate) b: u16, }",
      // Visibilities.
      "pub struct S;",
      "pub(crate) struct S;",
      "pub(self) struct S;",
      "pub(super) struct S;",
      "pub(in a::b) struct S;",
      "pub(in ::a) struct S;",
      "crate struct S;",
      "struct S { crate a: u8, pub(in super::x) b: u8 }",
      // Generics of every parameter kind.
      "struct S<> {}",
      "struct S<'a> { a: &'a u8 }",
      "struct S<'a, 'b: 'a, 'c: 'a + 'b,> {}",
      "struct S<'a:> {}",
      "struct S<T> { t: T }",
      "struct S<T: Clone + ?Sized = u8> {}",
      "struct S<T: ?Sized + for<'a> Fn(&'a u8) -> u8 + 'static> {}",
      "struct S<T: (Clone) + ~const Default, U:, V: Clone +> {}",
      "struct S<T = Vec<Vec<u8>>> {}",
      "struct S<const N: usize> {}",
      "struct S<const N: usize = 3, const M: i8 = -1, const K: u8 = { 1 + 2 }> {}",
      "struct S<const N: usize = M, const B: bool = true> {}",
      "struct S<#[cfg(x)] 'a, #[may_dangle] T, #[a] const N: u8> {}",
      // Where clauses, before a body, after tuple fields, on a unit struct.
      "struct S<T> where T: Clone { t: T }",
      "struct S<T> where T: Clone, { t: T }",
      "struct S<'a, T> where 'a: 'static, T: 'a + Iterator<Item = u8>, "
      "Vec<T>: Clone, <T as Iterator>::Item: Copy, for<'b> &'b T: Send {}",
      "struct S<T>(T) where T: Clone;",
      "struct S<T> where T: Clone;",
      "struct S<T> where T:;",
      "struct S<T> where;",
      // Enums.
      "enum E {}",
      "enum E { A }",
      "enum E { A, B, }",
      "enum E { A { a: u8, b: String }, B(u8), C(u8, u16,), D {}, F() }",
      "enum E { #[doc = \"x\"] A, #[a::b(c = 1)] B { #[c] x: u8 } }",
      "enum E { A = 1, B = -2, C = 1 << 3, D = X::<u8, u16>::V, F = 2 }",
      "enum E { A = <T as Tr<u8, u16>>::V, B = f(1, 2), C = { 3 } }",
      "enum E { A = 1 < 2, B = 3 <= 4, C = 5 >> 1, D = 1 as u8 as i32 }",
      "enum E<T: Clone> where T: Copy { A(T) }",
      "pub enum E { pub A }",
      // Unions.
      "union U { a: u8, b: f32 }",
      "pub union U<T: Copy> where T: Clone { a: T, }",
      // Attributes with odd contents.
      "#[a] #[b::c] #[::d] #[e = 1 + 2] #[f { x y z }] #[g[1]] struct S;",
      "#[type] #[unsafe(no_mangle)] #[doc = r#\"raw\"#] struct S;",
      "/// Doc comment\n/** block */ struct S { /// field\n a: u8 }",
      // Raw identifiers.
      "struct r#type { r#fn: r#struct }",
      "enum r#match { r#if }",
  };
  for (const char* item : items) {
    // All items share one assertion, so without the trace a failure would not say which item was
    // refused.
    SCOPED_TRACE(item);
    EXPECT_NO_THROW(parse(item));
  }
}

TEST(DeriveInput, ReadsStructShape) {
  // The line feed after `About` ends the doc comment; without it the comment would swallow the
  // rest of the item. The input mixes an ordinary attribute with a doc comment, and a field that
  // has attribute and visibility with one that has neither.
  const DeriveInput d = parse(
      "#[derive(Argvane)] /// About\n pub struct Opts<'a, T> where T: Clone "
      "{ #[argvane(long)] pub(crate) name: &'a str, count: Vec<T> }");
  EXPECT_EQ(d.data, DeriveInput::Data::Struct);
  EXPECT_EQ(d.ident.text, "Opts");
  EXPECT_TRUE(tokens_match(d.vis, "pub"));
  // The doc comment counts as an attribute of its own, after the derive and in source order.
  ASSERT_EQ(d.attrs.size(), 2u);
  EXPECT_TRUE(tokens_match(d.attrs[0].tokens, "#[derive(Argvane)]"));
  EXPECT_TRUE(tokens_match(d.attrs[0].path, "derive"));
  // `args` is all that follows the path, including its parentheses or its `=`. A reader of the
  // value has to step over that first token.
  EXPECT_TRUE(tokens_match(d.attrs[0].args, "(Argvane)"));
  EXPECT_TRUE(tokens_match(d.attrs[1].path, "doc"));
  // The doc text keeps the blank after the slashes: `/// About` gives " About". Trimming is left
  // to whoever uses the text.
  EXPECT_TRUE(tokens_match(d.attrs[1].args, "= \" About\""));
  EXPECT_TRUE(tokens_match(d.generics.params, "'a, T"));
  EXPECT_TRUE(tokens_match(d.generics.args, "'a, T"));
  // The clause includes the keyword `where`, so it can be copied into a header as it stands and
  // adds nothing when empty.
  EXPECT_TRUE(tokens_match(d.generics.where_clause, "where T: Clone"));

  ASSERT_EQ(d.fields.kind, Fields::Kind::Named);
  ASSERT_EQ(d.fields.fields.size(), 2u);
  const Field& name = d.fields.fields[0];
  ASSERT_EQ(name.attrs.size(), 1u);
  EXPECT_TRUE(tokens_match(name.attrs[0].tokens, "#[argvane(long)]"));
  EXPECT_TRUE(tokens_match(name.vis, "pub(crate)"));
  ASSERT_TRUE(name.named());
  EXPECT_EQ(name.ident.text, "name");
  // The kind names only the outermost form of the type; the lifetime and the `str` behind it are
  // found in the tokens.
  EXPECT_EQ(name.ty.kind, Type::Kind::Reference);
  EXPECT_TRUE(tokens_match(name.ty.tokens, "&'a str"));
  const Field& count = d.fields.fields[1];
  // A missing visibility is an empty stream, not a separate flag.
  EXPECT_TRUE(count.vis.empty());
  EXPECT_TRUE(count.attrs.empty());
  EXPECT_TRUE(tokens_match(count.ty.tokens, "Vec<T>"));
}

TEST(DeriveInput, ReadsEveryVisibility) {
  const struct {
    const char* item;
    const char* vis;
  } cases[] = {
      {"pub struct S;", "pub"},
      {"pub(crate) struct S;", "pub(crate)"},
      {"pub(self) struct S;", "pub(self)"},
      {"pub(super) struct S;", "pub(super)"},
      {"pub(in a::b) struct S;", "pub(in a::b)"},
      {"crate struct S;", "crate"},
      {"struct S;", ""},
  };
  // The last case expects the empty text, which lexes to no tokens and so matches only an empty
  // visibility.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_TRUE(tokens_match(parse(c.item).vis, c.vis));
  }
}

TEST(DeriveInput, TellsVisibilityFromTupleFieldType) {
  // `pub (A, B)` is a public tuple-typed field; `crate::A` is a path.
  const DeriveInput d = parse("struct S(pub (A, B), crate::A, pub(crate) u8);");
  ASSERT_EQ(d.fields.kind, Fields::Kind::Unnamed);
  // Three fields show that the comma inside `(A, B)` did not split the first one: it belongs to a
  // parenthesis group, which is a single token tree.
  ASSERT_EQ(d.fields.fields.size(), 3u);
  EXPECT_TRUE(tokens_match(d.fields.fields[0].vis, "pub"));
  EXPECT_EQ(d.fields.fields[0].ty.kind, Type::Kind::Tuple);
  EXPECT_TRUE(tokens_match(d.fields.fields[0].ty.tokens, "(A, B)"));
  EXPECT_TRUE(d.fields.fields[1].vis.empty());
  EXPECT_TRUE(tokens_match(d.fields.fields[1].ty.tokens, "crate::A"));
  EXPECT_TRUE(tokens_match(d.fields.fields[2].vis, "pub(crate)"));
  // Tuple fields have no name, so `named()` has to be asked before `ident` is used.
  EXPECT_FALSE(d.fields.fields[2].named());
}

TEST(DeriveInput, ReadsGenericsOfEveryKind) {
  // One parameter list is read into three forms. `params` is the list as written, down to the
  // trailing comma. `impl_params` drops the defaults `= u8` and `= 3`, which Rust does not allow
  // on an `impl`, but keeps bounds and attributes. `args` keeps just the names, for use after the
  // type's own name: `const N: usize = 3` becomes `N`.
  const DeriveInput d = parse(
      "struct S<'a: 'b + 'c, #[x] T: Clone + ?Sized = u8, const N: usize = 3,>"
      "(T) where T: Copy;");
  EXPECT_TRUE(tokens_match(
      d.generics.params,
      "'a: 'b + 'c, #[x] T: Clone + ?Sized = u8, const N: usize = 3,"));
  EXPECT_TRUE(tokens_match(d.generics.impl_params,
                           "'a: 'b + 'c, #[x] T: Clone + ?Sized, const N: usize"));
  EXPECT_TRUE(tokens_match(d.generics.args, "'a, T, N"));
  // Here the clause stands after the tuple fields, not before a body, and still ends up in the
  // same member.
  EXPECT_TRUE(tokens_match(d.generics.where_clause, "where T: Copy"));
  EXPECT_FALSE(d.generics.empty());
  EXPECT_TRUE(parse("struct S;").generics.empty());
  EXPECT_TRUE(parse("struct S;").generics.where_clause.empty());
}

TEST(DeriveInput, ReadsUnitAndTupleStructs) {
  EXPECT_EQ(parse("struct S;").fields.kind, Fields::Kind::Unit);
  const DeriveInput t = parse("struct S(#[a] pub u8, String);");
  ASSERT_EQ(t.fields.kind, Fields::Kind::Unnamed);
  ASSERT_EQ(t.fields.fields.size(), 2u);
  EXPECT_EQ(t.fields.fields[0].attrs.size(), 1u);
  EXPECT_TRUE(tokens_match(t.fields.fields[1].ty.tokens, "String"));
  // Empty braces are Named with no fields, which differs from Unit. Code that tells the two apart
  // must look at `kind`, since the field list is empty in both.
  EXPECT_EQ(parse("struct S {}").fields.kind, Fields::Kind::Named);
  EXPECT_TRUE(parse("struct S {}").fields.fields.empty());
}

TEST(DeriveInput, ReadsEnumVariants) {
  // The discriminants test where a variant ends. Angle brackets are plain punctuation to the
  // lexer, not groups, so the comma in `X::<u8, u16>` is at the same level as the one that
  // separates variants. In `3 < 4,` the `<` opens nothing, and the next comma does end the
  // variant.
  const DeriveInput d = parse(
      "enum E { #[doc = \"a\"] A, B { x: u8, y: String }, C(u8), D = 1 << 2,"
      " F = X::<u8, u16>::V, G = <T as Tr<A, B>>::K + 1, H = 3 < 4, }");
  EXPECT_EQ(d.data, DeriveInput::Data::Enum);
  // Splitting at every comma would give more than seven entries, and treating each `<` as an
  // opening bracket would run past the end of H.
  ASSERT_EQ(d.variants.size(), 7u);
  EXPECT_EQ(d.variants[0].ident.text, "A");
  EXPECT_EQ(d.variants[0].attrs.size(), 1u);
  EXPECT_EQ(d.variants[0].fields.kind, Fields::Kind::Unit);
  // No discriminant is an empty stream; a present one is stored without its `=`.
  EXPECT_TRUE(d.variants[0].discriminant.empty());
  EXPECT_EQ(d.variants[1].fields.kind, Fields::Kind::Named);
  EXPECT_EQ(d.variants[1].fields.fields.size(), 2u);
  EXPECT_EQ(d.variants[2].fields.kind, Fields::Kind::Unnamed);
  EXPECT_EQ(d.variants[2].fields.fields.size(), 1u);
  EXPECT_TRUE(tokens_match(d.variants[3].discriminant, "1 << 2"));
  EXPECT_TRUE(tokens_match(d.variants[4].discriminant, "X::<u8, u16>::V"));
  EXPECT_TRUE(tokens_match(d.variants[5].discriminant, "<T as Tr<A, B>>::K + 1"));
  EXPECT_TRUE(tokens_match(d.variants[6].discriminant, "3 < 4"));
  EXPECT_EQ(d.variants[6].ident.text, "H");
}

TEST(DeriveInput, ReadsUnions) {
  // A union puts its fields in the same `fields` member as a struct, so `data` is what tells them
  // apart.
  const DeriveInput d = parse("union U { a: u8, pub b: f32 }");
  EXPECT_EQ(d.data, DeriveInput::Data::Union);
  EXPECT_EQ(d.fields.kind, Fields::Kind::Named);
  EXPECT_EQ(d.fields.fields.size(), 2u);
  // `union` is only a keyword before a name.
  EXPECT_EQ(parse("struct union;").ident.text, "union");
}

TEST(DeriveInput, KeepsRawIdentifiers) {
  const DeriveInput d = parse("struct r#type { r#fn: u8 }");
  // The text has no `r#`; the prefix lives only in the `raw` flag. Code that builds an identifier
  // from the text alone would print the keyword `type`.
  EXPECT_EQ(d.ident.text, "type");
  EXPECT_TRUE(d.ident.raw);
  EXPECT_TRUE(d.fields.fields[0].ident.raw);
}

TEST(DeriveInput, FieldTypesKeepTheirSpans) {
  // The body's tokens come from another span than the item's keyword.
  tokens::TokenStream input = lex("struct S", 1);
  // The body is a separate group with span 7, while the keyword and the name carry span 1.
  input.push_back(tokens::group(tokens::Delimiter::Brace,
                                lex("a: Vec<u8>, b: u8", 7), 7));
  const DeriveInput d = parse_derive_input(input);
  EXPECT_EQ(d.ident.span, 1u);
  const tokens::TokenStream& ty = d.fields.fields[0].ty.tokens;
  // `Vec<u8>` is four tokens: `Vec`, `<`, `u8` and `>`. Each must keep span 7 and not take over
  // the item's.
  ASSERT_EQ(ty.size(), 4u);
  for (const auto& t : ty) EXPECT_EQ(t.span, 7u);
}

TEST(DeriveInput, CopiedTypeDoesNotStayJointToWhatFollowed) {
  // In `Vec<u8>,` the `>` is joint to the comma; emitted alone before `=`
  // it must not glue into `>=`.
  const DeriveInput d = parse("struct S { a: Vec<u8>, }");
  const tokens::TokenStream& ty = d.fields.fields[0].ty.tokens;
  // Calling `back()` on an empty stream is undefined, so the test has to stop here if the type
  // came out empty.
  ASSERT_FALSE(ty.empty());
  EXPECT_TRUE(ty.back().is_punct('>'));
  EXPECT_EQ(ty.back().spacing, tokens::Spacing::Alone);
}

TEST(DeriveInput, ReadsInvisibleGroupsFromMacros) {
  // A declarative macro hands `$vis`, `$t:ty` and `#[$m:meta]` over in
  // invisible groups; an empty `$vis` is an empty group.
  using tokens::Delimiter;
  // Source text cannot spell an invisible group, so the stream is put together by hand. It stands
  // for `#[doc = "x"] struct S { pub(crate) a: Vec<u8> }`, with an empty group where the struct's
  // visibility would be.
  tokens::TokenStream input;
  input.push_back(tokens::punct('#'));
  tokens::TokenStream meta;
  meta.push_back(tokens::group(Delimiter::None, lex("doc = \"x\"")));
  input.push_back(tokens::group(Delimiter::Bracket, meta));
  input.push_back(tokens::group(Delimiter::None, {}));
  tokens::append(input, lex("struct S"));
  tokens::TokenStream body;
  body.push_back(tokens::group(Delimiter::None, lex("pub(crate)")));
  tokens::append(body, lex("a:"));
  body.push_back(tokens::group(Delimiter::None, lex("Vec<u8>")));
  input.push_back(tokens::group(Delimiter::Brace, body));

  const DeriveInput d = parse_derive_input(input);
  ASSERT_EQ(d.attrs.size(), 1u);
  EXPECT_TRUE(tokens_match(d.attrs[0].path, "doc"));
  EXPECT_TRUE(tokens_match(d.attrs[0].args, "= \"x\""));
  // The empty group must be consumed before `struct` and leave nothing behind, so the item reads
  // as private.
  EXPECT_TRUE(d.vis.empty());
  ASSERT_EQ(d.fields.fields.size(), 1u);
  // Only presence is checked here; whether the tokens still sit inside their invisible group is
  // left open.
  EXPECT_FALSE(d.fields.fields[0].vis.empty());
  // The type stays a Group and is not unwrapped to the path inside. Code that looks for a `Vec` or
  // `Option` has to see through this kind itself.
  EXPECT_EQ(d.fields.fields[0].ty.kind, Type::Kind::Group);
}

TEST(DeriveInput, RejectsWhatIsNoItem) {
  // The messages are compared in full, so rewording one in the reader means changing it here.
  // "Unexpected end of input" also covers the end of a group: in `struct S { a: }` the type is
  // missing before the closing brace, and in `#[]` the path is. The lists of expected tokens
  // shrink as the item proceeds: after `struct S` a `where` is still possible, after its where
  // clause only a body or `;`.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "unexpected end of input, expected one of: `struct`, `enum`, `union`"},
      {"fn f() {}", "expected one of: `struct`, `enum`, `union`"},
      {"pub", "unexpected end of input, expected one of: `struct`, `enum`, `union`"},
      {"#![a] struct S;", "expected square brackets"},
      {"#[] struct S;", "unexpected end of input, expected identifier"},
      {"struct", "unexpected end of input, expected identifier"},
      {"struct 1;", "expected identifier"},
      {"struct fn;", "expected identifier, found keyword `fn`"},
      {"struct S", "unexpected end of input, expected one of: `where`, parentheses, curly braces, `;`"},
      {"struct S = 1;", "expected one of: `where`, parentheses, curly braces, `;`"},
      {"struct S where T: X", "unexpected end of input, expected curly braces or `;`"},
      {"struct S()", "unexpected end of input, expected `where` or `;`"},
      {"struct S() where T: X", "unexpected end of input, expected `;`"},
      {"struct S; struct T;", "unexpected token"},
      {"struct S {} ;", "unexpected token"},
      {"struct S { a: u8 b: u8 }", "expected `,`"},
      {"struct S { a u8 }", "expected `:`"},
      {"struct S { a: }", "unexpected end of input, expected one of: `for`, "
                          "parentheses, `fn`, `unsafe`, `extern`, identifier, `::`, `<`, "
                          "`dyn`, square brackets, `*`, `&`, `!`, `impl`, `_`, lifetime"},
      {"struct S { type: u8 }", "expected identifier, found keyword `type`"},
      {"struct S(u8 u8);", "expected `,`"},
      {"struct S<T;", "expected `,`"},
      {"struct S<1> {}", "expected one of: lifetime, `const`, identifier"},
      {"enum E;", "expected curly braces"},
      {"enum E { A B }", "expected `,`"},
      {"enum E { A = }", "unexpected end of input, expected expression"},
      {"enum E { A = 1, = 2 }", "expected identifier"},
      {"union U(u8);", "expected curly braces"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A mismatch does not end the loop, so one run reports every case whose message differs.
    EXPECT_EQ(error_of(c.text), c.message);
  }
}

}  // namespace
}  // namespace argvane::syntax
