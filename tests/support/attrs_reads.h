// What a record says, read the way code generation reads it: through the
// rendered builder calls, and through the name that a later
// `rename_all = "verbatim"` would show.
#pragma once

#include <string>
#include <vector>

#include "attrs/attrs.h"
#include "syntax/derive_input.h"
#include "tokens/lexer.h"

namespace argvane::testing {

// The record's builder calls, split back into name and argument tokens.
inline std::vector<attrs::Method> method_list(const attrs::Attrs& a) {
  std::vector<attrs::Method> out;
  const tokens::TokenStream calls = a.methods();
  for (std::size_t i = 0; i + 3 <= calls.size(); i += 3)
    out.push_back(attrs::Method{calls[i + 1].text, calls[i + 2].stream});
  return out;
}

// The record's name before casing: the cased name once the casing becomes
// `Verbatim`.
inline std::string name_of(attrs::Attrs a) {
  a.push_attrs(syntax::parse_derive_input(
                   tokens::lex("#[argvane(rename_all = \"verbatim\")] struct S;"))
                   .attrs);
  return a.cased_name();
}

}  // namespace argvane::testing
