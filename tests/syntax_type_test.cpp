// Reading types and paths: the structure the generators classify, the
// tokens they copy, the errors, and the nesting limit.
#include <string>

#include <gtest/gtest.h>

#include "support/token_match.h"
#include "syntax/derive_input.h"
#include "tokens/lexer.h"

namespace argvane::syntax {
namespace {

using argvane::testing::tokens_match;
using tokens::lex;

const char* kind_name(Type::Kind kind) {
  // There is no default case, so a compiler that checks switches over enums can report a kind
  // added later but not named here. The final "?" covers a value outside the enum.
  switch (kind) {
    case Type::Kind::Path: return "Path";
    case Type::Kind::Reference: return "Reference";
    case Type::Kind::Ptr: return "Ptr";
    case Type::Kind::Slice: return "Slice";
    case Type::Kind::Array: return "Array";
    case Type::Kind::Tuple: return "Tuple";
    case Type::Kind::Paren: return "Paren";
    case Type::Kind::Group: return "Group";
    case Type::Kind::BareFn: return "BareFn";
    case Type::Kind::TraitObject: return "TraitObject";
    case Type::Kind::ImplTrait: return "ImplTrait";
    case Type::Kind::Never: return "Never";
    case Type::Kind::Infer: return "Infer";
    case Type::Kind::Macro: return "Macro";
  }
  return "?";
}

// The parsed structure in a compact form: a path as its segments with
// their arguments (`'` lifetime, `=` binding, `:` constraint, `#` const,
// `()` parenthesized), a qualified self as `<>::`; other types by kind.
std::string describe(const Type& t) {
  // Only paths carry segments. For the other kinds the list must be empty, and the kind name
  // stands for the whole type, whatever is nested in it.
  if (t.kind != Type::Kind::Path) {
    EXPECT_TRUE(t.segments.empty());
    return kind_name(t.kind);
  }
  std::string out;
  // The self type itself is not shown, so <T as Trait>::X becomes <>::Trait::X: the trait's
  // segments come first, then the rest of the path.
  if (t.has_qself) out += "<>::";
  if (t.leading_colon) out += "::";
  for (std::size_t i = 0; i < t.segments.size(); ++i) {
    const PathSegment& seg = t.segments[i];
    if (i) out += "::";
    out += seg.ident.text;
    if (seg.args_kind == PathSegment::Args::Parenthesized) out += "()";
    // Segments with no arguments or with parenthesized ones are finished here. An empty angle list
    // still goes on, so Vec<> keeps its brackets and differs from Vec.
    if (seg.args_kind != PathSegment::Args::AngleBracketed) continue;
    out += '<';
    for (std::size_t j = 0; j < seg.args.size(); ++j) {
      const GenericArgument& arg = seg.args[j];
      if (j) out += ',';
      // Only type arguments are described in depth, by recursion; the others shrink to one mark.
      // X<Item<'a> = &'a u8, N> therefore gives X<=,N>.
      switch (arg.kind) {
        case GenericArgument::Kind::Type:
          EXPECT_FALSE(arg.type.tokens.empty());
          out += describe(arg.type);
          break;
        case GenericArgument::Kind::Lifetime: out += '\''; break;
        case GenericArgument::Kind::Binding: out += '='; break;
        case GenericArgument::Kind::Constraint: out += ':'; break;
        case GenericArgument::Kind::Const: out += '#'; break;
      }
      if (arg.kind != GenericArgument::Kind::Type) {
        // The type member is filled for type arguments alone. The u8 of a binding such as Item =
        // u8 is to be found in the argument's tokens, not here.
        EXPECT_TRUE(arg.type.tokens.empty());
      }
    }
    out += '>';
  }
  return out;
}

// Returns a marker when the text parses, so a missing error fails the comparison with a readable
// value. Exceptions other than ParseError pass through to gtest.
std::string error_of(std::string_view text) {
  try {
    parse_type(lex(text));
  } catch (const ParseError& e) {
    return e.what();
  }
  return "<parsed>";
}

TEST(Type, ReadsEveryTypeForm) {
  // Small marks decide the kind in several rows: the comma makes (u8,) a Tuple, while (Vec<u8>) is
  // a Paren, and the + makes Trait + Send a TraitObject without dyn. A path directly followed by !
  // and a delimiter is a Macro.
  const struct {
    const char* text;
    const char* shape;
  } cases[] = {
      {"u8", "u8"},
      {"Vec<u8>", "Vec<u8>"},
      {"std::option::Option<String>", "std::option::Option<String>"},
      {"::std::vec::Vec<u8>", "::std::vec::Vec<u8>"},
      {"Option::<T>", "Option<T>"},
      {"Vec::<u8>::Item", "Vec<u8>::Item"},
      {"Vec<>", "Vec<>"},
      {"Option<Option<u8>>", "Option<Option<u8>>"},
      {"HashMap<String, Vec<Option<u8>>>", "HashMap<String,Vec<Option<u8>>>"},
      {"Box<dyn Iterator<Item = u8>>", "Box<TraitObject>"},
      {"Cow<'a, str>", "Cow<',str>"},
      {"Cow<'_, str>", "Cow<',str>"},
      {"X<Item = u8, Item: Clone + Send, 'a, 3, { N }, -1, true, \"s\">",
       "X<=,:,',#,#,#,#,#>"},
      {"X<Item<'a> = &'a u8, N>", "X<=,N>"},
      {"X<a::B, A<B>::C>", "X<a::B,A<B>::C>"},
      {"Fn(u8) -> u8", "Fn()"},
      {"FnMut(A, B,)", "FnMut()"},
      {"Box<dyn Fn() -> u8 + Send>", "Box<TraitObject>"},
      {"<T as Trait>::X", "<>::Trait::X"},
      {"<T>::X", "<>::X"},
      {"<Vec<T> as IntoIterator>::Item", "<>::IntoIterator::Item"},
      {"<<A as B>::C as D<u8>>::E<F>", "<>::D<u8>::E<F>"},
      {"<F as Fn(u8)>::Output", "<>::Fn()::Output"},
      {"self::A", "self::A"},
      {"Self", "Self"},
      {"crate::a::B", "crate::a::B"},
      {"super::B", "super::B"},
      {"r#type", "type"},
      {"Vec<[u8; 4]>", "Vec<Array>"},
      {"Vec<&'a mut [u8]>", "Vec<Reference>"},
      {"&Vec<u8>", "Reference"},
      {"&'a mut T", "Reference"},
      {"&&T", "Reference"},
      {"*const T", "Ptr"},
      {"*mut *const u8", "Ptr"},
      {"[u8]", "Slice"},
      {"[u8; 4]", "Array"},
      {"[u8; N * 2]", "Array"},
      {"()", "Tuple"},
      {"(u8,)", "Tuple"},
      {"(u8, u16)", "Tuple"},
      {"(u8, u16,)", "Tuple"},
      {"(Vec<u8>)", "Paren"},
      {"fn()", "BareFn"},
      {"fn(u8) -> u8", "BareFn"},
      {"unsafe extern \"C\" fn(a: u8, _: u16, ...)", "BareFn"},
      {"extern fn(r#in: u8, args: ...)", "BareFn"},
      {"for<'a> fn(&'a u8) -> &'a u8", "BareFn"},
      {"for<'a, 'b,> unsafe fn(#[attr] u8,)", "BareFn"},
      {"fn() -> !", "BareFn"},
      {"dyn Iterator<Item = u8> + Send + 'static", "TraitObject"},
      {"dyn for<'a> Fn(&'a u8) + '_", "TraitObject"},
      {"dyn (Fn()) + ::std::marker::Send", "TraitObject"},
      {"dyn Send +", "TraitObject"},
      {"impl Iterator<Item = u8> + use<'a, T>", "ImplTrait"},
      {"impl ?Sized + Clone", "ImplTrait"},
      {"impl Fn() -> u8 + Send", "ImplTrait"},
      {"Trait + Send", "TraitObject"},
      {"for<'a> Fn(&'a u8) + Send", "TraitObject"},
      {"'a + Trait", "TraitObject"},
      {"!", "Never"},
      {"_", "Infer"},
      {"m!()", "Macro"},
      {"a::m![x]", "Macro"},
      {"m! { x y }", "Macro"},
      {"Vec<m!()>", "Vec<Macro>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Caught per case, so one text that fails to parse is reported under its own trace and the
    // remaining rows still run.
    try {
      const Type t = parse_type(lex(c.text));
      EXPECT_EQ(describe(t), c.shape);
      // Complements the shape, which loses detail: Option::<T> and Option<T> are both described as
      // Option<T>, but the tokens must still hold the extra :: because the generators copy them.
      EXPECT_TRUE(tokens_match(t.tokens, c.text));
    } catch (const ParseError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST(Type, ArgumentsHoldTheirOwnTokens) {
  const Type t = parse_type(lex("Box<dyn Iterator<Item = u8>, Cow<'a, str>>"));
  ASSERT_EQ(t.segments.size(), 1u);
  const std::vector<GenericArgument>& args = t.segments[0].args;
  // Fatal because both elements are indexed below. The count also shows that the comma inside
  // Cow<'a, str> does not split the outer list.
  ASSERT_EQ(args.size(), 2u);
  EXPECT_TRUE(tokens_match(args[0].tokens, "dyn Iterator<Item = u8>"));
  // For a type argument the argument and its type hold the same tokens, and the separating comma
  // belongs to neither.
  EXPECT_TRUE(tokens_match(args[0].type.tokens, "dyn Iterator<Item = u8>"));
  EXPECT_TRUE(tokens_match(args[1].tokens, "Cow<'a, str>"));
  // The inner `>` was joint to the outer one; the copy stands alone.
  EXPECT_EQ(args[1].tokens.back().spacing, tokens::Spacing::Alone);
  const Type& cow = args[1].type;
  ASSERT_EQ(cow.segments.size(), 1u);
  ASSERT_EQ(cow.segments[0].args.size(), 2u);
  EXPECT_TRUE(tokens_match(cow.segments[0].args[0].tokens, "'a"));
  EXPECT_TRUE(tokens_match(cow.segments[0].args[1].tokens, "str"));
}

TEST(Type, KeepsSpans) {
  // Lexing with a span of 9 marks the tokens, so a token that was rebuilt without its span would
  // show a different number.
  const Type t = parse_type(lex("Option<Vec<u8>>", 9));
  for (const auto& tok : t.tokens) EXPECT_EQ(tok.span, 9u);
  EXPECT_EQ(t.segments[0].ident.span, 9u);
  const Type& inner = t.segments[0].args[0].type;
  // The four tokens are Vec, <, u8 and >. The last one comes from the >> in the source, so this
  // also checks that the split-off half keeps its span.
  ASSERT_EQ(inner.tokens.size(), 4u);
  for (const auto& tok : inner.tokens) EXPECT_EQ(tok.span, 9u);
}

TEST(Type, ReadsTypeInInvisibleGroup) {
  // The stream is built by hand because such a group cannot be written as text. It is read as one
  // type of kind Group and stays a single token, instead of being replaced by the Vec<u8> within.
  tokens::TokenStream ts;
  ts.push_back(tokens::group(tokens::Delimiter::None, lex("Vec<u8>")));
  const Type t = parse_type(ts);
  EXPECT_EQ(t.kind, Type::Kind::Group);
  EXPECT_TRUE(t.segments.empty());
  ASSERT_EQ(t.tokens.size(), 1u);
  EXPECT_TRUE(t.tokens[0].is_group(tokens::Delimiter::None));

  // An open < can be lexed alone since angle brackets are ordinary punctuation, not group
  // delimiters. The argument and the closing > are then added piece by piece.
  tokens::TokenStream arg = lex("Option<");
  arg.push_back(tokens::group(tokens::Delimiter::None, lex("u8")));
  arg.push_back(tokens::punct('>'));
  EXPECT_EQ(describe(parse_type(arg)), "Option<Group>");
}

TEST(Type, RejectsWhatIsNoType) {
  // Shared by the rows where no type can start. The order of the alternatives is part of the
  // message, so reordering them in the reader breaks this test.
  const std::string expected_type =
      "expected one of: `for`, parentheses, `fn`, `unsafe`, `extern`, "
      "identifier, `::`, `<`, `dyn`, square brackets, `*`, `&`, `!`, `impl`, "
      "`_`, lifetime";
  // Several rows depend on where reading stops. In Vec<u8>> the first > closes the list and the
  // second is left over. In &dyn A + B the reference takes only dyn A, so + B is left over. Bounds
  // made of lifetimes alone are refused, with separate wording for dyn and impl.
  const struct {
    const char* text;
    std::string message;
  } cases[] = {
      {"", "unexpected end of input, " + expected_type},
      {"{}", expected_type},
      {"struct", expected_type},
      {"Vec<u8", "unexpected end of input, expected `,`"},
      {"Vec<u8 u16>", "expected `,`"},
      {"Vec<u8>>", "unexpected token"},
      {"u8 u16", "unexpected token"},
      {"*u8", "expected `const` or `mut`"},
      {"&dyn A + B", "unexpected token"},
      {"dyn 'a", "at least one trait is required for an object type"},
      {"impl 'a + 'b", "at least one trait must be specified"},
      {"dyn", "unexpected end of input, expected identifier"},
      {"<T as Trait>", "unexpected end of input, expected `::`"},
      {"<T as Trait>::", "unexpected end of input, expected identifier"},
      {"<T Trait>::X", "expected `>`"},
      {"a::fn", "expected identifier, found keyword `fn`"},
      {"a::", "unexpected end of input, expected identifier"},
      {"[u8;]", "unexpected end of input, expected expression"},
      {"[u8 4]", "expected `;`"},
      {"(u8 u16)", "expected `,`"},
      {"fn", "unexpected end of input, expected parentheses"},
      {"unsafe u8", "expected `fn`"},
      {"for<a> fn()", "expected lifetime"},
      {"m!", "unexpected end of input, expected one of: parentheses, curly "
             "braces, square brackets"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(error_of(c.text), c.message);
  }
}

// Repeats open and close depth times around inner: "Option<", "u8", ">" and 2 give
// Option<Option<u8>>. With an empty close it builds prefix forms, such as &&u8.
std::string nested(const std::string& open, const std::string& inner,
                   const std::string& close, std::size_t depth) {
  std::string text;
  // Reserves the exact final length, so the texts of 100000 levels are built without regrowing the
  // string.
  text.reserve((open.size() + close.size()) * depth + inner.size());
  for (std::size_t i = 0; i < depth; ++i) text += open;
  text += inner;
  for (std::size_t i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(Type, StopsAtTheNestingLimit) {
  // 256 levels of types are read; one more is refused.
  EXPECT_NO_THROW(parse_type(lex(nested("Option<", "u8", ">", 255))));
  // The innermost u8 is a level too: 255 wrappers and u8 make 256, and 256 wrappers make 257, one
  // over the limit.
  EXPECT_EQ(error_of(nested("Option<", "u8", ">", 256)),
            "type nested too deeply");
  // References have no closing part and count in the same way, so the limit does not depend on
  // brackets.
  EXPECT_NO_THROW(parse_type(lex(nested("&", "u8", "", 255))));
  EXPECT_EQ(error_of(nested("&", "u8", "", 256)), "type nested too deeply");
}

TEST(Type, DeepInputCannotExhaustTheStack) {
  // Far above the limit of 256, so a reader that recursed on some route without counting would go
  // very deep and could overflow the stack instead of returning an error.
  const std::size_t deep = 100000;
  // Each shape reaches the inner type by a different route through the reader. A new construct
  // that can hold a type needs its own row, because a limit kept on one route says nothing about
  // another. The brackets here are punctuation, so the depth lies in the types and not in nested
  // token groups.
  const struct {
    const char* open;
    const char* close;
  } shapes[] = {
      {"Option<", ">"},      // type arguments
      {"A<B: C<", ">>"},     // constraints and bounds
      {"A<I = B<", ">>"},    // bindings
      {"dyn A<", ">"},       // trait objects
      {"<T as A<", ">>::X"}, // qualified paths
      {"&mut ", ""},         // references
      {"fn() -> ", ""},      // return types
  };
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.open);
    // Comparing the message matters: these texts must be refused for their depth, not for some
    // syntax error met earlier.
    EXPECT_EQ(error_of(nested(s.open, "u8", s.close, deep)),
              "type nested too deeply");
  }
}

TEST(Path, ReadsPathsWithoutQualifiedSelf) {
  // A list written with ::< counts as the arguments of the segment before it, so c::<u8, 'a> has
  // the shape c<u8,'>, while the tokens keep the extra ::.
  const Type t = parse_path(lex("::a::b<T>::c::<u8, 'a>"));
  EXPECT_EQ(t.kind, Type::Kind::Path);
  EXPECT_EQ(describe(t), "::a::b<T>::c<u8,'>");
  EXPECT_TRUE(tokens_match(t.tokens, "::a::b<T>::c::<u8, 'a>"));
  EXPECT_EQ(describe(parse_path(lex("std::str::FromStr::from_str"))),
            "std::str::FromStr::from_str");

  // The first two texts are forms that parse_type accepts. Here a leading < is no identifier, and
  // after Fn the parentheses are not taken as arguments, so they remain as an unexpected token.
  const struct {
    const char* text;
    const char* message;
  } errors[] = {
      {"<T as U>::x", "expected identifier"},
      {"Fn(u8)", "unexpected token"},
      {"a b", "unexpected token"},
      {"", "unexpected end of input, expected identifier"},
  };
  for (const auto& e : errors) {
    SCOPED_TRACE(e.text);
    try {
      parse_path(lex(e.text));
      // A text that is accepted throws nothing and would skip the check in the handler, so it has
      // to be reported here.
      ADD_FAILURE() << "parsed";
    } catch (const ParseError& err) {
      EXPECT_EQ(std::string(err.what()), e.message);
    }
  }
}

}  // namespace
}  // namespace argvane::syntax
