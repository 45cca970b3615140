/*
 * Builds the application expression that both the struct and the enum clap functions start from,
 * and keeps the record it was made from.
 */
#include "lib/gen_clap.h"

#include <string>
#include <utility>

#include "tokens/literal.h"
#include "tokens/quote.h"

namespace argvane::lib {

GenOutput gen_clap(const std::vector<syntax::Attribute>& attrs,
                   const Environment& env) {
  // Without a package name the base name is empty, not an error.
  std::string name = env.pkg_name.value_or(std::string());
  attrs::Attrs record = attrs::Attrs::from_struct(
      attrs, std::move(name), attrs::CasingStyle::Verbatim, env);

  static const tokens::Template app("::argvane::clap::App::new(#name) #methods");
  tokens::TokenStream out =
      app.expand({{"name", tokens::string_literal(record.cased_name())},
                  {"methods", record.methods()}});
  return GenOutput{std::move(out), std::move(record)};
}

}  // namespace argvane::lib
