// Arbitrary text into the lexer. Text that lexes must print as text that
// lexes again into the same shape; text that does not lex must be refused
// with a LexError and nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shape.h"
#include "tokens/lexer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace argvane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tokens::TokenStream stream;
  try {
    stream = tokens::lex(text);
  } catch (const tokens::LexError&) {
    return 0;
  }
  fuzz::check_reprints(stream, "lexed text");
  return 0;
}
