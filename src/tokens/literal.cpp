#include "tokens/literal.h"

#include "tokens/lexical.h"

namespace argvane::tokens {

TokenTree string_literal(std::string_view text, SpanId span) {
  TokenTree tree = literal({}, span);
  tree.text = quoted_str(text);  // moved in: help texts are long
  return tree;
}

}  // namespace argvane::tokens
