// Registration of named fields: the block of statements that adds the
// arguments, flattened groups and the subcommand of a list of fields to an
// application builder.
#pragma once

#include <optional>
#include <vector>

#include "attrs/attrs.h"
#include "syntax/ast.h"
#include "tokens/token.h"

namespace argvane::lib {

// The records of named fields in declaration order, each built with the
// casing of `parent_attribute`: registration and construction both read
// them. Throws Stop for the first field whose record fails, then for more
// than one subcommand field.
std::vector<attrs::Attrs> field_records(const std::vector<syntax::Field>& fields,
                                        const attrs::Attrs& parent_attribute);

// `{ <argument and flatten statements> <subcommand statements> app_var }`,
// `records[i]` being the record of `fields[i]`.
tokens::TokenStream gen_augmentation(const std::vector<syntax::Field>& fields,
                                     const std::vector<attrs::Attrs>& records,
                                     const tokens::TokenTree& app_var);

// The type whose generated functions a subcommand field calls: the `T` of
// an `Option<T>`-shaped field, the field's whole type otherwise.
const syntax::Type& subcommand_type(const syntax::Field& field, attrs::Ty shape);

// The statements of a subcommand field; nothing for any other field.
std::optional<tokens::TokenStream> gen_subcommand_for_field(
    const syntax::Field& field, const attrs::Attrs& attrs,
    const tokens::TokenTree& app_var);

// The statement of an argument field or the two statements of a flattened
// field; nothing for a subcommand field.
std::optional<tokens::TokenStream> gen_arg_for_field(
    const syntax::Field& field, const attrs::Attrs& attrs,
    const tokens::TokenTree& app_var);

}  // namespace argvane::lib
