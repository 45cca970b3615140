// Making literal tokens from values.
#pragma once

#include <string_view>

#include "tokens/token.h"

namespace argvane::tokens {

// A string literal that denotes `text` exactly. Quotes, backslashes and
// control characters are escaped, so no text can end the literal early or
// turn into code; other characters are written as they are. Bytes that are
// not valid UTF-8 are replaced by U+FFFD.
TokenTree string_literal(std::string_view text, SpanId span = call_site);

}  // namespace argvane::tokens
