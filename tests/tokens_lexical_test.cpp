#include "tokens/lexical.h"

#include <gtest/gtest.h>

#include <string_view>

namespace argvane::tokens {
namespace {

// The strict and reserved keywords of the 2018 edition, as the Rust
// reference lists them, and words that only look like one: other case, a
// letter more or less, the weak keywords, and pieces that straddle two
// keywords of the same length where the table runs them together.
TEST(Lexical, ReservedKeywordsAreExactlyThe2018Ones) {
  const std::string_view keywords[] = {
      "as",     "break",   "const",    "continue", "crate", "else",  "enum",
      "extern", "false",   "fn",       "for",      "if",    "impl",  "in",
      "let",    "loop",    "match",    "mod",      "move",  "mut",   "pub",
      "ref",    "return",  "self",     "Self",     "static", "struct", "super",
      "trait",  "true",    "type",     "unsafe",   "use",   "where", "while",
      "async",  "await",   "dyn",      "abstract", "become", "box",  "do",
      "final",  "macro",   "override", "priv",     "typeof", "unsized",
      "virtual", "yield",  "try",
  };
  for (const std::string_view k : keywords) EXPECT_TRUE(is_reserved_keyword(k)) << k;

  const std::string_view others[] = {
      "",      "a",     "_",      "s",         "Fn",     "SELF",  "Type",
      "types", "ype",   "selff",  "continues", "overrid", "union", "macro_rules",
      "sd",    "of",    "nif",    "oxd",       "elfe",   "fself", "yncaw",
      "cmac",  "tsizedv", "actcontinu", "main",  "new",    "with_name",
  };
  for (const std::string_view w : others) EXPECT_FALSE(is_reserved_keyword(w)) << w;
}

}  // namespace
}  // namespace argvane::tokens
