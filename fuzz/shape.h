// Checks shared by the fuzz targets: comparing the shape of two token
// streams, and the round trip of a stream through the printer and the lexer.
#pragma once

#include <string>
#include <string_view>

#include "tokens/token.h"

namespace argvane::fuzz {

// Where `a` and `b` differ in kind, text, raw flag or delimiter of a token,
// or in the number of tokens of a stream; empty when they have the same
// shape. The spacing of a punctuation mark counts only when another mark
// follows it in the same stream (spacing before anything else is invisible
// in printed text).
std::string shape_difference(const tokens::TokenStream& a,
                             const tokens::TokenStream& b);

// The deepest nesting of groups in `stream`.
std::size_t group_depth(const tokens::TokenStream& stream);

// Levels of groups that the templates may add around a type copied from the
// input, whose own nesting the lexer and the wire decoder bound.
inline constexpr std::size_t template_depth = 16;

// Reports a finding and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fail(std::string_view what, std::string_view detail);

// Whether `stream` prints as text that lexes again into the same shape.
// Streams from the lexer always do; streams from wire bytes may hold text
// that no token has, or tokens placed as no text can place them.
bool reprints(const tokens::TokenStream& stream);

// Prints `stream`, lexes the text again and fails unless it lexes into a
// stream of the same shape whose printed text is the same again, and unless
// the compact text that the wire carries lexes into the same shape too.
void check_reprints(const tokens::TokenStream& stream, std::string_view what);

}  // namespace argvane::fuzz
