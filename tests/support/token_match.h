// Test helpers: compare token streams with expected Rust text.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tokens/token.h"

namespace argvane::testing {

// Lexes `expected` and compares it with `actual` token by token (kind, text,
// delimiter, raw flag; not spans or spacing). On a mismatch the result says
// where, and prints both streams.
::testing::AssertionResult tokens_match(const tokens::TokenStream& actual,
                                        std::string_view expected);

}  // namespace argvane::testing
