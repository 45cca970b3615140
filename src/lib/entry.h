// The derive's entry: one item's tokens in, the generated items out.
#pragma once

#include "expansion.h"
#include "syntax/ast.h"
#include "tokens/token.h"

namespace argvane::lib {

// Parses `input` as one derive input and generates its implementations.
// Throws argvane::Stop with the message that ends the expansion.
tokens::TokenStream argvane(const tokens::TokenStream& input,
                            const Environment& env);

// Dispatch on the shape of the parsed item.
tokens::TokenStream impl_argvane(const syntax::DeriveInput& input,
                                 const Environment& env);

}  // namespace argvane::lib
