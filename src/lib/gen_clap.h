// The application expression of a derived type, shared by structs and enums.
#pragma once

#include <vector>

#include "attrs/attrs.h"
#include "expansion.h"
#include "syntax/ast.h"
#include "tokens/token.h"

namespace argvane::lib {

// What the generators of the application expression and of `clap` return:
// the generated tokens, and the container's record, whose casing is the
// default casing of the fields and variants below it.
struct GenOutput {
  tokens::TokenStream tokens;
  attrs::Attrs attrs;
};

// `::argvane::clap::App::new("<name>") <builder calls>`, named after
// CARGO_PKG_NAME as the container's attributes re-case or replace it.
GenOutput gen_clap(const std::vector<syntax::Attribute>& attrs,
                   const Environment& env);

}  // namespace argvane::lib
