#include "bridge/wire.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace argvane::bridge {
namespace {

using tokens::Delimiter;
using tokens::Spacing;
using tokens::TokenStream;
using tokens::TokenTree;
using Bytes = std::vector<unsigned char>;

// Appends one record, laid out by hand: tag, span and length little-endian.
void record(Bytes& out, std::uint8_t tag, std::uint32_t span,
            const std::string& text = "", std::uint32_t len_field = ~0u) {
  const std::uint32_t len =
      len_field == ~0u ? static_cast<std::uint32_t>(text.size()) : len_field;
  out.push_back(tag);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(span >> (8 * i)));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(len >> (8 * i)));
  out.insert(out.end(), text.begin(), text.end());
}

TokenStream decode(const Bytes& bytes) {
  return decode_stream(bytes.data(), bytes.size());
}

std::string decode_error(const Bytes& bytes) {
  try {
    decode(bytes);
  } catch (const WireError& e) {
    return e.what();
  }
  return "no error";
}

TokenTree raw_ident(const std::string& name, tokens::SpanId span) {
  TokenTree t = tokens::ident(name, span);
  t.raw = true;
  return t;
}

TEST(WireFormat, RecordsLaidOutByHandDecodeAndEncodeExactly) {
  Bytes bytes;
  record(bytes, 2, 3, "type");               // RawIdent
  record(bytes, 6, 0x01020304);              // OpenParen
  record(bytes, 4, 1, ":");                  // PunctJoint
  record(bytes, 3, 0, ":");                  // PunctAlone
  record(bytes, 5, 2, "\"x\"");              // Literal
  record(bytes, 10, 0);                      // Close
  record(bytes, 1, 9, "a");                  // Ident

  const TokenStream expected = {
      raw_ident("type", 3),
      tokens::group(Delimiter::Parenthesis,
                    {tokens::punct(':', Spacing::Joint, 1),
                     tokens::punct(':', Spacing::Alone, 0),
                     tokens::literal("\"x\"", 2)},
                    0x01020304),
      tokens::ident("a", 9),
  };
  EXPECT_EQ(decode(bytes), expected);
  EXPECT_EQ(encode_stream(expected), bytes);
}

TEST(WireFormat, EveryTokenKindAndDelimiterSurvivesARoundTrip) {
  const TokenStream stream = {
      tokens::ident("struct", 1),
      raw_ident("match", 2),
      tokens::punct('#', Spacing::Alone, 3),
      tokens::group(
          Delimiter::Bracket,
          {tokens::ident("doc", 5), tokens::punct('=', Spacing::Alone, 6),
           tokens::literal("\" Grüße, 世界 \"", 7)},
          4),
      tokens::group(
          Delimiter::Brace,
          {tokens::punct('\'', Spacing::Joint, 9), tokens::ident("a", 10),
           tokens::group(
               Delimiter::None,
               {tokens::group(Delimiter::Parenthesis, {}, 12),
                tokens::punct('-', Spacing::Joint, 13),
                tokens::punct('>', Spacing::Alone, 14),
                tokens::literal("1u8", 0xFFFFFFFFu)},
               11),
           tokens::ident("é", 15)},
          8),
      tokens::group(Delimiter::Parenthesis, {}, 0),
  };
  EXPECT_EQ(decode(encode_stream(stream)), stream);
  EXPECT_TRUE(encode_stream({}).empty());
  EXPECT_TRUE(decode({}).empty());
}

