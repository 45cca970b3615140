// The C entry under input that no compiler would send: groups nested far
// past the limit, literal records whose text is no literal, identifier
// records whose text is no identifier, types nested past the reader's
// limit. Every call returns 0 with output or 1 with a message, and frees
// what it allocated (the sanitizer and valgrind runs check that part).
#include "bridge/c_api.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/wire.h"
#include "support/read_output.h"
#include "syntax/literal_value.h"
#include "tokens/lexer.h"
#include "tokens/token.h"
#include "unicode/utf8.h"

namespace argvane::bridge {
namespace {

using Bytes = std::vector<unsigned char>;
using tokens::TokenStream;
using tokens::TokenTree;

struct Outcome {
  int status = -1;
  std::string text;  // the message, or the output bytes
  bool has_buffer = false;
};

Outcome call(const Bytes& input) {
  unsigned char* out = nullptr;
  std::size_t out_len = 0;
  Outcome r;
  r.status = argvane_expand(input.data(), input.size(), nullptr, &out, &out_len);
  r.has_buffer = out != nullptr;
  if (out != nullptr) r.text.assign(reinterpret_cast<const char*>(out), out_len);
  argvane_free(out, out_len);
  return r;
}

Bytes wire(const std::string& item) { return testing::encoded(tokens::lex(item, 1)); }

// Replaces the text of every token whose text is `from`, at any depth.
void replace_text(TokenStream& s, const std::string& from, const std::string& to) {
  for (TokenTree& t : s) {
    if (!t.is_group() && t.text == from) t.text = to;
    if (t.is_group()) replace_text(t.stream, from, to);
  }
}

// The largest depth of open groups in a wire buffer, read without the
// decoder (whose limit is the input's).
std::size_t wire_depth(const std::string& bytes) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  for (std::size_t at = 0; at + wire_header_size <= bytes.size();) {
    const auto tag = static_cast<unsigned char>(bytes[at]);
    std::size_t len = 0;
    for (int i = 3; i >= 0; --i) len = len << 8 | static_cast<unsigned char>(bytes[at + 5 + i]);
    if (tag >= 6 && tag <= 9) deepest = std::max(deepest, ++depth);
    if (tag == 10) --depth;
    at += wire_header_size + len;
  }
  return deepest;
}

// The call ended as the C entry promises: output that decodes, or a message
// in UTF-8.
::testing::AssertionResult ended_cleanly(const Outcome& r) {
  if (!r.has_buffer) return ::testing::AssertionFailure() << "no buffer";
  if (r.status == 1) {
    if (r.text.empty() || !unicode::is_valid_utf8(r.text))
      return ::testing::AssertionFailure() << "bad message: " << r.text;
    return ::testing::AssertionSuccess();
  }
  if (r.status != 0) return ::testing::AssertionFailure() << "status " << r.status;
  try {
    argvane::testing::read_output(reinterpret_cast<const unsigned char*>(r.text.data()), r.text.size());
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << e.what();
  }
  return ::testing::AssertionSuccess();
}

Bytes nested_opens(std::size_t depth, bool closed) {
  Bytes bytes;
  auto record = [&bytes](unsigned char tag) {
    bytes.push_back(tag);
    bytes.insert(bytes.end(), 8, 0);  // span 0, no text
  };
  for (std::size_t i = 0; i < depth; ++i) record(static_cast<unsigned char>(6 + i % 4));
  if (closed)
    for (std::size_t i = 0; i < depth; ++i) record(10);
  return bytes;
}

TEST(CEntryRobustness, HundredThousandNestedGroupsEndInAMessage) {
  const std::string message =
      "argvane internal error: malformed token buffer: groups nested deeper than " +
      std::to_string(tokens::max_group_depth) + " at byte " +
      std::to_string(tokens::max_group_depth * wire_header_size);
  for (bool closed : {false, true}) {
    const Outcome r = call(nested_opens(100000, closed));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.text, message);
  }
  // At the limit the groups are read; the item then fails to parse.
  const Outcome at_limit = call(nested_opens(tokens::max_group_depth, true));
  EXPECT_EQ(at_limit.status, 1);
  EXPECT_EQ(at_limit.text.rfind("called `Result::unwrap()` on an `Err` value: Error(", 0), 0u)
      << at_limit.text;
}

