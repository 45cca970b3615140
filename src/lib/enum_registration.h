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

// What the attributes of one variant say: the variant's record, and for a
// variant with named fields the records of those fields (see
// field_records), which registration and construction both read.
struct VariantRecords {
  attrs::Attrs attrs;
  std::vector<attrs::Attrs> fields;
};

// The records of every variant in declaration order, each variant's with the
// casing of `parent_attribute`. Throws Stop on the first variant that cannot
// be registered: its record or a field's fails, it has more than one
// subcommand field, or it is a tuple variant without exactly one field.
std::vector<VariantRecords> variant_records(
    const std::vector<syntax::Variant>& variants,
    const attrs::Attrs& parent_attribute, const Environment& env);

// `augment_clap`: `app` followed by one `.subcommand(...)` per variant,
// `records[i]` being those of `variants[i]`.
tokens::TokenStream gen_augment_clap_enum(
    const std::vector<syntax::Variant>& variants,
    const std::vector<VariantRecords>& records);

// The type of the one field of a tuple variant; a tuple variant with any
// other number of fields stops with "<Ident>: tuple enum are not supported".
const syntax::Type& single_field_type(const syntax::Variant& variant);

// One `.subcommand(...)` element.
tokens::TokenStream gen_subcommand_for_variant(const syntax::Variant& variant,
                                               const VariantRecords& records);

}  // namespace argvane::lib
