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
// Appends the trees [first, last) to `out` with only the spaces that keep
// them apart when the text is lexed again: Alone punctuation before
// punctuation, and words and literals that would merge. Where `print`'s text
// lexes back to the same trees (the runs of tokens::text_run_end), so does
// this one. Bracket groups, which hold attribute arguments, are printed
// inside as `print` prints them.
void print_compact_to(std::string& out, const TokenTree* first,
                      const TokenTree* last);

}  // namespace argvane::tokens