TEST(CEntryRobustness, DeepTypesEndInTheReadersMessage) {
  std::string type;
  for (int i = 0; i < 100000; ++i) type += "Option<";
  type += "u8";
  type += std::string(100000, '>');
  const Outcome r = call(wire("struct S { x: " + type + " }"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.text,
            "called `Result::unwrap()` on an `Err` value: Error(\"type nested too deeply\")");
}

TEST(CEntryRobustness, OutputAroundTheDeepestGroupsStaysWithinAFewLevels) {
  // A field type of 255 slices sits 256 groups deep with the struct's
  // braces; the templates put it a few levels deeper still. The Rust side
  // rebuilds any depth without recursion.
  const std::size_t n = tokens::max_group_depth - 1;
  const Outcome r =
      call(wire("struct S { x: " + std::string(n, '[') + "u8" + std::string(n, ']') + " }"));
  ASSERT_EQ(r.status, 0) << r.text;
  EXPECT_LE(wire_depth(r.text), tokens::max_group_depth + 16);
}

TEST(CEntryRobustness, AMessageThatQuotesANulCharacterArrivesWhole) {
  // Rust allows a NUL character in a string literal, and some messages
  // quote the literal as written: the message must not end at the NUL.
  const std::string nul(1, '\0');
  const Outcome r = call(wire("struct S { #[argvane(raw(x = \"(" + nul + "\"))] y: u8 }"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.text, "bad parameter x = \"(" + nul + "\": the parameter must be valid rust code");
}

TEST(CEntryRobustness, LiteralRecordsThatAreNoLiteralsNeverCrash) {
  // Every place where a literal's value is read, given texts that the
  // compiler would never send as a literal.
  const char* const items[] = {
      "#[doc = \"LIT\"] struct S { x: u8 }",
      "struct S { #[doc = \"LIT\"] x: u8 }",
      "#[argvane(name = \"LIT\")] struct S {}",
      "#[argvane(rename_all = \"LIT\")] struct S {}",
      "struct S { #[argvane(long = \"LIT\")] x: u8 }",
      "struct S { #[argvane(raw(alias = \"LIT\"))] x: u8 }",
      "struct S { #[argvane(parse(from_str = \"LIT\"))] x: u8 }",
      "struct S { #[argvane(parse(try_from_os_str = \"LIT\"))] x: u8 }",
      "struct S { #[argvane(\"LIT\")] x: u8 }",
      "struct S { x: [u8; \"LIT\"] }",
      "enum E { A = \"LIT\" }",
  };
  const char* const texts[] = {
      "\"", "\"abc", "\"\\", "\"\\\"", "\"\\u{", "\"\\u{110000}\"", "\"\\u{D800}\"",
      "\"\\u{}\"", "\"\\u{1234567}\"", "\"\\x\"", "\"\\xFF\"", "\"\\q\"", "\"a\"suffix",
      "r", "r\"", "r#\"x\"", "r##\"x\"#", "r#x", "b\"", "b\"\\xZZ\"", "c\"", "'", "'ab'",
      "''", "1", "-", "\"\\\r\n\"", "\"\r\"", "r\"\r\"",
      "\"\\\n   \\\n\"",  // line continuations
  };
  for (const char* item : items) {
    const TokenStream base = tokens::lex(item, 1);
    for (const char* text : texts) {
      SCOPED_TRACE(std::string(item) + " with " + text);
      TokenStream s = base;
      replace_text(s, "\"LIT\"", text);
      EXPECT_TRUE(ended_cleanly(call(testing::encoded(s))));
    }
  }
}

TEST(CEntryRobustness, IdentifierRecordsThatAreNoIdentifiersAreRefused) {
  // The core makes call-site identifiers (builder method names) from the
  // texts of input identifiers, so a text that is no identifier is refused
  // as a malformed buffer before it reaches the core.
  const char* const texts[] = {"a b", "\"", "\\", "1x", "#", "a\"); panic!(\"",
                               "a-b", "a\nb"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TokenStream s = tokens::lex("struct S { #[argvane(long, short)] FIELD: u8 }", 1);
    replace_text(s, "FIELD", text);
    const Outcome r = call(testing::encoded(s));
    ASSERT_TRUE(ended_cleanly(r));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.text.find("identifier with a character no identifier has"),
              std::string::npos)
        << r.text;
  }
}

TEST(CEntryRobustness, NonAsciiIdentifiersBecomeLiteralsOfTheirText) {
  const char* const texts[] = {"\xC3\xA9", "\xE5\x8F\x98\xE9\x87\x8F", "_x1"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TokenStream s = tokens::lex("struct S { #[argvane(long, short)] FIELD: u8 }", 1);
    replace_text(s, "FIELD", text);
    const Outcome r = call(testing::encoded(s));
    ASSERT_TRUE(ended_cleanly(r));
    ASSERT_EQ(r.status, 0) << r.text;
    const TokenStream out =
        argvane::testing::read_output(reinterpret_cast<const unsigned char*>(r.text.data()), r.text.size());
    // The argument's name appears as `with_name("<text>")`.
    bool named = false;
    std::vector<const TokenStream*> todo = {&out};
    while (!todo.empty()) {
      const TokenStream* at = todo.back();
      todo.pop_back();
      for (std::size_t i = 0; i + 1 < at->size(); ++i) {
        if ((*at)[i].is_ident("with_name") && (*at)[i + 1].is_group()) {
          const TokenStream& arg = (*at)[i + 1].stream;
          ASSERT_EQ(arg.size(), 1u);
          EXPECT_EQ(tokens::lex(arg[0].text).size(), 1u) << arg[0].text;
          EXPECT_EQ(syntax::str_value(arg[0]), std::string(text));
          named = true;
        }
      }
      for (const TokenTree& t : *at)
        if (t.is_group()) todo.push_back(&t.stream);
    }
    EXPECT_TRUE(named);
  }
}

}  // namespace
}  // namespace argvane::bridge
