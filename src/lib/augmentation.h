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

// `{ <argument and flatten statements> <subcommand statements> app_var }`.
// Every field's record is built with the casing of `parent_attribute`.
// Throws Stop for a field whose record fails, then for more than one
// subcommand field.
tokens::TokenStream gen_augmentation(const std::vector<syntax::Field>& fields,
                                     const tokens::TokenTree& app_var,
                                     const attrs::Attrs& parent_attribute);

// The type whose generated functions a subcommand field calls: the `T` of
// an `Option<T>`-shaped field, the field's whole type otherwise.
const syntax::Type& subcommand_type(const syntax::Field& field, attrs::Ty shape);

// The statements of a subcommand field; nothing for any other field.
std::optional<tokens::TokenStream> gen_subcommand_for_field(
    const syntax::Field& field, const tokens::TokenTree& app_var,
    const attrs::Attrs& parent_attribute);

// The statement of an argument field or the two statements of a flattened
// field; nothing for a subcommand field.
std::optional<tokens::TokenStream> gen_arg_for_field(
    const syntax::Field& field, const tokens::TokenTree& app_var,
    const attrs::Attrs& parent_attribute);

}  // namespace argvane::lib
