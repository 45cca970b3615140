// The values that literal tokens denote.
#pragma once

#include <optional>
#include <string>

#include "tokens/token.h"

namespace argvane::syntax {

enum class LitKind { None, Str, ByteStr, CStr, Byte, Char, Int, Float, Bool };

// The kind of a literal token, or of the idents `true` and `false` (Bool).
// None for any other token.
LitKind lit_kind(const tokens::TokenTree& token);

// The text a string literal (`"..."` or `r#"..."#`, without suffix) denotes,
// every escape resolved; none when `token` is not such a literal.
std::optional<std::string> str_value(const tokens::TokenTree& token);

}  // namespace argvane::syntax
