// The generic parts of the implementation headers of a derived item:
// `impl<params> Trait for Name<args> where ...`.
#pragma once

#include "syntax/ast.h"
#include "tokens/token.h"

namespace argvane::lib {

// `<params>` with the bounds kept and every `= default` removed (defaults are
// not allowed on the parameters of an impl); nothing for a non-generic item.
tokens::TokenStream impl_generics(const syntax::Generics& generics);

// `<args>`, the parameters as arguments; nothing for a non-generic item.
tokens::TokenStream type_generics(const syntax::Generics& generics);

// The headers of the two implementations of a derived item, each up to its
// body: `impl<params> ::argvane::Argvane for Name<args> where ...` and
// `impl<params> Name<args> where ...`.
struct ImplHeaders {
  tokens::TokenStream trait_impl;
  tokens::TokenStream inherent_impl;
};
ImplHeaders impl_headers(const tokens::TokenTree& name,
                         const syntax::Generics& generics);

}  // namespace argvane::lib
