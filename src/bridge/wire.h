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
//     11   Text          0                 empty
//     12   Texts         0                 the texts of the Text records
//
// A Text record stands for several call-site trees written as Rust text.
// A buffer with Text records starts with one Texts record, whose text holds
// these texts in order, each in parentheses of its own: the n-th Text record
// stands for the trees inside the n-th of those groups, all at span 0. The
// Rust bridge parses the whole Texts text with one
// `str::parse::<TokenStream>()`, which costs far less than building each
// token by itself, before it reads any other record (a text is whole trees,
// so the parentheses keep it apart). Only the core writes Text and Texts
// records: the encoder writes a Text record for every run that
// tokens::text_run_end finds, printed by `tokens::print_compact_to`. The
// bridge sends the item's tokens one record each.
//
// Span 0 is the call site; span k is the k-th span of the bridge's table.
// Text is UTF-8. Punctuation is one character of tokens::is_punct_char.
// An empty buffer is the empty stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tokens/token.h"

namespace argvane::bridge {

// src/bridge/lib.rs repeats these numbers and the header size as Rust
// constants; tests/bridge_wire_tags_test.cpp checks that the two agree.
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
  Texts = 12,
};

// Size of a record without its text: tag, span and length.
inline constexpr std::size_t wire_header_size = 9;

// A buffer that breaks the format. The message names the problem and the
// byte offset of the record where it was found.
class WireError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes a whole buffer of the bridge. Throws WireError for a truncated
// record, an unknown tag, a Text or Texts record, text that is not valid
// UTF-8, an empty identifier or literal, punctuation that is not exactly one
// punctuation character, a group record with text, a Close with a span, a
// Close without an open group, a group left open, or groups nested deeper
// than tokens::max_group_depth.
tokens::TokenStream decode_stream(const unsigned char* data, std::size_t size);

// Encodes `stream`, which must hold only well-formed trees (single-character
// punctuation, non-empty identifiers and literals), writing the runs that
// tokens::text_run_end finds as Text records and their texts in the leading
// Texts record. The string holds the buffer's bytes.
std::string encode_stream(const tokens::TokenStream& stream);

}  // namespace argvane::bridge
