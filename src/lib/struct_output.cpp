/*
 * Assembles the two implementations generated for a struct. The `clap` function is generated
 * first, because the container's record that comes with it is the parent for both the registration
 * and the construction of the fields. At run time the generated `clap` passes its application
 * through `augment_clap`, and `from_clap` later builds the struct from the matches.
 */
#include "lib/struct_output.h"

#include <utility>

#include "lib/augmentation.h"
#include "lib/constructor.h"
#include "lib/generics.h"
#include "tokens/quote.h"

namespace argvane::lib {

using tokens::Template;
using tokens::TokenStream;
using tokens::TokenTree;

GenOutput gen_clap_struct(const std::vector<syntax::Attribute>& struct_attrs,
                          const Environment& env) {
  GenOutput initial_clap_app_gen = gen_clap(struct_attrs, env);
  static const Template clap(
      "fn clap<'a, 'b>() -> ::argvane::clap::App<'a, 'b> { "
      "let app = #clap_tokens; Self::augment_clap(app) }");
  // Only the `tokens` member is moved from here, so `attrs` is still intact for the return below.
  TokenStream augmented_tokens =
      clap.expand({{"clap_tokens", std::move(initial_clap_app_gen.tokens)}});
  return GenOutput{std::move(augmented_tokens),
                   std::move(initial_clap_app_gen.attrs)};
}

TokenStream gen_augment_clap(const std::vector<syntax::Field>& fields,
                             const attrs::Attrs& parent_attribute) {
  // One token serves as both the parameter name in the template and the variable the augmentation
  // works on, so the two can't drift apart.
  const TokenTree app_var = tokens::ident("app");
  TokenStream augmentation =
      gen_augmentation(fields, app_var, parent_attribute);
  static const Template augment_clap(
      "pub fn augment_clap<'a, 'b>(#app_var: ::argvane::clap::App<'a, 'b>) "
      "-> ::argvane::clap::App<'a, 'b> { #augmentation }");
  return augment_clap.expand(
      {{"app_var", app_var}, {"augmentation", std::move(augmentation)}});
}

TokenStream gen_from_clap(const TokenTree& struct_name,
                          const std::vector<syntax::Field>& fields,
                          const attrs::Attrs& parent_attribute) {
  // The block lands directly after the struct's name, so together they have to read as a struct
  // expression, `Name { ... }`.
  TokenStream field_block = gen_constructor(fields, parent_attribute);
  static const Template from_clap(
      "fn from_clap(matches: &::argvane::clap::ArgMatches) -> Self { "
      "#struct_name #field_block }");
  return from_clap.expand(
      {{"struct_name", struct_name}, {"field_block", std::move(field_block)}});
}

TokenStream impl_argvane_for_struct(
    const TokenTree& name, const syntax::Generics& generics,
    const std::vector<syntax::Field>& fields,
    const std::vector<syntax::Attribute>& attrs, const Environment& env) {
  GenOutput basic_clap_app_gen = gen_clap_struct(attrs, env);
  TokenStream augment_clap =
      gen_augment_clap(fields, basic_clap_app_gen.attrs);
  TokenStream from_clap =
      gen_from_clap(name, fields, basic_clap_app_gen.attrs);
  // An alias into `basic_clap_app_gen`, moved from only in the final expansion, after the record
  // beside it has served both generators above.
  TokenStream& clap_tokens = basic_clap_app_gen.tokens;

  ImplHeaders headers = impl_headers(name, generics);

  // `is_subcommand` is fixed to false for structs. When an enum variant wraps this struct, as in
  // `Add(AddOpts)`, the code generated for the variant calls it and so doesn't demand a further
  // subcommand. `augment_clap` is public for the same use: the enum calls it on the field's type.
  static const Template output(
      "#[allow(unused_variables)] "
      "#trait_impl { #clap_tokens #from_clap } "
      "#[allow(dead_code, unreachable_code)] "
      "#[doc(hidden)] "
      "#inherent_impl { "
      "#augment_clap pub fn is_subcommand() -> bool { false } }");
  return output.expand({{"trait_impl", std::move(headers.trait_impl)},
                        {"inherent_impl", std::move(headers.inherent_impl)},
                        {"clap_tokens", std::move(clap_tokens)},
                        {"from_clap", std::move(from_clap)},
                        {"augment_clap", std::move(augment_clap)}});
}

}  // namespace argvane::lib
