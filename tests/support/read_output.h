// The core's output read back as the Rust bridge reads it: a Text record
// stands for the trees of its group in the leading Texts record, at the call
// site. The core's own decoder reads the bridge's buffers, which hold no Text
// record, so the Text records are first written out as the records of their
// trees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/wire.h"
#include "tokens/lexer.h"

namespace argvane::testing {

inline void put_output_record(std::vector<unsigned char>& out,
                              bridge::WireTag tag, const std::string& text) {
  out.push_back(static_cast<unsigned char>(tag));
  for (int i = 0; i < 4; ++i) out.push_back(0);  // span 0, the call site
  const auto len = static_cast<std::uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(len >> (8 * i)));
  out.insert(out.end(), text.begin(), text.end());
}

inline void put_output_trees(std::vector<unsigned char>& out,
                             const tokens::TokenStream& trees) {
  using bridge::WireTag;
  using tokens::TokenTree;
  for (const TokenTree& t : trees) {
    switch (t.kind) {
      case TokenTree::Kind::Ident:
        put_output_record(out, t.raw ? WireTag::RawIdent : WireTag::Ident, t.text);
        break;
      case TokenTree::Kind::Punct:
        put_output_record(out,
                          t.spacing == tokens::Spacing::Joint ? WireTag::PunctJoint
                                                              : WireTag::PunctAlone,
                          t.text);
        break;
      case TokenTree::Kind::Literal:
        put_output_record(out, WireTag::Literal, t.text);
        break;
      case TokenTree::Kind::Group: {
        const WireTag open[] = {WireTag::OpenParen, WireTag::OpenBrace,
                                WireTag::OpenBracket, WireTag::OpenNone};
        put_output_record(out, open[static_cast<int>(t.delimiter)], "");
        put_output_trees(out, t.stream);
        put_output_record(out, WireTag::Close, "");
        break;
      }
    }
  }
}

// Decodes a buffer that the core wrote (throws WireError, or LexError for a
// Texts text that does not lex).
inline tokens::TokenStream read_output(const unsigned char* data, std::size_t size) {
  std::vector<unsigned char> records;
  tokens::TokenStream texts;  // the parenthesis groups of the Texts record
  std::size_t next_text = 0;
  std::size_t pos = 0;
  while (pos + bridge::wire_header_size <= size) {
    const std::size_t len = std::size_t(data[pos + 5]) | std::size_t(data[pos + 6]) << 8 |
                            std::size_t(data[pos + 7]) << 16 |
                            std::size_t(data[pos + 8]) << 24;
    const std::size_t end = pos + bridge::wire_header_size + len;
    if (end > size) break;  // left to the decoder's message
    const auto tag = static_cast<bridge::WireTag>(data[pos]);
    if (tag == bridge::WireTag::Texts && pos == 0) {
      texts = tokens::lex(std::string(data + pos + bridge::wire_header_size, data + end));
    } else if (tag == bridge::WireTag::Text) {
      if (next_text == texts.size()) throw bridge::WireError("a Text record without its text");
      put_output_trees(records, texts[next_text++].stream);
    } else {
      records.insert(records.end(), data + pos, data + end);
    }
    pos = end;
  }
  if (next_text != texts.size()) throw bridge::WireError("texts left over");
  records.insert(records.end(), data + pos, data + size);
  return bridge::decode_stream(records.data(), records.size());
}

inline tokens::TokenStream read_output(const std::vector<unsigned char>& bytes) {
  return read_output(bytes.data(), bytes.size());
}

// The buffer that bridge::encode_stream writes for `stream`, as bytes.
inline std::vector<unsigned char> encoded(const tokens::TokenStream& stream) {
  const std::string bytes = bridge::encode_stream(stream);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

}  // namespace argvane::testing
