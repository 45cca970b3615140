/*
 * Checks that `string_literal` turns text into a literal with the escaped form and the given span,
 * and that `lex` reads the result back as the same single token.
 */
#include "tokens/literal.h"

#include <gtest/gtest.h>

#include <string>

#include "tokens/lexer.h"

namespace argvane::tokens {
namespace {

TEST(StringLiteral, EscapesWhatCouldEndOrBreakTheLiteral) {
  struct Case {
    std::string text;
    std::string literal;
  };
  // The text is a std::string because two rows hold a NUL byte and need an explicit length. The
  // expected `\01` is the escape `\0` followed by the digit 1. The cut-off sequence E2 82 becomes
  // one U+FFFD, while ED A0 80 becomes three.
  const Case cases[] = {
      {"", R"("")"},
      {"plain words", R"("plain words")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\path\\", R"("C:\\path\\")"},
      {"\\\"", R"("\\\"")"},
      {"raw end \"# and \"##", R"("raw end \"# and \"##")"},
      {"comment end */ /* //", R"("comment end */ /* //")"},
      {"line\nfeed\r\n\ttab", R"("line\nfeed\r\n\ttab")"},
      {std::string("nul\0byte", 8), R"("nul\0byte")"},
      {std::string("\0" "1", 2), R"("\01")"},
      {"\x01\x1f\x7f", R"("\u{1}\u{1f}\u{7f}")"},
      {"\xC2\x80\xC2\x9F\xC2\xA0", "\"\\u{80}\\u{9f}\xC2\xA0\""},
      {"quote ' stays", R"("quote ' stays")"},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x80\xA8", "\"caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x80\xA8\""},
      {"{} #name $x", R"("{} #name $x")"},
      // bytes that are not UTF-8: one U+FFFD per bad sequence
      {"a\xFF" "b", "\"a\xEF\xBF\xBD" "b\""},
      {"\xE2\x82", "\"\xEF\xBF\xBD\""},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.literal);
    const TokenTree made = string_literal(c.text, 9);
    EXPECT_TRUE(made.is_literal());
    EXPECT_EQ(made.text, c.literal);
    EXPECT_EQ(made.span, 9u);
    // The result lexes back as exactly this one literal.
    const TokenStream again = lex(made.text);
    // Guards the index below: a quote left unescaped could split the text into more tokens.
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].is_literal());
    EXPECT_EQ(again[0].text, made.text);
  }
}

}  // namespace
}  // namespace argvane::tokens
