// Token trees to text, spaced as the compiler prints a token stream that a
// procedural macro built: one line, a space between two tokens unless the
// first is Joint punctuation or one of the compiler's no-space pairs applies
// (`x.y`, `f(..)`, `a,`, `a;`, `#[`), braces padded as `{ a }`.
#pragma once

#include <string>

#include "tokens/token.h"

namespace argvane::tokens {

std::string print(const TokenStream& stream);
std::string print(const TokenTree& tree);
// Appends the trees [first, last) to `out`, spaced as `print` spaces them.
void print_to(std::string& out, const TokenTree* first, const TokenTree* last);

}  // namespace argvane::tokens
