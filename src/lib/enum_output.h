// The whole output for an enum, and the match that turns a parsed
// subcommand back into a variant.
#pragma once

#include <vector>

#include "attrs/attrs.h"
#include "expansion.h"
#include "syntax/ast.h"
#include "tokens/token.h"

namespace argvane::lib {

// Both implementations of the enum `name`; its generic parameters and where
// clause are carried into both headers.
tokens::TokenStream impl_argvane_for_enum(
    const tokens::TokenTree& name, const syntax::Generics& generics,
    const std::vector<syntax::Variant>& variants,
    const std::vector<syntax::Attribute>& attrs, const Environment& env);

// The trait function `from_clap`, which unwraps `from_subcommand`.
tokens::TokenStream gen_from_clap_enum(const tokens::TokenTree& name,
                                       const syntax::Generics& generics);

// `from_subcommand`: one match arm per variant, then `_ => None`.
tokens::TokenStream gen_from_subcommand(
    const tokens::TokenTree& name,
    const std::vector<syntax::Variant>& variants,
    const attrs::Attrs& parent_attribute, const Environment& env);

// `("<name>", Some(matches)) => Some(Name::Variant ...)` for one variant.
tokens::TokenStream gen_match_arm_for_variant(
    const syntax::Variant& variant, const tokens::TokenTree& name,
    const attrs::Attrs& parent_attribute, const Environment& env);

}  // namespace argvane::lib
