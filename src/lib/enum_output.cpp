#include "lib/enum_output.h"

#include <utility>

#include "lib/constructor.h"
#include "lib/enum_registration.h"
#include "lib/gen_clap.h"
#include "lib/generics.h"
#include "tokens/literal.h"
#include "tokens/quote.h"

namespace argvane::lib {

using attrs::Attrs;
using tokens::Template;
using tokens::TokenStream;
using tokens::TokenTree;

// The generated unwrap panics when from_subcommand returns None, that is, for a missing subcommand
// or a name without an arm. The SubcommandRequiredElseHelp setting made in gen_clap_enum has clap
// stop on a missing one earlier.
TokenStream gen_from_clap_enum(const TokenTree& name,
                               const syntax::Generics& generics) {
  static const Template from_clap(
      "fn from_clap(matches: &::argvane::clap::ArgMatches) -> Self { "
      "<#name #ty_generics>::from_subcommand(matches.subcommand()).unwrap() "
      "}");
  return from_clap.expand(
      {{"name", name}, {"ty_generics", type_generics(generics)}});
}

TokenStream gen_match_arm_for_variant(const syntax::Variant& variant,
                                      const TokenTree& name,
                                      const Attrs& parent_attribute,
                                      const Environment& env) {
  // These must be the same arguments as in gen_subcommand_for_variant. If the two names differed,
  // clap would accept the subcommand but its match would end in `_ => None`.
  const Attrs attrs = Attrs::from_struct(variant.attrs, variant.ident.text,
                                         parent_attribute.casing(), env);
  const TokenTree& variant_name = variant.ident;

  TokenStream constructor_block;
  switch (variant.fields.kind) {
    case syntax::Fields::Kind::Named:
      constructor_block = gen_constructor(variant.fields.fields, attrs);
      break;
    case syntax::Fields::Kind::Unit:
      // The block stays empty, so the arm yields just `Some(Name::Variant)`.
      break;
    case syntax::Fields::Kind::Unnamed: {
      // The field's type reads from the subcommand's own matches: `Add(AddArgs)` in `Cmd` becomes
      // `Some(Cmd::Add(<AddArgs as ::argvane::Argvane>::from_clap(matches)))`.
      static const Template one_field(
          "(<#ty as ::argvane::Argvane>::from_clap(matches))");
      constructor_block =
          one_field.expand({{"ty", single_field_type(variant).tokens}});
      break;
    }
  }

  static const Template arm(
      "(#sub_name, Some(matches)) => "
      "Some(#name::#variant_name #constructor_block)");
  return arm.expand({{"sub_name", tokens::string_literal(attrs.cased_name())},
                     {"name", name},
                     {"variant_name", variant_name},
                     {"constructor_block", std::move(constructor_block)}});
}

TokenStream gen_from_subcommand(const TokenTree& name,
                                const std::vector<syntax::Variant>& variants,
                                const Attrs& parent_attribute,
                                const Environment& env) {
  TokenStream match_arms;
  for (const syntax::Variant& variant : variants) {
    tokens::append(match_arms, gen_match_arm_for_variant(
                                   variant, name, parent_attribute, env));
    // Each arm's body is an expression without braces, so Rust needs the comma before the next arm
    // or the closing `_` arm.
    match_arms.push_back(tokens::punct(','));
  }
  static const Template from_subcommand(
      "pub fn from_subcommand<'a, 'b>(sub: (&'b str, "
      "Option<&'b ::argvane::clap::ArgMatches<'a>>)) -> Option<Self> { "
      "match sub { #match_arms _ => None } }");
  return from_subcommand.expand({{"match_arms", std::move(match_arms)}});
}

TokenStream impl_argvane_for_enum(const TokenTree& name,
                                  const syntax::Generics& generics,
                                  const std::vector<syntax::Variant>& variants,
                                  const std::vector<syntax::Attribute>& attrs,
                                  const Environment& env) {
  GenOutput basic_clap_app_gen = gen_clap_enum(attrs, env);
  TokenStream augment_clap =
      gen_augment_clap_enum(variants, basic_clap_app_gen.attrs, env);
  TokenStream from_clap = gen_from_clap_enum(name, generics);
  TokenStream from_subcommand =
      gen_from_subcommand(name, variants, basic_clap_app_gen.attrs, env);
  TokenStream& clap_tokens = basic_clap_app_gen.tokens;

  ImplHeaders headers = impl_headers(name, generics);

  static const Template output(
      "#trait_impl { #clap_tokens #from_clap } "
      "#[allow(unused_variables, dead_code, unreachable_code)] "
      "#[doc(hidden)] "
      "#inherent_impl { "
      "#augment_clap #from_subcommand "
      "pub fn is_subcommand() -> bool { true } }");
  return output.expand({{"trait_impl", std::move(headers.trait_impl)},
                        {"inherent_impl", std::move(headers.inherent_impl)},
                        {"clap_tokens", std::move(clap_tokens)},
                        {"from_clap", std::move(from_clap)},
                        {"augment_clap", std::move(augment_clap)},
                        {"from_subcommand", std::move(from_subcommand)}});
}

}  // namespace argvane::lib
