/*
 * Tests the wire format against a second reading of it written by hand: `record` lays out bytes
 * without the encoder, and `records_of` splits the encoder's output without the decoder. A mistake
 * that encoder and decoder share, which a round trip would hide, therefore still shows. Buffers
 * that stand for input go through `decode_stream`, which refuses Text and Texts records; encoded
 * output, which may hold them, is read with `testing::read_output`. The core's own lexer and
 * printer are used only to split and compare the texts inside those records.
 */
#include "bridge/wire.h"

#include "expansion.h"
#include "lib/entry.h"
#include "support/read_output.h"
#include "tokens/lexer.h"
#include "tokens/printer.h"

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
  // The default `~0u` means the true byte length of the text. Any other value is written as given,
  // so a record can lie about its length: `record(b, 1, 0, "ab", 5)` promises five bytes and
  // supplies two.
  const std::uint32_t len =
      len_field == ~0u ? static_cast<std::uint32_t>(text.size()) : len_field;
  out.push_back(tag);
  // Lowest byte first: the span 0x01020304 goes out as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(span >> (8 * i)));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(len >> (8 * i)));
  out.insert(out.end(), text.begin(), text.end());
}

TokenStream decode(const Bytes& bytes) {
  return decode_stream(bytes.data(), bytes.size());
}

std::string decode_error(const Bytes& bytes) {
  // Only `WireError` is turned into text; another exception type fails the test by itself. A
  // buffer that is accepted gives "no error", which equals none of the expected messages.
  try {
    decode(bytes);
  } catch (const WireError& e) {
    return e.what();
  }
  return "no error";
}

// The name is given without its `r#`: the flag alone marks it as raw, just as the record's tag
// does on the wire.
TokenTree raw_ident(const std::string& name, tokens::SpanId span) {
  TokenTree t = tokens::ident(name, span);
  t.raw = true;
  return t;
}

// The decoded stream and the encoded bytes are each compared with a fixed value, not with each
// other. The group takes its span from its opening record, here 0x01020304 to show the byte order;
// the Close record has span 0.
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
  EXPECT_EQ(testing::encoded(expected), bytes);
}

TEST(WireFormat, EveryTokenKindAndDelimiterSurvivesARoundTrip) {
  // Nearly every token has a span of its own, so a swapped or lost span breaks the comparison;
  // 0xFFFFFFFF and 0 are the ends of the range. Each Joint character is either followed by
  // punctuation or the quote of a lifetime. The decoder would change the spacing of any other one,
  // and the streams would then differ.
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
           tokens::ident("é", 15), tokens::ident("_", 16), tokens::ident("a_1", 17)},
          8),
      tokens::group(Delimiter::Parenthesis, {}, 0),
  };
  EXPECT_EQ(testing::read_output(testing::encoded(stream)), stream);
  // An empty stream has no header or end mark: it is zero bytes in both directions.
  EXPECT_TRUE(testing::encoded({}).empty());
  EXPECT_TRUE(decode({}).empty());
}

