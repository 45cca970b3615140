#include "lib/entry.h"

#include <string>
#include <utility>

#include "expansion.h"
#include "lib/enum_output.h"
#include "lib/struct_output.h"
#include "syntax/derive_input.h"
#include "syntax/parse_error.h"

namespace argvane::lib {

tokens::TokenStream argvane(const tokens::TokenStream& input,
                            const Environment& env) {
  syntax::DeriveInput item;
  try {
    item = syntax::parse_derive_input(input);
  } catch (const syntax::ParseError& error) {
    // The parse error leaves as Stop, so a caller has one exception type to handle for a rejected
    // item.
    throw Stop("called `Result::unwrap()` on an `Err` value: " +
               syntax::debug_form(error));
  }
  return impl_argvane(item, env);
}

tokens::TokenStream impl_argvane(const syntax::DeriveInput& input,
                                 const Environment& env) {
  const tokens::TokenTree& struct_name = input.ident;
  tokens::TokenStream inner_impl;
  // `struct A;`, `struct A(u8);` and unions fall through to the last branch. An enum passes
  // whatever the shape of its variants; single_field_type checks tuple variants later, during
  // generation.
  if (input.data == syntax::DeriveInput::Data::Struct &&
      input.fields.kind == syntax::Fields::Kind::Named) {
    inner_impl = impl_argvane_for_struct(struct_name, input.generics,
                                         input.fields.fields, input.attrs, env);
  } else if (input.data == syntax::DeriveInput::Data::Enum) {
    inner_impl = impl_argvane_for_enum(struct_name, input.generics,
                                       input.variants, input.attrs, env);
  } else {
    throw Stop("argvane only supports non-tuple structs and enums");
  }
  tokens::TokenStream out;
  tokens::append(out, std::move(inner_impl));
  return out;
}

}  // namespace argvane::lib
