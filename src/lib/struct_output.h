// The output for a struct with named fields: the trait implementation with
// `clap` and `from_clap`, and the hidden inherent implementation with
// `augment_clap` and `is_subcommand`.
#pragma once

#include <vector>

#include "attrs/attrs.h"
#include "expansion.h"
#include "lib/gen_clap.h"
#include "syntax/ast.h"
#include "tokens/token.h"

namespace argvane::lib {

// Both implementations of the struct `name`; its generic parameters and
// where clause are carried into both headers.
tokens::TokenStream impl_argvane_for_struct(
    const tokens::TokenTree& name, const syntax::Generics& generics,
    const std::vector<syntax::Field>& fields,
    const std::vector<syntax::Attribute>& attrs, const Environment& env);

// The struct's `clap` function, and the container's record.
GenOutput gen_clap_struct(const std::vector<syntax::Attribute>& struct_attrs,
                          const Environment& env);

// The struct's `augment_clap` function.
tokens::TokenStream gen_augment_clap(const std::vector<syntax::Field>& fields,
                                     const attrs::Attrs& parent_attribute);

// The struct's `from_clap` function.
tokens::TokenStream gen_from_clap(const tokens::TokenTree& struct_name,
                                  const std::vector<syntax::Field>& fields,
                                  const attrs::Attrs& parent_attribute);

}  // namespace argvane::lib