TEST(WireFormat, MalformedBuffersAreRejectedWithTheProblemAndItsOffset) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;
  };
  auto build = [](auto&& f) {
    Bytes b;
    f(b);
    return b;
  };
  const std::string prefix = "malformed token buffer: ";
  const std::vector<Case> cases = {
      {"header cut short", {1, 0, 0, 0, 0, 1, 0},
       "truncated record header at byte 0"},
      {"text cut short",
       build([](Bytes& b) { record(b, 1, 0, "ab", 5); }),
       "truncated record text at byte 0"},
      {"tag zero", build([](Bytes& b) { record(b, 0, 0, "a"); }),
       "unknown record tag 0 at byte 0"},
      {"tag past Close",
       build([](Bytes& b) { record(b, 1, 0, "a"); record(b, 11, 0); }),
       "unknown record tag 11 at byte 10"},
      {"Close without open",
       build([](Bytes& b) { record(b, 7, 0); record(b, 10, 0); record(b, 10, 0); }),
       "Close without an open group at byte 18"},
      {"group left open",
       build([](Bytes& b) { record(b, 6, 0); record(b, 8, 0); record(b, 10, 0);
                            record(b, 9, 0); record(b, 1, 0, "x"); }),
       "group never closed at byte 27"},
      {"two punct chars", build([](Bytes& b) { record(b, 3, 0, "::"); }),
       "punctuation not one punctuation character at byte 0"},
      {"empty punct", build([](Bytes& b) { record(b, 4, 0, ""); }),
       "punctuation not one punctuation character at byte 0"},
      {"delimiter as punct", build([](Bytes& b) { record(b, 3, 0, "("); }),
       "punctuation not one punctuation character at byte 0"},
      {"letter as punct", build([](Bytes& b) { record(b, 4, 0, "a"); }),
       "punctuation not one punctuation character at byte 0"},
      {"NUL as punct", build([](Bytes& b) { record(b, 3, 0, std::string(1, '\0')); }),
       "punctuation not one punctuation character at byte 0"},
      {"empty ident", build([](Bytes& b) { record(b, 1, 0, ""); }),
       "empty identifier at byte 0"},
      {"empty raw ident", build([](Bytes& b) { record(b, 2, 0, ""); }),
       "empty identifier at byte 0"},
      {"ident not UTF-8", build([](Bytes& b) { record(b, 1, 0, "a\xff"); }),
       "identifier not valid UTF-8 at byte 0"},
      {"literal cut inside a character",
       build([](Bytes& b) { record(b, 5, 0, "\"\xc3\""); }),
       "literal not valid UTF-8 at byte 0"},
      {"empty literal", build([](Bytes& b) { record(b, 5, 0, ""); }),
       "empty literal at byte 0"},
      {"open with text", build([](Bytes& b) { record(b, 7, 0, "{"); }),
       "group record with text at byte 0"},
      {"Close with text",
       build([](Bytes& b) { record(b, 6, 0); record(b, 10, 0, ")"); }),
       "Close record with text at byte 9"},
      {"Close with a span",
       build([](Bytes& b) { record(b, 6, 0); record(b, 10, 4); }),
       "Close record with a span at byte 9"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decode_error(c.bytes), prefix + c.message) << c.what;
}

Bytes nested_opens(std::size_t depth, bool closed) {
  Bytes bytes;
  for (std::size_t i = 0; i < depth; ++i) record(bytes, 6 + i % 4, i);
  if (closed)
    for (std::size_t i = 0; i < depth; ++i) record(bytes, 10, 0);
  return bytes;
}

TEST(WireFormat, NestingIsBoundedByTheCoresGroupDepth) {
  const std::size_t limit = tokens::max_group_depth;
  const TokenStream deepest = decode(nested_opens(limit, true));
  EXPECT_EQ(decode(encode_stream(deepest)), deepest);
  const TokenTree* innermost = &deepest.at(0);
  for (std::size_t i = 1; i < limit; ++i) innermost = &innermost->stream.at(0);
  EXPECT_TRUE(innermost->stream.empty());
  EXPECT_EQ(innermost->span, limit - 1);

  const std::string too_deep = "malformed token buffer: groups nested deeper than " +
                               std::to_string(limit) + " at byte " +
                               std::to_string(limit * wire_header_size);
  EXPECT_EQ(decode_error(nested_opens(limit + 1, true)), too_deep);
  EXPECT_EQ(decode_error(nested_opens(100000, false)), too_deep);
}

}  // namespace
}  // namespace argvane::bridge
