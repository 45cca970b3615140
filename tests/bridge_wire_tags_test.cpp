// The Rust bridge writes and reads the wire format with constants of its
// own; they must be the tags and the header size of bridge/wire.h.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "bridge/wire.h"

namespace argvane::bridge {
namespace {

// The `const NAME: TYPE = VALUE;` lines of the bridge's source.
std::map<std::string, unsigned long> rust_constants(const std::string& path) {
  // An unreadable file only records a failure here. The map then comes back empty, and the first
  // lookup in the test stops it.
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::map<std::string, unsigned long> constants;
  std::string line;
  while (std::getline(file, line)) {
    // Matches at the start of the line only, so an indented constant or one behind `pub` is passed
    // over.
    if (line.rfind("const ", 0) != 0) continue;
    const std::size_t colon = line.find(':');
    const std::size_t equals = line.find('=');
    const std::size_t semicolon = line.find(';');
    // The order check keeps the lengths given to `substr` below from wrapping around. It also
    // drops a constant of an array type, since the first semicolon of `[u8; 4]` stands before the
    // equals sign.
    if (colon == std::string::npos || equals == std::string::npos ||
        semicolon == std::string::npos || !(colon < equals && equals < semicolon))
      continue;
    // Skips the six characters of `const `, so `const IDENT: u8 = 1;` gives the name `IDENT`.
    const std::string name = line.substr(6, colon - 6);
    std::istringstream value(line.substr(equals + 1, semicolon - equals - 1));
    unsigned long number = 0;
    // The value has to be a plain decimal number; text that starts with no number adds no entry,
    // and the name is then reported as missing.
    if (value >> number) constants[name] = number;
  }
  return constants;
}

TEST(WireTags, TheRustBridgeUsesTheTagsAndHeaderSizeOfTheCore) {
  const auto constants = rust_constants(ARGVANE_SOURCE_DIR "/src/bridge/lib.rs");
  const struct {
    const char* rust_name;
    WireTag tag;
  } tags[] = {
      {"IDENT", WireTag::Ident},
      {"RAW_IDENT", WireTag::RawIdent},
      {"PUNCT_ALONE", WireTag::PunctAlone},
      {"PUNCT_JOINT", WireTag::PunctJoint},
      {"LITERAL", WireTag::Literal},
      {"OPEN_PAREN", WireTag::OpenParen},
      {"OPEN_BRACE", WireTag::OpenBrace},
      {"OPEN_BRACKET", WireTag::OpenBracket},
      {"OPEN_NONE", WireTag::OpenNone},
      {"CLOSE", WireTag::Close},
      {"TEXT", WireTag::Text},
      {"TEXTS", WireTag::Texts},
  };
  for (const auto& t : tags) {
    const auto found = constants.find(t.rust_name);
    // Must be an ASSERT, because the next line dereferences the iterator.
    ASSERT_NE(found, constants.end()) << t.rust_name << " missing in lib.rs";
    EXPECT_EQ(found->second, static_cast<unsigned long>(t.tag)) << t.rust_name;
  }
  const auto header = constants.find("HEADER_SIZE");
  ASSERT_NE(header, constants.end()) << "HEADER_SIZE missing in lib.rs";
  EXPECT_EQ(header->second, wire_header_size);
}

}  // namespace
}  // namespace argvane::bridge
