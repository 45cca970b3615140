#include "tokens/literal.h"

#include "tokens/lexical.h"

namespace argvane::tokens {

TokenTree string_literal(std::string_view text, SpanId span) {
  return literal(quoted_str(text), span);
}

}  // namespace argvane::tokens
