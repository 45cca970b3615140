// Runs of token trees that may cross to the compiler as printed text: text
// that `print_compact_to` writes and that lexes back to the same trees,
// spans included, which is true of call-site trees whose spacing survives.
#pragma once

#include <cstddef>

#include "tokens/token.h"

namespace argvane::tokens {

// The end of the run that starts at `first` and may go out as one printed
// text, or `first` when the trees there go out one by one. A run is the
// longest stretch of call-site trees, holding no invisible group and no
// literal that would not lex back as one, whose spacing survives the text,
// less any Joint punctuation at its end (the parsed text ends in an Alone
// token). One lone token is not worth a text; one group is.
// When `impure` is given and the run ends at a tree that cannot be part of
// any run, that tree's index goes there, and a caller that is about to ask
// about that index knows the answer (`first` itself) without the walk.
std::size_t text_run_end(const TokenStream& stream, std::size_t first,
                         std::size_t* impure = nullptr);

// Punctuation is Joint only directly before more punctuation (a lifetime's
// `'` excepted), as the compiler and the lexer make it. Trees that say
// Joint elsewhere become Alone, so that every stream printed in runs lexes
// back to the same stream. Recursive: `stream` nests no deeper than
// max_group_depth, as every stream the wire decoder reads.
void settle_spacing(TokenStream& stream);

}  // namespace argvane::tokens
