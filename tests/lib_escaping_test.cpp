// Text of the user's or the build's that the expansion writes into a string
// literal (doc comments, `name = "..."` and other string values, the
// CARGO_PKG_* variables) can never end the literal early or become code:
// each generated literal lexes as exactly one literal token whose value is
// exactly that text, and the whole output prints as text that lexes back
// into the same tokens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/lib_expand.h"
#include "syntax/literal_value.h"
#include "tokens/lexer.h"
#include "tokens/printer.h"

namespace {

using argvane::Environment;
using argvane::testing::demo_env;
using argvane::testing::expand;
namespace tokens = argvane::tokens;

// Texts that would break out of a carelessly written literal or comment.
const std::vector<std::string>& odd_texts() {
  static const std::vector<std::string> texts = {
      "a \"quoted\" word",
      "back\\slash and \\\" and \\n",
      "\"# and \"## and #\"",
      "ends in a backslash \\",
      "comment */ closer and /* opener",
      "line\nfeed",
      "carriage\rreturn and \r\n pair",
      "tab\there",
      std::string("nul\0inside", 10),
      "\"); panic!(\"boom\"); (\"",
      "} impl Drop for X { fn drop(&mut self) {} } {",
      "caf\xC3\xA9 \xE5\x8F\x98\xE9\x87\x8F \xF0\x9F\x98\x80 \xCE\xA3",       // é 变量 😀 Σ
      "zero\xE2\x80\x8Bwidth, bom\xEF\xBB\xBF, line\xE2\x80\xA8sep, nel\xC2\x85",
      "control \x01\x1F\x7F chars",
      "\\u{41} is not an escape here",
  };
  return texts;
}

// Rust source for a string literal that denotes `text`, written without the
// code under test.
std::string rust_literal(const std::string& text) {
  static const char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The literal arguments of every call `.name(<one literal>)` and
// `name(<one literal>)` in `s`, in order.
void literal_args(const tokens::TokenStream& s, const std::string& name,
                  std::vector<const tokens::TokenTree*>& out) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i].is_ident(name) && i + 1 < s.size() &&
        s[i + 1].is_group(tokens::Delimiter::Parenthesis) &&
        s[i + 1].stream.size() == 1 && s[i + 1].stream[0].is_literal())
      out.push_back(&s[i + 1].stream[0]);
    if (s[i].is_group()) literal_args(s[i].stream, name, out);
  }
}

// Checks that the call `name` holds exactly the literals of `expected`, in
// order, each one token that denotes its text, and that the whole output
// survives printing and lexing.
void expect_literals(const tokens::TokenStream& out, const std::string& name,
                     const std::vector<std::string>& expected) {
  std::vector<const tokens::TokenTree*> found;
  literal_args(out, name, found);
  ASSERT_EQ(found.size(), expected.size()) << tokens::print(out);
  for (std::size_t i = 0; i < found.size(); ++i) {
    const tokens::TokenStream alone = tokens::lex(found[i]->text);
    ASSERT_EQ(alone.size(), 1u) << found[i]->text;
    EXPECT_TRUE(alone[0].is_literal());
    EXPECT_EQ(alone[0].text, found[i]->text);
    EXPECT_EQ(argvane::syntax::str_value(*found[i]), expected[i]) << found[i]->text;
  }
  const tokens::TokenStream again = tokens::lex(tokens::print(out));
  ASSERT_EQ(again.size(), out.size());
  for (std::size_t i = 0; i < out.size(); ++i)
    EXPECT_EQ(tokens::print(again[i]), tokens::print(out[i]));
}

