// Reads the token trees of one derive input into its syntax tree.
#pragma once

#include "syntax/ast.h"
#include "syntax/parse_error.h"

namespace argvane::syntax {

// The whole stream must be one struct, enum or union declaration: outer
// attributes, visibility, keyword, identifier, generics, where clause and
// body. Throws ParseError otherwise.
DeriveInput parse_derive_input(const TokenStream& input);

// Parses one type from the whole of `tokens` (throws ParseError).
Type parse_type(const TokenStream& tokens);

// Parses one path (as a type path: `a::b<T>`, `::a`, `<T as U>::x` is not a
// path) from the whole of `tokens` (throws ParseError).
Type parse_path(const TokenStream& tokens);

}  // namespace argvane::syntax
