/*
 * Tells whether a word is a Rust keyword by a binary search in one constant table, keeping no
 * state between calls.
 */
#include "tokens/keywords.h"

#include <algorithm>
#include <iterator>

namespace argvane::tokens {
namespace {

// Sorted, for the binary search.
constexpr std::string_view reserved_keywords[] = {
    "Self",   "abstract", "as",       "async",  "await",   "become",
    "box",    "break",    "const",    "continue", "crate", "do",
    "dyn",    "else",     "enum",     "extern", "false",   "final",
    "fn",     "for",      "if",       "impl",   "in",      "let",
    "loop",   "macro",    "match",    "mod",    "move",    "mut",
    "override", "priv",   "pub",      "ref",    "return",  "self",
    "static", "struct",   "super",    "trait",  "true",    "try",
    "type",   "typeof",   "unsafe",   "unsized", "use",    "virtual",
    "where",  "while",    "yield",
};

}  // namespace

// Words are compared exactly and by byte value, so capitals sort first and `Self` leads the table.
// A word added out of order could make lookups miss.
bool is_reserved_keyword(std::string_view word) {
  return std::binary_search(std::begin(reserved_keywords),
                            std::end(reserved_keywords), word);
}

}  // namespace argvane::tokens
