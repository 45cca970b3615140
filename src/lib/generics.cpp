/*
 * Puts angle brackets around parameter lists the parser has already prepared: `T: Clone = u8`
 * gives `<T: Clone>` for the impl and `<T>` for the type.
 */
#include "lib/generics.h"

namespace argvane::lib {

namespace {

using tokens::TokenStream;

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
  // An item written `A<>` also gets no brackets.
  if (generics.empty()) return {};
  return angle_bracketed(generics.impl_params);
}

TokenStream type_generics(const syntax::Generics& generics) {
  if (generics.empty()) return {};
  return angle_bracketed(generics.args);
}

}  // namespace argvane::lib
