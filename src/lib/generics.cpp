#include "lib/generics.h"

namespace argvane::lib {

namespace {

using tokens::Spacing;
using tokens::TokenStream;

// Drops, within each comma-separated parameter, everything from its
// top-level `=` up to the next top-level `,`. Angle brackets are counted so
// that `Item = u8` in a bound or a comma inside a default's arguments stays
// where it belongs; the `>` of `->` closes nothing.
TokenStream strip_param_defaults(const TokenStream& params) {
  TokenStream out;
  out.reserve(params.size());
  std::size_t depth = 0;
  bool in_default = false;
  for (std::size_t i = 0; i < params.size(); ++i) {
    const tokens::TokenTree& t = params[i];
    if (t.is_punct('<')) {
      ++depth;
    } else if (t.is_punct('>')) {
      const bool arrow = i > 0 && params[i - 1].is_punct('-') &&
                         params[i - 1].spacing == Spacing::Joint;
      if (!arrow && depth > 0) --depth;
    } else if (depth == 0 && t.is_punct(',')) {
      in_default = false;
    } else if (depth == 0 && t.is_punct('=') && !in_default) {
      in_default = true;
      continue;
    }
    if (!in_default) out.push_back(t);
  }
  return out;
}

TokenStream angle_bracketed(TokenStream inner) {
  TokenStream out;
  out.reserve(inner.size() + 2);
  out.push_back(tokens::punct('<'));
  tokens::append(out, std::move(inner));
  out.push_back(tokens::punct('>'));
  return out;
}

}  // namespace

TokenStream impl_generics(const syntax::Generics& generics) {
  if (generics.empty()) return {};
  return angle_bracketed(strip_param_defaults(generics.params));
}

TokenStream type_generics(const syntax::Generics& generics) {
  if (generics.empty()) return {};
  return angle_bracketed(generics.args);
}

}  // namespace argvane::lib
