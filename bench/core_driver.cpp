// Feeds the C entry argvane_expand the derive inputs of a crate that
// bench/gen.py wrote, as the Rust bridge would (every token its own record
// and span), so that callgrind counts the core's instructions per expansion
// without a compiler around it. bench/core_profile.sh builds and runs it.
//
//   core_driver LIB_RS [REPEAT]   expands every item REPEAT times (default 1)
//   core_driver LIB_RS --dump     writes each output record as a line: tag,
//                                 span, text (two trees' dumps differ only
//                                 where their outputs do)
//
// An item is the text after each `#[derive(Argvane)]` up to the closing
// brace at the start of a line, which is how gen.py writes them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/c_api.h"
#include "tokens/lexer.h"

namespace {

using argvane::tokens::Delimiter;
using argvane::tokens::Spacing;
using argvane::tokens::TokenStream;
using argvane::tokens::TokenTree;

using Bytes = std::vector<unsigned char>;

void put_u32(Bytes& wire, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) wire.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

std::uint32_t get_u32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

void record(Bytes& wire, unsigned tag, std::uint32_t span, const std::string& text) {
  wire.push_back(static_cast<unsigned char>(tag));
  put_u32(wire, span);
  put_u32(wire, static_cast<std::uint32_t>(text.size()));
  wire.insert(wire.end(), text.begin(), text.end());
}

// The tags of src/bridge/wire.h; every tree gets the next span.
void encode(const TokenStream& stream, Bytes& wire, std::uint32_t& span) {
  for (const TokenTree& t : stream) {
    const std::uint32_t s = ++span;
    switch (t.kind) {
      case TokenTree::Kind::Ident: record(wire, t.raw ? 2 : 1, s, t.text); break;
      case TokenTree::Kind::Punct:
        record(wire, t.spacing == Spacing::Joint ? 4 : 3, s, t.text);
        break;
      case TokenTree::Kind::Literal: record(wire, 5, s, t.text); break;
      case TokenTree::Kind::Group:
        record(wire, 6 + static_cast<unsigned>(t.delimiter == Delimiter::Parenthesis ? 0
                                               : t.delimiter == Delimiter::Brace     ? 1
                                               : t.delimiter == Delimiter::Bracket   ? 2
                                                                                     : 3),
               s, "");
        encode(t.stream, wire, span);
        record(wire, 10, 0, "");
        break;
    }
  }
}

void dump(const unsigned char* out, std::size_t n) {
  for (std::size_t at = 0; at + 9 <= n;) {
    const std::uint32_t len = get_u32(out + at + 5);
    std::printf("%u %u %.*s\n", out[at], get_u32(out + at + 1), static_cast<int>(len),
                reinterpret_cast<const char*>(out + at + 9));
    at += 9 + len;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: core_driver LIB_RS [REPEAT | --dump]\n");
    return 2;
  }
  std::ifstream file(argv[1]);
  std::stringstream text;
  text << file.rdbuf();
  const std::string source = text.str();
  const bool dump_output = argc > 2 && std::strcmp(argv[2], "--dump") == 0;
  const int repeat = argc > 2 && !dump_output ? std::atoi(argv[2]) : 1;

  const std::string marker = "#[derive(Argvane)]";
  std::vector<Bytes> inputs;
  for (std::size_t at = source.find(marker); at != std::string::npos;) {
    const std::size_t begin = at + marker.size();
    const std::size_t end = source.find("\n}", begin);
    if (end == std::string::npos) break;
    Bytes wire;
    std::uint32_t span = 0;
    encode(argvane::tokens::lex(source.substr(begin, end + 2 - begin)), wire, span);
    inputs.push_back(std::move(wire));
    at = source.find(marker, end);
  }

  std::size_t total = 0;
  for (int r = 0; r < repeat; ++r)
    for (const Bytes& wire : inputs) {
      unsigned char* out = nullptr;
      std::size_t n = 0;
      if (argvane_expand(wire.data(), wire.size(), nullptr, &out, &n) != 0) {
        std::fwrite(out, 1, n, stderr);
        std::fputc('\n', stderr);
        return 1;
      }
      if (dump_output && r == 0) dump(out, n);
      total += n;
      argvane_free(out, n);
    }
  if (!dump_output)
    std::printf("%zu items expanded %d times, %zu output bytes\n", inputs.size(), repeat, total);
  return 0;
}
