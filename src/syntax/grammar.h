// The productions of the reader that several parts of it share, each
// reading from a cursor and leaving it after what it read. Internal to
// src/syntax.
#pragma once

#include <cstddef>
#include <vector>

#include "syntax/ast.h"
#include "syntax/cursor.h"

namespace argvane::syntax {

// Types and paths (types.cpp).
//
// `allow_plus`: whether `A + B` continues the type (false after `&`, `*`,
// `->` and in other places where `+` would be ambiguous).
Type parse_type_at(Cursor& c, bool allow_plus);
// A path without qualified self: `::`? segment (`::` segment)*. With
// `parenthesized`, segments may carry `(A, B) -> C` arguments.
Type parse_path_at(Cursor& c, bool parenthesized);
// `'a`.
void parse_lifetime(Cursor& c);
// `for<'a, 'b>`.
void parse_bound_lifetimes(Cursor& c);
// Bounds separated by `+` (a trailing `+` is allowed). With `required`,
// the first bound must be there. Returns the number of trait bounds read
// (lifetimes and `use<..>` excluded).
std::size_t parse_bounds(Cursor& c, bool allow_plus, bool required);
// `'b + 'c` after `'a:`; may be empty.
void parse_lifetime_bounds(Cursor& c);

// Generics (generics.cpp).
//
// `<...>` when present; fills params and args.
Generics parse_generics(Cursor& c);
// `where ...` when present (the keyword included), else empty.
TokenStream parse_where_clause(Cursor& c);

// Items (derive_input.cpp).
std::vector<Attribute> parse_outer_attributes(Cursor& c);

}  // namespace argvane::syntax