TEST(Escaping, NameValuesBecomeLiteralsOfExactlyTheirText) {
  for (const std::string& text : odd_texts()) {
    SCOPED_TRACE(rust_literal(text));
    const std::string lit = rust_literal(text);
    // The container's name, a field's name (used by with_name and long and
    // by the reading of its value) and free-form builder values.
    const tokens::TokenStream out = expand(
        "#[argvane(name = " + lit + ", about = " + lit + ")]\n"
        "struct S { #[argvane(name = " + lit + ", long, help = " + lit +
        ", default_value = " + lit + ")] x: String }");
    expect_literals(out, "new", {text});
    expect_literals(out, "about", {text});
    expect_literals(out, "with_name", {text});
    expect_literals(out, "long", {text});
    expect_literals(out, "help", {text});
    expect_literals(out, "default_value", {text});
    expect_literals(out, "value_of", {text});

    const tokens::TokenStream sub = expand(
        "enum E { #[argvane(name = " + lit + ")] A }");
    expect_literals(sub, "with_name", {text});
  }
}

TEST(Escaping, PackageVariablesBecomeLiteralsOfExactlyTheirText) {
  for (const std::string& text : odd_texts()) {
    SCOPED_TRACE(rust_literal(text));
    Environment env;
    env.pkg_name = text;
    env.pkg_version = text;
    env.pkg_description = text;
    env.pkg_authors = text + ":" + text;
    std::string authors = text + ", " + text;
    for (std::size_t at = authors.find(':'); at != std::string::npos;
         at = authors.find(':', at + 2))
      authors.replace(at, 1, ", ");
    const tokens::TokenStream out = expand("struct S {}", env);
    expect_literals(out, "new", {text});
    expect_literals(out, "version", {text});
    expect_literals(out, "about", {text});
    expect_literals(out, "author", {authors});
    // Every variant gets the same defaults.
    const tokens::TokenStream e = expand("enum E { A }", env);
    expect_literals(e, "version", {text, text});
  }
}

TEST(Escaping, DocCommentsBecomeLiteralsOfExactlyTheirText) {
  // Each text stands between two words, so the trimming of doc lines does
  // not touch it; a line feed splits a line in two and the pieces lose the
  // blanks around them, as doc comments do.
  for (const std::string& text : odd_texts()) {
    SCOPED_TRACE(rust_literal(text));
    std::string expected = "a " + text + " b";
    std::string merged;
    for (std::size_t start = 0;;) {
      std::size_t lf = expected.find('\n', start);
      std::string piece = expected.substr(start, lf == std::string::npos ? std::string::npos
                                                                          : lf - start);
      while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\r' ||
                                piece.back() == '\t'))
        piece.pop_back();
      while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
        piece.erase(0, 1);
      merged += piece;
      if (lf == std::string::npos) break;
      merged += '\n';
      start = lf + 1;
    }
    const std::string lit = rust_literal(expected);
    const tokens::TokenStream out = expand(
        "#[doc = " + lit + "] struct S { #[doc = " + lit + "] x: u8 }");
    expect_literals(out, "about", {merged});
    expect_literals(out, "help", {merged});
  }
}

TEST(Escaping, DocCommentLinesAndBlocksKeepTheirText) {
  // What line and block comments can hold (no line break in a line comment,
  // no `*/` in a block comment), written as the comments themselves.
  const struct {
    const char* source;
    const char* text;
  } cases[] = {
      {"/// a \"quoted\" \\ \"# word\n", "a \"quoted\" \\ \"# word"},
      {"/// tab\there, \"); panic!(\"x\n", "tab\there, \"); panic!(\"x"},
      {"/// caf\xC3\xA9 \xF0\x9F\x98\x80\n", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"/** block \"# \\ with\n  two lines */", "block \"# \\ with\ntwo lines"},
      {"/// ends with a backslash \\\n", "ends with a backslash \\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const tokens::TokenStream out = expand(std::string(c.source) + "struct S {}");
    expect_literals(out, "about", {c.text});
  }
  // A NUL character is allowed in a comment.
  const tokens::TokenStream nul =
      expand("/// a" + std::string(1, '\0') + "b\nstruct S {}");
  expect_literals(nul, "about", {std::string("a\0b", 3)});
}

}  // namespace