TEST(WireFormat, MalformedBuffersAreRejectedWithTheProblemAndItsOffset) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;
  };
  // Lets a table row fill its buffer with several `record` calls inside the initializer.
  auto build = [](auto&& f) {
    Bytes b;
    f(b);
    return b;
  };
  const std::string prefix = "malformed token buffer: ";
  // The offset in a message is the start of the offending record, counted as nine header bytes
  // plus the text of each record before it. After `record(b, 1, 0, "a")` the next record is at 9 +
  // 1 = 10; after two records without text it is at 18. In the first row the seven bytes are fewer
  // than one header.
  const std::vector<Case> cases = {
      {"header cut short", {1, 0, 0, 0, 0, 1, 0},
       "truncated record header at byte 0"},
      {"text cut short",
       build([](Bytes& b) { record(b, 1, 0, "ab", 5); }),
       "truncated record text at byte 0"},
      {"tag zero", build([](Bytes& b) { record(b, 0, 0, "a"); }),
       "unknown record tag 0 at byte 0"},
      {"tag past Texts",
       build([](Bytes& b) { record(b, 1, 0, "a"); record(b, 13, 0); }),
       "unknown record tag 13 at byte 10"},
      {"Text, which only output holds",
       build([](Bytes& b) { record(b, 1, 0, "x"); record(b, 11, 0, "a b"); }),
       "Text record, which only the core writes at byte 10"},
      {"Texts, which only output holds",
       build([](Bytes& b) { record(b, 12, 0, "(a b)"); record(b, 11, 0); }),
       "Texts record, which only the core writes at byte 0"},
      {"Close without open",
       build([](Bytes& b) { record(b, 7, 0); record(b, 10, 0); record(b, 10, 0); }),
       "Close without an open group at byte 18"},
      {"group left open",
       build([](Bytes& b) { record(b, 6, 0); record(b, 8, 0); record(b, 10, 0);
                            // The groups open at bytes 0 and 9, and the Close at 18 ends the
                            // second. The group opened at 27 is then the innermost one left open,
                            // and it is reported rather than the one at 0, which is not closed
                            // either.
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
      {"ident starting with a digit", build([](Bytes& b) { record(b, 1, 0, "1a"); }),
       "identifier with a character no identifier has at byte 0"},
      {"ident with a dash", build([](Bytes& b) { record(b, 2, 0, "a-b"); }),
       "identifier with a character no identifier has at byte 0"},
      {"ident with a space", build([](Bytes& b) { record(b, 1, 0, "a b"); }),
       "identifier with a character no identifier has at byte 0"},
      {"ident with a non-ASCII symbol",
       build([](Bytes& b) { record(b, 1, 0, "a\xe2\x82\xac"); }),
       "identifier with a character no identifier has at byte 0"},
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
  // The tags cycle through the four opening kinds, 6 to 9, so the limit is tested across all
  // delimiters. The span is the group's index from the outside, which lets a test tell how deep a
  // group sits.
  for (std::size_t i = 0; i < depth; ++i) record(bytes, 6 + i % 4, i);
  if (closed)
    for (std::size_t i = 0; i < depth; ++i) record(bytes, 10, 0);
  return bytes;
}

TEST(WireFormat, NestingIsBoundedByTheCoresGroupDepth) {
  const std::size_t limit = tokens::max_group_depth;
  // Exactly the limit must still be accepted; the limit plus one is tested below.
  const TokenStream deepest = decode(nested_opens(limit, true));
  EXPECT_EQ(testing::read_output(testing::encoded(deepest)), deepest);
  const TokenTree* innermost = &deepest.at(0);
  // Takes one step fewer than the limit, since `deepest.at(0)` is already the first level. The
  // innermost group therefore has the span `limit - 1`. `at` throws if a level is missing, where
  // `[]` would read out of bounds.
  for (std::size_t i = 1; i < limit; ++i) innermost = &innermost->stream.at(0);
  EXPECT_TRUE(innermost->stream.empty());
  EXPECT_EQ(innermost->span, limit - 1);

  // The opening records hold no text, so the first group past the limit starts at `limit *
  // wire_header_size`.
  const std::string too_deep = "malformed token buffer: groups nested deeper than " +
                               std::to_string(limit) + " at byte " +
                               std::to_string(limit * wire_header_size);
  EXPECT_EQ(decode_error(nested_opens(limit + 1, true)), too_deep);
  // None of these groups is closed, yet the message is about depth: decoding stops at the first
  // opening record past the limit and does not get to the end of the buffer.
  EXPECT_EQ(decode_error(nested_opens(100000, false)), too_deep);
}

// The records of an encoded buffer, read back by hand, each Text record with
// its text from the leading Texts record, which is left out.
struct Record {
  int tag;
  std::uint32_t span;
  std::string text;
  // Compares all three fields, so that whole vectors of records can be given to `EXPECT_EQ`.
  bool operator==(const Record& o) const {
    return tag == o.tag && span == o.span && text == o.text;
  }
};

// GoogleTest prints records through this when a comparison fails. It has to be in the namespace of
// `Record` to be found.
std::ostream& operator<<(std::ostream& os, const Record& r) {
  return os << "{" << r.tag << ", " << r.span << ", \"" << r.text << "\"}";
}

std::vector<Record> records_of(const Bytes& bytes) {
  std::vector<Record> out;
  std::size_t pos = 0;
  // Stops when less than one header is left; the check after the loop reports such leftover bytes.
  while (pos + wire_header_size <= bytes.size()) {
    auto u32 = [&](std::size_t at) {
      // Each byte is widened before the shift, because an `unsigned char` would be promoted to a
      // signed `int`, and a high byte shifted by 24 could reach its sign bit.
      return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
             std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
    };
    const std::uint32_t len = u32(pos + 5);
    // Within a record the tag is at offset 0, the span at 1 to 4, the length at 5 to 8 and the
    // text from 9 on.
    out.push_back({bytes[pos], u32(pos + 1),
                   std::string(bytes.begin() + pos + 9, bytes.begin() + pos + 9 + len)});
    pos += wire_header_size + len;
  }
  EXPECT_EQ(pos, bytes.size());
  constexpr int kText = 11, kTexts = 12;
  // Without a leading Texts record there is nothing to fill in, and the records are returned as
  // they stand.
  if (out.empty() || out.front().tag != kTexts) return out;
  // The Texts text is each text in parentheses: split at its groups, and
  // check that the groups print back to exactly that text.
  std::vector<std::string> texts;
  std::string joined;
  // For the stream of the first WireText test the text is `(impl Parse for)(fn f(x:u8)->)({1})`:
  // three outer groups, whose contents go in this order to the three Text records. Parentheses
  // inside a text do no harm, as the lexer nests them.
  for (const TokenTree& group : tokens::lex(out.front().text)) {
    const TokenStream& trees = group.stream;
    texts.emplace_back();
    tokens::print_compact_to(texts.back(), trees.data(), trees.data() + trees.size());
    joined += "(" + texts.back() + ")";
  }
  EXPECT_EQ(joined, out.front().text);
  // Removed only now, because the lines above still read its text through `out.front()`.
  out.erase(out.begin());
  std::size_t used = 0;
  for (Record& r : out) {
    if (r.tag != kText) continue;
    // A Text record is empty on the wire, as its text is held in the Texts record; a text here
    // would mean it was written twice.
    EXPECT_EQ(r.text, "");
    EXPECT_LT(used, texts.size());
    // The expectation above does not stop the function, so the index is checked again before it is
    // used.
    if (used < texts.size()) r.text = texts[used++];
  }
  // Together with the check in the loop this makes the number of Text records equal to the number
  // of groups in Texts.
  EXPECT_EQ(used, texts.size());
  return out;
}

// Tag values written out as numbers, not taken from `WireTag`, so a changed value shows up as a
// difference in the expected records.
constexpr int kIdent = 1, kAlone = 3, kJoint = 4, kLiteral = 5, kParen = 6,
              kBrace = 7, kNone = 9, kClose = 10, kText = 11;

TEST(WireText, CallSiteRunsAreMergedAndUserSpannedTreesStayRecords) {
  // impl Parse for <user Name> { fn f(x: u8) -> <user Type> { 1 } }
  TokenStream stream = tokens::lex("impl Parse for");
  // A span other than 0 marks a token of the user. A Text record has no place for it, so the token
  // ends the run before it and gets a record of its own.
  stream.push_back(tokens::ident("Name", 4));
  TokenStream body = tokens::lex("fn f(x: u8) ->");
  body.push_back(tokens::ident("Type", 5));
  append(body, tokens::lex("{ 1 }"));
  // The brace group has span 0 but holds the user's `Type`, so it cannot be part of a text. It is
  // written as an opening and a Close record, with new runs inside.
  stream.push_back(tokens::group(Delimiter::Brace, body));

  const std::vector<Record> expected = {
      {kText, 0, "impl Parse for"},
      {kIdent, 4, "Name"},
      {kBrace, 0, ""},
      {kText, 0, "fn f(x:u8)->"},  // `>` is Alone before the user's type
      {kIdent, 5, "Type"},
      {kText, 0, "{1}"},  // one group alone is worth a Text
      {kClose, 0, ""},
  };
  EXPECT_EQ(records_of(testing::encoded(stream)), expected);
  // The records above show how the stream was split; this shows that reading them gives back the
  // same tokens, spacing and spans.
  EXPECT_EQ(testing::read_output(testing::encoded(stream)), stream);
}

TEST(WireText, TreesTheTextCannotCarryStayRecords) {
  struct Case {
    const char* what;
    TokenStream stream;
    std::vector<Record> records;
  };
  // Invisible delimiters have no written form, so the group needs records even with span 0. Its
  // content `u8 x` can still be a text. The `a` and `b` around it are single identifiers and stay
  // Ident records.
  const TokenStream none_group = {
      tokens::ident("a"),
      tokens::group(Delimiter::None, {tokens::ident("u8"), tokens::ident("x")}),
      tokens::ident("b")};
  // The last character of a text reads back as Alone, so a run cannot end in Joint punctuation.
  // Without the second `:` the run would end in the first, which is Joint too, so both become
  // records and only `a` is left.
  const TokenStream joint_before_user = {
      tokens::ident("a"), tokens::punct(':', Spacing::Joint),
      tokens::punct(':', Spacing::Joint), tokens::punct(':', Spacing::Alone, 2)};
  const TokenStream user_inside_group = {
      tokens::ident("a"), tokens::ident("b"),
      tokens::group(Delimiter::Parenthesis, {tokens::ident("c"), tokens::ident("d", 3)})};
  // In a text, `-b` would read back with an Alone `-`, so the Joint one sent here is kept in a
  // record.
  const TokenStream joint_before_ident = {
      tokens::ident("a"), tokens::punct('-', Spacing::Joint), tokens::ident("b")};
  // Printed together the two slashes would start a comment and swallow `b`. With the first one in
  // a record, the text `/b` is harmless.
  const TokenStream comment_pair = {
      tokens::ident("a"), tokens::punct('/', Spacing::Joint),
      tokens::punct('/', Spacing::Alone), tokens::ident("b")};
  // A single literal token with its sign inside; as text it would read back as two tokens, `-` and
  // `1`.
  const TokenStream signed_literal = {
      tokens::ident("a"), tokens::literal("-1"), tokens::ident("b")};
  // Lexes to a quote followed by the raw identifier `b`. The quote gets a record and a new run
  // begins after it.
  const TokenStream raw_lifetime = tokens::lex("a 'r#b c");
  const std::vector<Case> cases = {
      {"the quote of a raw lifetime", raw_lifetime,
       {{kIdent, 0, "a"}, {kJoint, 0, "'"}, {kText, 0, "r#b c"}}},
      {"invisible group", none_group,
       {{kIdent, 0, "a"}, {kNone, 0, ""}, {kText, 0, "u8 x"}, {kClose, 0, ""},
        {kIdent, 0, "b"}}},
      {"Joint punctuation before a user token", joint_before_user,
       {{kIdent, 0, "a"}, {kJoint, 0, ":"}, {kJoint, 0, ":"}, {kAlone, 2, ":"}}},
      {"group holding a user token", user_inside_group,
       {{kText, 0, "a b"}, {kParen, 0, ""}, {kIdent, 0, "c"}, {kIdent, 3, "d"},
        {kClose, 0, ""}}},
      {"Joint punctuation before an identifier", joint_before_ident,
       {{kIdent, 0, "a"}, {kJoint, 0, "-"}, {kIdent, 0, "b"}}},
      {"punctuation that would print a comment", comment_pair,
       {{kIdent, 0, "a"}, {kJoint, 0, "/"}, {kText, 0, "/b"}}},
      {"literal with a sign", signed_literal,
       {{kIdent, 0, "a"}, {kLiteral, 0, "-1"}, {kIdent, 0, "b"}}},
  };
  for (const Case& c : cases) {
    const Bytes bytes = testing::encoded(c.stream);
    EXPECT_EQ(records_of(bytes), c.records) << c.what;
    // The decoder settles Joint punctuation that no punctuation follows.
    TokenStream decoded = c.stream;
    // Only this row changes on reading. The Joint characters of the other rows stand before
    // punctuation or are the quote of a lifetime, and keep their spacing.
    if (c.stream == joint_before_ident) decoded[1].spacing = Spacing::Alone;
    EXPECT_EQ(testing::read_output(bytes), decoded) << c.what;
  }
}

TEST(WireFormat, JointPunctuationIsJointOnlyBeforePunctuation) {
  // All punctuation is sent as Joint, so each Alone found below was set while reading.
  const TokenStream sent = {
      tokens::punct('<', Spacing::Joint), tokens::ident("T"),
      tokens::punct('&', Spacing::Joint), tokens::punct('\'', Spacing::Joint),
      tokens::ident("a"), tokens::punct(':', Spacing::Joint), tokens::punct(':', Spacing::Joint),
      tokens::group(Delimiter::Parenthesis, {tokens::punct('-', Spacing::Joint)})};
  const TokenStream got = testing::read_output(testing::encoded(sent));
  // Must be an ASSERT, because the lines below index into the result.
  ASSERT_EQ(got.size(), sent.size());
  EXPECT_EQ(got[0].spacing, Spacing::Alone);  // before an identifier
  EXPECT_EQ(got[2].spacing, Spacing::Alone);  // before a lifetime's quote
  EXPECT_EQ(got[3].spacing, Spacing::Joint);  // the quote of a lifetime
  EXPECT_EQ(got[5].spacing, Spacing::Joint);  // before more punctuation
  EXPECT_EQ(got[6].spacing, Spacing::Alone);  // before a group
  EXPECT_EQ(got[7].stream[0].spacing, Spacing::Alone);  // last in its group
}

// Every Text the encoder writes for real output lexes back to exactly the
// trees it stands for, spacing of the last token included, so reading the
// buffer as the bridge does gives the generated stream unchanged.
TEST(WireText, GeneratedOutputSurvivesTheTextRecords) {
  const char* const items[] = {
      "/// The tool.\n#[argvane(name = \"tool\", about = \"x\")]\n"
      "struct Opt<'a, T: Clone> where T: Default {\n"
      "  /// Verbose mode.\n#[argvane(short, long)] verbose: bool,\n"
      "  #[argvane(long = \"level\", default_value = \"3\")] level: u32,\n"
      "  #[argvane(short = \"i\", parse(try_from_str = \"parse_it\"))] input: Option<String>,\n"
      "  names: Vec<String>,\n"
      "  #[argvane(subcommand)] cmd: Cmd,\n}",
      "enum Cmd {\n  /// Adds.\n Add { #[argvane(long)] all: bool, path: Vec<String> },\n"
      "  #[argvane(name = \"rm\")] Remove(RemoveArgs),\n"
      "  Other { #[argvane(short = \"n\", default_value = \"-1\")] n: i64 },\n}",
  };
  Environment env;
  env.pkg_name = "tool";
  env.pkg_version = "1.2.3";
  // The item is lexed with span 1 and so differs from generated tokens with span 0. The output
  // mixes both kinds, which makes the encoder switch between texts and single records.
  for (const char* item : items) {
    const TokenStream out = lib::argvane(tokens::lex(item, 1), env);
    ASSERT_FALSE(out.empty()) << item;
    const Bytes bytes = testing::encoded(out);
    // records_of checks that every text prints back to itself.
    std::size_t texts = 0;
    for (const Record& r : records_of(bytes))
      if (r.tag == kText) ++texts;
    // Without this the round trip could pass on plain records alone and say nothing about the
    // texts.
    EXPECT_GT(texts, 0u) << item;
    EXPECT_EQ(testing::read_output(bytes), out) << item;
  }
}

}  // namespace
}  // namespace argvane::bridge
