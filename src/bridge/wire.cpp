#include "bridge/wire.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "tokens/lexer.h"
#include "tokens/lexical.h"
#include "tokens/printer.h"
#include "tokens/text_runs.h"
#include "unicode/utf8.h"

namespace argvane::bridge {

using tokens::Delimiter;
using tokens::Spacing;
using tokens::SpanId;
using tokens::TokenStream;
using tokens::TokenTree;

namespace {

std::uint32_t read_u32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
         std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void put_u32(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

// Whether every byte is ASCII, and so the text valid UTF-8: nearly every
// identifier and literal of an item is, and this skips decoding them.
bool is_ascii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// tokens::is_identifier for an ASCII text, byte by byte without decoding.
bool is_ascii_identifier(std::string_view text) {
  if (text.empty() || !tokens::is_id_start(static_cast<unsigned char>(text[0])))
    return false;
  for (std::size_t i = 1; i < text.size(); ++i)
    if (!tokens::is_id_continue(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

[[noreturn]] void fail(const std::string& problem, std::size_t offset) {
  throw WireError("malformed token buffer: " + problem + " at byte " +
                  std::to_string(offset));
}

bool opens_group(WireTag tag, Delimiter& delimiter) {
  switch (tag) {
    case WireTag::OpenParen: delimiter = Delimiter::Parenthesis; return true;
    case WireTag::OpenBrace: delimiter = Delimiter::Brace; return true;
    case WireTag::OpenBracket: delimiter = Delimiter::Bracket; return true;
    case WireTag::OpenNone: delimiter = Delimiter::None; return true;
    default: return false;
  }
}

WireTag open_tag(Delimiter d) {
  switch (d) {
    case Delimiter::Parenthesis: return WireTag::OpenParen;
    case Delimiter::Brace: return WireTag::OpenBrace;
    case Delimiter::Bracket: return WireTag::OpenBracket;
    case Delimiter::None: break;
  }
  return WireTag::OpenNone;
}

void put_record(std::string& out, WireTag tag, SpanId span, std::string_view text) {
  if (text.size() > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("token text too long for the wire format");
  unsigned char header[wire_header_size];
  header[0] = static_cast<unsigned char>(tag);
  put_u32(header + 1, span);
  put_u32(header + 5, static_cast<std::uint32_t>(text.size()));
  out.append(reinterpret_cast<const char*>(header), wire_header_size);
  out.append(text.data(), text.size());
}

// One record of a buffer, its text still in the buffer.
struct Record {
  std::size_t at;  // the offset of the record, for messages
  WireTag tag;
  SpanId span;
  std::string_view text;
};

// Reads a buffer record by record into token trees.
class Decoder {
 public:
  Decoder(const unsigned char* data, std::size_t size)
      : data_(data), size_(size) {}

  TokenStream run() {
    count_trees();
    TokenStream root;
    root.reserve(tree_counts_[0]);
    read_stream(root, 0, 0);
    tokens::settle_spacing(root);
    return root;
  }

 private:
  // The header and text at the cursor, checked against the buffer's size.
  // Text and Texts records come only from the core, never into it.
  Record next_record() {
    const std::size_t at = pos_;
    if (size_ - pos_ < wire_header_size) fail("truncated record header", at);
    const std::uint8_t tag = data_[pos_];
    const SpanId span = read_u32(data_ + pos_ + 1);
    const std::uint32_t len = read_u32(data_ + pos_ + 5);
    pos_ += wire_header_size;
    if (tag < static_cast<std::uint8_t>(WireTag::Ident) ||
        tag > static_cast<std::uint8_t>(WireTag::Texts))
      fail("unknown record tag " + std::to_string(tag), at);
    if (static_cast<WireTag>(tag) == WireTag::Text)
      fail("Text record, which only the core writes", at);
    if (static_cast<WireTag>(tag) == WireTag::Texts)
      fail("Texts record, which only the core writes", at);
    if (size_ - pos_ < len) fail("truncated record text", at);
    const std::string_view text(reinterpret_cast<const char*>(data_ + pos_), len);
    pos_ += len;
    return Record{at, static_cast<WireTag>(tag), span, text};
  }

  // The number of trees directly in the root and in each group, in the
  // order of their open records, so that every stream is allocated once
  // instead of growing tree by tree. Only counts: a record that breaks the
  // format ends the count, and the decoding proper reports it. `open` holds
  // the entries of the groups open at the cursor, the root's first.
  void count_trees() {
    std::vector<std::size_t> open;
    open.push_back(0);
    tree_counts_.push_back(0);
    std::size_t pos = 0;
    while (size_ - pos >= wire_header_size) {
      const std::uint8_t tag = data_[pos];
      const std::uint32_t len = read_u32(data_ + pos + 5);
      if (size_ - pos - wire_header_size < len) break;
      pos += wire_header_size + len;
      if (static_cast<WireTag>(tag) == WireTag::Close) {
        if (open.size() == 1) break;
        open.pop_back();
        continue;
      }
      ++tree_counts_[open.back()];
      Delimiter delimiter = Delimiter::None;
      if (opens_group(static_cast<WireTag>(tag), delimiter)) {
        open.push_back(tree_counts_.size());
        tree_counts_.push_back(0);
      }
    }
    next_count_ = 1;
  }

  // Reads trees into `out` up to the Close record of the group it belongs
  // to, or for the root (`depth` 0) up to the end of the buffer. `depth`
  // groups are open around it; `opened_at` is the offset of the innermost
  // one's record. The recursion is bounded by max_group_depth.
  void read_stream(TokenStream& out, std::size_t depth, std::size_t opened_at) {
    while (pos_ < size_) {
      const Record record = next_record();
      Delimiter delimiter = Delimiter::None;
      if (opens_group(record.tag, delimiter)) {
        if (!record.text.empty()) fail("group record with text", record.at);
        if (depth == tokens::max_group_depth)
          fail("groups nested deeper than " +
                   std::to_string(tokens::max_group_depth),
               record.at);
        out.push_back(tokens::group(delimiter, {}, record.span));
        TokenStream& inner = out.back().stream;
        if (next_count_ < tree_counts_.size()) inner.reserve(tree_counts_[next_count_++]);
        read_stream(inner, depth + 1, record.at);
      } else if (record.tag == WireTag::Close) {
        if (!record.text.empty()) fail("Close record with text", record.at);
        if (record.span != 0) fail("Close record with a span", record.at);
        if (depth == 0) fail("Close without an open group", record.at);
        return;
      } else {
        out.push_back(token(record));
      }
    }
    if (depth != 0) fail("group never closed", opened_at);
  }

  // An identifier, punctuation or literal record.
  static TokenTree token(const Record& record) {
    const std::string_view text = record.text;
    const std::size_t at = record.at;
    TokenTree tree;
    tree.span = record.span;
    tree.text = std::string(text);
    switch (record.tag) {
      case WireTag::Ident:
      case WireTag::RawIdent: {
        if (text.empty()) fail("empty identifier", at);
        const bool ascii = is_ascii(text);
        if (!ascii && !unicode::is_valid_utf8(text))
          fail("identifier not valid UTF-8", at);
        // The core makes call-site identifiers from these texts (builder method
        // names), which must print and lex again as the same identifier.
        if (!(ascii ? is_ascii_identifier(text) : tokens::is_identifier(text)))
          fail("identifier with a character no identifier has", at);
        tree.kind = TokenTree::Kind::Ident;
        tree.raw = record.tag == WireTag::RawIdent;
        break;
      }
      case WireTag::PunctAlone:
      case WireTag::PunctJoint:
        if (text.size() != 1 || !tokens::is_punct_char(static_cast<unsigned char>(text[0])))
          fail("punctuation not one punctuation character", at);
        tree.kind = TokenTree::Kind::Punct;
        tree.spacing = record.tag == WireTag::PunctJoint ? Spacing::Joint
                                                         : Spacing::Alone;
        break;
      default:  // WireTag::Literal, the only tag left
        if (text.empty()) fail("empty literal", at);
        if (!is_ascii(text) && !unicode::is_valid_utf8(text))
          fail("literal not valid UTF-8", at);
        tree.kind = TokenTree::Kind::Literal;
        break;
    }
    return tree;
  }

  const unsigned char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  // What count_trees found, and the entry of the next group to open.
  std::vector<std::size_t> tree_counts_;
  std::size_t next_count_ = 0;
};

// Writes the records of `stream` to `out`, and the texts of its runs to
// `texts`. The recursion is bounded by max_group_depth.
void put_stream(std::string& out, std::string& texts, const TokenStream& stream) {
  const TokenTree* const trees = stream.data();
  std::size_t impure = stream.size();  // a tree known to start no run, or the size
  std::size_t next = 0;
  while (next != stream.size()) {
    const std::size_t end =
        next == impure ? next : tokens::text_run_end(stream, next, &impure);
    if (end != next) {
      texts += '(';
      tokens::print_compact_to(texts, trees + next, trees + end);
      texts += ')';
      put_record(out, WireTag::Text, tokens::call_site, {});
      next = end;
      continue;
    }
    const TokenTree& tree = trees[next++];
    switch (tree.kind) {
      case TokenTree::Kind::Ident:
        put_record(out, tree.raw ? WireTag::RawIdent : WireTag::Ident,
                   tree.span, tree.text);
        break;
      case TokenTree::Kind::Punct:
        put_record(out,
                   tree.spacing == Spacing::Joint ? WireTag::PunctJoint
                                                  : WireTag::PunctAlone,
                   tree.span, tree.text);
        break;
      case TokenTree::Kind::Literal:
        put_record(out, WireTag::Literal, tree.span, tree.text);
        break;
      case TokenTree::Kind::Group:
        put_record(out, open_tag(tree.delimiter), tree.span, {});
        put_stream(out, texts, tree.stream);
        put_record(out, WireTag::Close, tokens::call_site, {});
        break;
    }
  }
}

}  // namespace

TokenStream decode_stream(const unsigned char* data, std::size_t size) {
  return Decoder(data, size).run();
}

std::string encode_stream(const TokenStream& stream) {
  std::string out;
  // Generated code runs to tens of kilobytes; start past the small sizes.
  out.reserve(std::size_t{1} << 16);
  std::string texts;  // the text of the Texts record
  texts.reserve(std::size_t{1} << 15);
  put_stream(out, texts, stream);
  if (texts.empty()) return out;
  // The texts lead, so that the bridge parses them before it reads a record.
  std::string whole;
  whole.reserve(wire_header_size + texts.size() + out.size());
  put_record(whole, WireTag::Texts, tokens::call_site, texts);
  whole += out;
  return whole;
}

}  // namespace argvane::bridge
