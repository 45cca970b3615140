// Literal kinds and the text that string literals denote.
#include "syntax/literal_value.h"

#include <string>

#include <gtest/gtest.h>

#include "tokens/lexer.h"

namespace argvane::syntax {
namespace {

using tokens::lex;

// Lexes text that should form exactly one token tree. A wrong count is recorded with the text but
// does not stop the test. Empty input yields a default tree, so ts[0] is not read out of range,
// and of several trees the first one is used.
tokens::TokenTree one_token(std::string_view text) {
  tokens::TokenStream ts = lex(text);
  EXPECT_EQ(ts.size(), 1u) << text;
  return ts.empty() ? tokens::TokenTree{} : ts[0];
}

TEST(LitKind, ClassifiesEveryLiteralForm) {
  // Some rows differ only in what f32 means: in 0x1f32 it is three more hex digits, so the kind is
  // Int, while in 1f32 it is a suffix that makes a number without a dot a Float. A dot alone (1.)
  // or an exponent alone (1e3) is also enough for Float.
  const struct {
    const char* text;
    LitKind kind;
  } cases[] = {
      {"\"s\"", LitKind::Str},         {"r\"s\"", LitKind::Str},
      {"r#\"s\"#", LitKind::Str},      {"\"s\"suffix", LitKind::Str},
      {"b\"s\"", LitKind::ByteStr},    {"br\"s\"", LitKind::ByteStr},
      {"br#\"s\"#", LitKind::ByteStr}, {"c\"s\"", LitKind::CStr},
      {"cr\"s\"", LitKind::CStr},      {"b'x'", LitKind::Byte},
      {"'x'", LitKind::Char},          {"'\\n'", LitKind::Char},
      {"1", LitKind::Int},             {"1u8", LitKind::Int},
      {"1_000i64", LitKind::Int},      {"0x1f", LitKind::Int},
      {"0x1f32", LitKind::Int},        {"0b1010", LitKind::Int},
      {"0o17", LitKind::Int},          {"1f32", LitKind::Float},
      {"1f64", LitKind::Float},        {"1.5", LitKind::Float},
      {"1.", LitKind::Float},          {"1e3", LitKind::Float},
      {"1E-3", LitKind::Float},        {"2.5e+10f64", LitKind::Float},
      {"1_0.0_1", LitKind::Float},     {"1e_3", LitKind::Float},
      {"true", LitKind::Bool},         {"false", LitKind::Bool},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lit_kind(one_token(c.text)), c.kind);
  }
  // A negative number made as one literal token by code.
  EXPECT_EQ(lit_kind(tokens::literal("-1")), LitKind::Int);
  EXPECT_EQ(lit_kind(tokens::literal("-1.5")), LitKind::Float);
}

TEST(LitKind, NoneForOtherTokens) {
  // The text (1) lexes to a single group, so it passes the count in one_token, yet the literal
  // inside must not be found. Raw r#true is an identifier, not a Bool.
  for (const char* text : {"x", "r#true", "True", "-", "(1)"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(lit_kind(one_token(text)), LitKind::None);
  }
}

TEST(StrValue, ResolvesEveryEscape) {
  const struct {
    const char* text;
    // Held as std::string because some values contain NUL bytes: "a\0b" needs its explicit length
    // of 3, where a C string would end after the a.
    std::string value;
  } cases[] = {
      {R"("")", ""},
      {R"("abc")", "abc"},
      {R"("a\nb\rc\td")", "a\nb\rc\td"},
      {R"("\\ \' \"")", "\\ ' \""},
      {R"("a\0b")", std::string("a\0b", 3)},
      {R"("\x41\x7f\x00")", std::string("A\x7f\0", 3)},
      {R"("\u{48}\u{e9}\u{20AC}\u{1F600}")", "H\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {R"("\u{1_F6_00}")", "\xf0\x9f\x98\x80"},
      {"\"a\\\n   b\"", "ab"},
      {"\"a\\\n\n\t  \r\n b\"", "ab"},
      {"\"a\\\r\n  b\"", "ab"},
      {"\"two\nlines\"", "two\nlines"},
      {"\"\xc3\xa9t\xc3\xa9\"", "\xc3\xa9t\xc3\xa9"},
      {R"("value"suffix)", "value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A backslash before a line break drops the break and the whitespace after it, further line
    // breaks included, so both parts join to ab. A line break without a backslash stays in the
    // value.
    EXPECT_EQ(str_value(one_token(c.text)), c.value);
  }
}

TEST(StrValue, TakesRawStringsAsWritten) {
  // A raw string ends at a quote followed by as many # as opened it. In r##"a "# b"## the inner
  // quote has one # and two are needed, so it belongs to the value.
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {R"(r"a\nb")", R"(a\nb)"},
      {R"(r"")", ""},
      {R"(r#"a "quoted" b"#)", R"(a "quoted" b)"},
      {R"(r##"a "# b"##)", R"(a "# b)"},
      {R"(r#"x"#suffix)", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(str_value(one_token(c.text)), c.value);
  }
}

TEST(StrValue, NoneForOtherLiterals) {
  for (const char* text : {"b\"x\"", "br\"x\"", "c\"x\"", "'c'", "b'c'", "1",
                           "true", "x"}) {
    SCOPED_TRACE(text);
    // The result must be nullopt rather than an empty string, which is the valid value of the
    // literal "".
    EXPECT_EQ(str_value(one_token(text)), std::nullopt);
  }
}

}  // namespace
}  // namespace argvane::syntax
