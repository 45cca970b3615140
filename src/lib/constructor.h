// Value construction for named fields: the brace group of field
// initialisers that reads each field out of the parse result `matches`.
#pragma once

#include <vector>

#include "attrs/attrs.h"
#include "syntax/ast.h"
#include "tokens/token.h"

namespace argvane::lib {

// `{ field: value, ... }`, one initialiser per field in declaration order;
// every field's record is built with the casing of `parent_attribute`.
tokens::TokenStream gen_constructor(const std::vector<syntax::Field>& fields,
                                    const attrs::Attrs& parent_attribute);

// `field: value` for one named field.
tokens::TokenStream gen_initializer_for_field(
    const syntax::Field& field, const attrs::Attrs& parent_attribute);

}  // namespace argvane::lib
