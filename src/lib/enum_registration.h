// The enum's `clap` function and its `augment_clap`, which adds one
// subcommand per variant.
#pragma once

#include <vector>

#include "attrs/attrs.h"
#include "expansion.h"
#include "lib/gen_clap.h"
#include "syntax/ast.h"
#include "tokens/token.h"

namespace argvane::lib {

// The enum's `clap` function, which requires a subcommand, and the enum's
// record.
GenOutput gen_clap_enum(const std::vector<syntax::Attribute>& enum_attrs,
                        const Environment& env);

// `augment_clap`: `app` followed by one `.subcommand(...)` per variant.
// Throws Stop on the first variant that cannot be registered.
tokens::TokenStream gen_augment_clap_enum(
    const std::vector<syntax::Variant>& variants,
    const attrs::Attrs& parent_attribute, const Environment& env);

// The type of the one field of a tuple variant; a tuple variant with any
// other number of fields stops with "<Ident>: tuple enum are not supported".
const syntax::Type& single_field_type(const syntax::Variant& variant);

// One `.subcommand(...)` element; the variant's record takes the casing of
// `parent_attribute`.
tokens::TokenStream gen_subcommand_for_variant(
    const syntax::Variant& variant, const attrs::Attrs& parent_attribute,
    const Environment& env);

}  // namespace argvane::lib
