/*
 * Produces, as token streams, the Rust functions through which a derived enum registers with clap.
 * The generated `clap` builds the application and hands it to `Self::augment_clap`, whose body
 * chains one subcommand per variant onto `app`. The record returned beside the `clap` tokens holds
 * the default casing for variant names, so it has to exist before the variants are generated.
 */
#include "lib/enum_registration.h"

#include <utility>

#include "expansion.h"
#include "lib/augmentation.h"
#include "tokens/literal.h"
#include "tokens/printer.h"
#include "tokens/quote.h"

namespace argvane::lib {

using attrs::Attrs;
using tokens::Template;
using tokens::TokenStream;
using tokens::TokenTree;

GenOutput gen_clap_enum(const std::vector<syntax::Attribute>& enum_attrs,
                        const Environment& env) {
  GenOutput initial_clap_app_gen = gen_clap(enum_attrs, env);
  // The setting is chained straight onto `#clap_tokens`, so those tokens have to form an
  // expression that accepts a further method call.
  static const Template clap(
      "fn clap<'a, 'b>() -> ::argvane::clap::App<'a, 'b> { "
      "let app = #clap_tokens.setting("
      "::argvane::clap::AppSettings::SubcommandRequiredElseHelp); "
      "Self::augment_clap(app) }");
  TokenStream tokens =
      clap.expand({{"clap_tokens", std::move(initial_clap_app_gen.tokens)}});
  return GenOutput{std::move(tokens), std::move(initial_clap_app_gen.attrs)};
}

const syntax::Type& single_field_type(const syntax::Variant& variant) {
  // Both `V()` and `V(A, B)` stop here. The returned reference points into `variant`, which must
  // outlive it.
  if (variant.fields.fields.size() != 1)
    throw Stop(tokens::print(variant.ident) + ": tuple enum are not supported");
  return variant.fields.fields.front().ty;
}

TokenStream gen_subcommand_for_variant(const syntax::Variant& variant,
                                       const Attrs& parent_attribute,
                                       const Environment& env) {
  const Attrs attrs = Attrs::from_struct(variant.attrs, variant.ident.text,
                                         parent_attribute.casing(), env);
  // Has to be spelled like the `let subcommand` bindings in the templates below, because the
  // generated block refers to that variable.
  const TokenTree app_var = tokens::ident("subcommand");

  TokenStream arg_block;
  switch (variant.fields.kind) {
    case syntax::Fields::Kind::Named:
      arg_block = gen_augmentation(variant.fields.fields, app_var, attrs);
      break;
    case syntax::Fields::Kind::Unit:
      // A unit variant adds no arguments, so the element reads `let subcommand = subcommand;`.
      arg_block.push_back(app_var);
      break;
    case syntax::Fields::Kind::Unnamed: {
      // The expansion knows the field's type only as tokens, so whether it is itself a subcommand
      // is asked in the generated code through `is_subcommand()`. A derived struct answers false
      // and leaves the setting off.
      static const Template one_field(
          "{ let subcommand = <#ty>::augment_clap(subcommand); "
          "if <#ty>::is_subcommand() { subcommand.setting("
          "::argvane::clap::AppSettings::SubcommandRequiredElseHelp) } "
          "else { subcommand } }");
      arg_block = one_field.expand({{"ty", single_field_type(variant).tokens}});
      break;
    }
  }

  // The variant's own builder calls come after `#arg_block`, so they act on a subcommand that
  // already has its arguments. A unit variant with the cased name `add` starts from
  // `with_name("add")`.
  static const Template element(
      ".subcommand({ let subcommand = "
      "::argvane::clap::SubCommand::with_name(#name); "
      "let subcommand = #arg_block; subcommand #from_attrs })");
  return element.expand({{"name", tokens::string_literal(attrs.cased_name())},
                         {"arg_block", std::move(arg_block)},
                         {"from_attrs", attrs.methods()}});
}

TokenStream gen_augment_clap_enum(const std::vector<syntax::Variant>& variants,
                                  const Attrs& parent_attribute,
                                  const Environment& env) {
  TokenStream subcommands;
  // Elements begin with a dot and need no separator; with no variants the body is just `app`.
  for (const syntax::Variant& variant : variants)
    tokens::append(subcommands,
                   gen_subcommand_for_variant(variant, parent_attribute, env));
  static const Template augment_clap(
      "pub fn augment_clap<'a, 'b>(app: ::argvane::clap::App<'a, 'b>) "
      "-> ::argvane::clap::App<'a, 'b> { app #subcommands }");
  return augment_clap.expand({{"subcommands", std::move(subcommands)}});
}

}  // namespace argvane::lib
