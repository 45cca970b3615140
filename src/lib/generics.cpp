/*
 * Renders parsed generics into implementation headers. Both headers are expanded from the same
 * bindings, so their parameters, arguments and where clause agree.
 */
#include "lib/generics.h"

#include <utility>

#include "tokens/quote.h"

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
  if (generics.empty()) return {};
  return angle_bracketed(generics.impl_params);
}

TokenStream type_generics(const syntax::Generics& generics) {
  if (generics.empty()) return {};
  return angle_bracketed(generics.args);
}

ImplHeaders impl_headers(const tokens::TokenTree& name,
                         const syntax::Generics& generics) {
  static const tokens::Template trait_impl(
      "impl #impl_generics ::argvane::Argvane for #name #ty_generics "
      "#where_clause");
  static const tokens::Template inherent_impl(
      "impl #impl_generics #name #ty_generics #where_clause");
  const TokenStream params = impl_generics(generics);
  const TokenStream args = type_generics(generics);
  // A named list because it is expanded twice. For `Opt<T: Clone = u8>` the headers become
  // `impl<T: Clone> ::argvane::Argvane for Opt<T>` and `impl<T: Clone> Opt<T>`; the default is
  // gone from the first list and the bound from the second. Without generics both bracketed parts
  // are empty streams.
  const std::initializer_list<tokens::Binding> bindings = {
      {"impl_generics", params},
      {"name", name},
      {"ty_generics", args},
      {"where_clause", generics.where_clause}};
  return ImplHeaders{trait_impl.expand(bindings), inherent_impl.expand(bindings)};
}

}  // namespace argvane::lib
