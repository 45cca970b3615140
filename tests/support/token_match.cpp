/*
 * Lexes the expected text and walks both streams in step, going down into groups and stopping at
 * the first difference. The place of the difference is kept in one string that all levels of the
 * recursion share. On the way back out, each enclosing group puts itself in front, so the message
 * reads from the outside in.
 */
#include "support/token_match.h"

#include "tokens/lexer.h"
#include "tokens/printer.h"

namespace argvane::testing {
namespace {

bool same_shape(const tokens::TokenStream& a, const tokens::TokenStream& b,
                std::string& where) {
  // Does not return yet: the loop below may find a differing token in the common part and
  // overwrite this text with the more exact place.
  if (a.size() != b.size()) {
    where = "lengths differ (" + std::to_string(a.size()) + " vs " +
            std::to_string(b.size()) + ")";
  }
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const tokens::TokenTree& x = a[i];
    const tokens::TokenTree& y = b[i];
    if (x.kind != y.kind || x.text != y.text || x.raw != y.raw ||
        (x.is_group() && x.delimiter != y.delimiter)) {
      where = "token " + std::to_string(i) + ": `" + tokens::print(x) +
              "` vs `" + tokens::print(y) + "`";
      return false;
    }
    if (x.is_group() && !same_shape(x.stream, y.stream, where)) {
      where = "inside `" + tokens::print(x) + "`: " + where;
      return false;
    }
  }
  // The common part is equal here, so a missing or extra tail decides.
  return a.size() == b.size();
}

}  // namespace

::testing::AssertionResult tokens_match(const tokens::TokenStream& actual,
                                        std::string_view expected) {
  const tokens::TokenStream want = tokens::lex(expected);
  std::string where;
  if (same_shape(actual, want, where)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << where << "\n  actual:   " << tokens::print(actual)
         << "\n  expected: " << tokens::print(want);
}

}  // namespace argvane::testing
