// The syntax tree of one derive input, as far as the derive reads it. Every
// node keeps the tokens it was parsed from, with their spans, so generators
// can emit a type or an identifier exactly as the user wrote it.
#pragma once

#include <string>
#include <vector>

#include "tokens/token.h"

namespace argvane::syntax {

using tokens::TokenStream;
using tokens::TokenTree;

// An outer attribute `#[...]`.
struct Attribute {
  TokenStream tokens;      // the whole attribute: `#` and the bracket group
  TokenStream path;        // the path tokens at the start of the brackets
  TokenStream args;        // the tokens after the path inside the brackets
};

// A type holds its path segments, which hold their generic arguments, which
// hold a type: the vectors of segments and of arguments close the cycle.
struct PathSegment;

struct Type {
  enum class Kind {
    Path,         // `a::b<T>`, `::a`, `<T as Trait>::Assoc`
    Reference,    // `&'a mut T`
    Ptr,          // `*const T`
    Slice,        // `[T]`
    Array,        // `[T; N]`
    Tuple,        // `()`, `(A, B)`, `(A,)`
    Paren,        // `(T)`
    Group,        // a type in an invisible-delimiter group
    BareFn,       // `fn(A) -> B`, `unsafe extern "C" fn()`, `for<'a> fn(&'a u8)`
    TraitObject,  // `dyn A + B`, bare `A + 'a`
    ImplTrait,    // `impl A + B`
    Never,        // `!`
    Infer,        // `_`
    Macro,        // `m!(...)`
  };
  Kind kind = Kind::Path;
  TokenStream tokens;  // the type exactly as written, spans kept

  // Kind::Path only.
  bool has_qself = false;       // `<T as Trait>::...` or `<T>::...`
  bool leading_colon = false;   // `::a::b`
  std::vector<PathSegment> segments;  // never empty for a path
};

struct GenericArgument {
  enum class Kind { Type, Lifetime, Binding, Constraint, Const };
  Kind kind = Kind::Type;
  TokenStream tokens;  // the argument as written
  Type type;           // Kind::Type: the type; otherwise empty
};

struct PathSegment {
  enum class Args { None, AngleBracketed, Parenthesized };
  TokenTree ident;
  Args args_kind = Args::None;
  std::vector<GenericArgument> args;  // AngleBracketed only, in order
};

struct Field {
  std::vector<Attribute> attrs;
  TokenStream vis;                  // empty when inherited
  TokenTree ident;                  // an empty identifier in a tuple field
  Type ty;
  bool named() const { return !ident.text.empty(); }
};

struct Fields {
  enum class Kind { Named, Unnamed, Unit };
  Kind kind = Kind::Unit;
  std::vector<Field> fields;
};

struct Variant {
  std::vector<Attribute> attrs;
  TokenTree ident;
  Fields fields;
  TokenStream discriminant;  // the expression after `=`, empty when none
};

struct Generics {
  // Parameters between `<` and `>` as written, bounds and defaults included
  // (`'a, T: Clone = u8, const N: usize = 3`); empty when there are none.
  TokenStream params;
  // The same parameters without their defaults, as an impl declares them:
  // `'a, T: Clone, const N: usize`.
  TokenStream impl_params;
  // The same parameters as arguments: `'a, T, N`.
  TokenStream args;
  // The where clause, `where` keyword included; empty when there is none.
  TokenStream where_clause;
  bool empty() const { return params.empty(); }
};

struct DeriveInput {
  enum class Data { Struct, Enum, Union };
  std::vector<Attribute> attrs;  // outer attributes, in source order
  TokenStream vis;
  TokenTree ident;
  Generics generics;
  Data data = Data::Struct;
  Fields fields;                 // Struct (any kind) and Union (Named)
  std::vector<Variant> variants; // Enum
};

}  // namespace argvane::syntax
