// Value construction for named fields: the brace group of field
// initialisers that reads each field out of the parse result `matches`.
#pragma once

#include <vector>

#include "attrs/attrs.h"
#include "syntax/ast.h"
#include "tokens/token.h"

namespace argvane::lib {

// `{ field: value, ... }`, one initialiser per field in declaration order,
// `records[i]` being the record of `fields[i]` (see field_records).
tokens::TokenStream gen_constructor(const std::vector<syntax::Field>& fields,
                                    const std::vector<attrs::Attrs>& records);

// `field: value` for one named field and its record.
tokens::TokenStream gen_initializer_for_field(const syntax::Field& field,
                                              const attrs::Attrs& attrs);

}  // namespace argvane::lib
