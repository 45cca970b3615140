#include "syntax/parse_error.h"

#include "tokens/lexical.h"

namespace argvane::syntax {

// Rust's `Debug` for `str` escapes the characters a string literal escapes;
// the messages shown here hold no character where the two differ.
std::string debug_str(std::string_view text) { return tokens::quoted_str(text); }

std::string debug_form(const ParseError& error) {
  return "Error(" + debug_str(error.what()) + ")";
}

}  // namespace argvane::syntax
