// The wire format that carries token streams between the Rust bridge
// (src/bridge/lib.rs) and the core, in both directions.
//
// A buffer is a flat sequence of records, each
//
//     u8 tag | u32 span | u32 len | len bytes of text
//
// with the integers little-endian. The records list the token trees in
// source order; a group is its open record, the records of its contents and
// a Close record.
//
//     tag  record        span              text
//      1   Ident         the token's span  the name (not empty, no `r#`)
//      2   RawIdent      the token's span  the name, written `r#name`
//      3   PunctAlone    the token's span  one punctuation character
//      4   PunctJoint    the token's span  one punctuation character
//      5   Literal       the token's span  the literal as written (not empty)
//      6   OpenParen     the group's span  empty
//      7   OpenBrace     the group's span  empty
//      8   OpenBracket   the group's span  empty
//      9   OpenNone      the group's span  empty (invisible delimiter)
//     10   Close         0                 empty
//     11   Text          0                 several call-site trees as Rust text
//
// A Text record stands for the trees that `tokens::lex` of its text gives,
// all at span 0; the Rust bridge turns it into tokens with one
// `str::parse::<TokenStream>()`, which costs far less than building each
// token by itself. The encoder writes one for every run of two or more
// consecutive sibling trees (or a single group) that are "pure": the tree
// and everything inside it at span 0, no invisible group inside (the text
// cannot show one), and every token printed so that it lexes back the same
// (no signed literal, no Joint punctuation before an identifier or before
// `//`-like pairs). The text is the run printed by `tokens::print`: Joint
// punctuation is printed directly before the next punctuation, Alone
// punctuation before punctuation gets a space, so spacing survives. The
// last token of a parsed text is Alone, which is why a run never ends in
// Joint punctuation (`:` Joint before a user's `:` stays its own record);
// an Alone last punctuation (`<` before a user's type) comes out Alone as
// in the original stream. A single pure token stays its own record: it
// costs one call either way.
//
// Span 0 is the call site; span k is the k-th span of the bridge's table.
// Text is UTF-8. Punctuation is one character of tokens::is_punct_char.
// An empty buffer is the empty stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tokens/token.h"

namespace argvane::bridge {

enum class WireTag : std::uint8_t {
  Ident = 1,
  RawIdent = 2,
  PunctAlone = 3,
  PunctJoint = 4,
  Literal = 5,
  OpenParen = 6,
  OpenBrace = 7,
  OpenBracket = 8,
  OpenNone = 9,
  Close = 10,
  Text = 11,
};

// Size of a record without its text: tag, span and length.
inline constexpr std::size_t wire_header_size = 9;

// A buffer that breaks the format. The message names the problem and the
// byte offset of the record where it was found.
class WireError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes a whole buffer. Throws WireError for a truncated record, an
// unknown tag, text that is not valid UTF-8, an empty identifier or literal,
// punctuation that is not exactly one punctuation character, a group record
// with text, a Close with a span, a Close without an open group, a group
// left open, groups nested deeper than tokens::max_group_depth, a Text with
// a span or with text that does not lex (or lexes to nothing).
tokens::TokenStream decode_stream(const unsigned char* data, std::size_t size);

// Encodes `stream`, which must hold only well-formed trees (single-character
// punctuation, non-empty identifiers and literals), merging pure runs of
// call-site trees into Text records.
std::vector<unsigned char> encode_stream(const tokens::TokenStream& stream);

}  // namespace argvane::bridge
