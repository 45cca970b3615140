#include "lib/augmentation.h"

#include <utility>

#include "expansion.h"
#include "tokens/literal.h"
#include "tokens/quote.h"

namespace argvane::lib {

namespace {

using attrs::Attrs;
using attrs::Kind;
using attrs::Parser;
using attrs::Ty;
using tokens::Template;
using tokens::TokenStream;
using tokens::TokenTree;

// The type whose values an argument's validator checks: the `T` of `Vec<T>`
// and `Option<T>`, the innermost `T` of `Option<Option<T>>`, or the type as
// written when there is no such argument.
const syntax::Type& convert_type_of(const syntax::Type& ty, Ty shape) {
  switch (shape) {
    case Ty::Vec:
    case Ty::Option:
      if (const syntax::Type* inner = attrs::sub_type(ty)) return *inner;
      return ty;
    case Ty::OptionOption:
      // Two steps: `Option<Option<u32>>` gives `Option<u32>`, then `u32`. If either step finds no
      // argument, the type as written is used.
      if (const syntax::Type* inner = attrs::sub_type(ty))
        if (const syntax::Type* innermost = attrs::sub_type(*inner))
          return *innermost;
      return ty;
    case Ty::Bool:
    case Ty::Other:
      break;
  }
  return ty;
}

TokenStream gen_validator(const attrs::ValueParser& parser,
                          const syntax::Type& convert_type) {
  static const Template try_from_str(
      ".validator(|s| { #f(&s).map(|_: #convert_type| ()).map_err(|e| "
      "(&e).to_string()) })");
  static const Template try_from_os_str(
      ".validator_os(|s| #f(&s).map(|_: #convert_type| ()))");
  // Values read as text: clap refuses one that is not UTF-8 rather than
  // panic in `value_of`.
  static const Template utf8(".validator_os(::argvane::__validate_utf8)");
  switch (parser.kind) {
    case Parser::TryFromStr: {
      TokenStream out = try_from_str.expand(
          {{"f", parser.function}, {"convert_type", convert_type.tokens}});
      tokens::append(out, utf8.expand({}));
      return out;
    }
    case Parser::FromStr:
      return utf8.expand({});
    case Parser::TryFromOsStr:
      return try_from_os_str.expand(
          {{"f", parser.function}, {"convert_type", convert_type.tokens}});
    case Parser::FromOsStr:
    case Parser::FromOccurrences:
      break;
  }
  return {};
}

// The builder calls that the field's shape and parser kind call for, the
// validator included. (The field records refuse an `Option` or `Vec` field
// that counts occurrences.)
TokenStream gen_modifier(const Attrs& attrs, Ty shape,
                         const syntax::Type& field_ty) {
  static const Template bool_flag(".takes_value(false).multiple(false)");
  static const Template option(".takes_value(true).multiple(false) #validator");
  // Zero or one value lets the option appear bare. With an option `--level`, absence, `--level`
  // and `--level 3` stay three distinct cases, which the reader turns into `None`, `Some(None)`
  // and `Some(Some(3))`.
  static const Template option_option(
      ".takes_value(true).multiple(false).min_values(0).max_values(1) "
      "#validator");
  static const Template vec(".takes_value(true).multiple(true) #validator");
  static const Template occurrences(".takes_value(false).multiple(true)");
  static const Template other(
      ".takes_value(true).multiple(false).required(#required) #validator");

  const attrs::ValueParser& parser = attrs.parser();
  const bool counts = parser.kind == Parser::FromOccurrences;
  switch (shape) {
    case Ty::Bool:
      return bool_flag.expand({});
    case Ty::Option:
      return option.expand(
          {{"validator",
            gen_validator(parser, convert_type_of(field_ty, shape))}});
    case Ty::OptionOption:
      return option_option.expand(
          {{"validator",
            gen_validator(parser, convert_type_of(field_ty, shape))}});
    case Ty::Vec:
      return vec.expand(
          {{"validator",
            gen_validator(parser, convert_type_of(field_ty, shape))}});
    case Ty::Other:
      break;
  }
  // Tested only after the switch, so the shape wins over counting: a `bool` field stays a single
  // flag even with a counting parser.
  if (counts) return occurrences.expand({});
  // The reader of a plain field unwraps its value, so the argument must be required unless
  // `default_value` supplies one. `u32` alone gives `.required(true)`; with a default it gives
  // `.required(false)`.
  const TokenTree required =
      tokens::ident(attrs.has_method("default_value") ? "false" : "true");
  return other.expand(
      {{"required", required},
       {"validator", gen_validator(parser, convert_type_of(field_ty, shape))}});
}

}  // namespace

const syntax::Type& subcommand_type(const syntax::Field& field, Ty shape) {
  // Only the `Option` shape is unwrapped, and only one level; if `sub_type` finds no argument,
  // control falls through to the whole type.
  if (shape == Ty::Option)
    if (const syntax::Type* inner = attrs::sub_type(field.ty)) return *inner;
  return field.ty;
}

std::optional<TokenStream> gen_subcommand_for_field(
    const syntax::Field& field, const TokenTree& app_var,
    const Attrs& parent_attribute) {
  const Attrs attrs = Attrs::from_field(field, parent_attribute.casing());
  const Kind kind = attrs.kind();
  if (kind.tag != Kind::Subcommand) return std::nullopt;

  const syntax::Type& subcmd_type = subcommand_type(field, kind.ty);

  static const Template augment(
      "let #app_var = <#subcmd_type>::augment_clap(#app_var);");
  static const Template required(
      "let #app_var = #app_var.setting("
      "::argvane::clap::AppSettings::SubcommandRequiredElseHelp);");
  TokenStream out = augment.expand(
      {{"app_var", app_var}, {"subcmd_type", subcmd_type.tokens}});
  // A subcommand field that is not an `Option` cannot represent absence, and its reader calls
  // `.unwrap()`. This setting makes clap show help instead of returning matches without a
  // subcommand.
  if (kind.ty != Ty::Option)
    tokens::append(out, required.expand({{"app_var", app_var}}));
  return out;
}

std::optional<TokenStream> gen_arg_for_field(const syntax::Field& field,
                                             const TokenTree& app_var,
                                             const Attrs& parent_attribute) {
  const Attrs attrs = Attrs::from_field(field, parent_attribute.casing());
  const Kind kind = attrs.kind();
  switch (kind.tag) {
    case Kind::Subcommand:
      return std::nullopt;
    case Kind::FlattenStruct: {
      // The macro sees only the tokens of the flattened type, not its definition, so the
      // `is_subcommand()` test is emitted into the generated code and decided there. Both branches
      // yield the builder, because the `if` moves it.
      static const Template flatten(
          "let #app_var = <#ty>::augment_clap(#app_var); "
          "let #app_var = if <#ty>::is_subcommand() { #app_var.setting("
          "::argvane::clap::AppSettings::SubcommandRequiredElseHelp) } "
          "else { #app_var };");
      return flatten.expand({{"app_var", app_var}, {"ty", field.ty.tokens}});
    }
    case Kind::Arg:
      break;
  }

  // `#methods` comes after `#modifier`, so the field's own builder calls are applied on top of
  // those derived from its shape.
  static const Template arg(
      "let #app_var = #app_var.arg(::argvane::clap::Arg::with_name(#name) "
      "#modifier #methods);");
  return arg.expand(
      {{"app_var", app_var},
       {"name", tokens::string_literal(attrs.cased_name())},
       {"modifier", gen_modifier(attrs, kind.ty, field.ty)},
       {"methods", attrs.methods()}});
}

TokenStream gen_augmentation(const std::vector<syntax::Field>& fields,
                             const TokenTree& app_var,
                             const Attrs& parent_attribute) {
  // Every field is read before a second subcommand is refused, so that an
  // error in a later field's attributes comes first.
  std::optional<TokenStream> subcmd;
  bool more_subcmds = false;
  for (const syntax::Field& field : fields)
    if (std::optional<TokenStream> statements =
            gen_subcommand_for_field(field, app_var, parent_attribute)) {
      if (subcmd)
        more_subcmds = true;
      else
        subcmd = std::move(statements);
    }
  if (more_subcmds) throw Stop("cannot have more than one nested subcommand");

  TokenStream block;
  for (const syntax::Field& field : fields)
    if (std::optional<TokenStream> statements =
            gen_arg_for_field(field, app_var, parent_attribute))
      tokens::append(block, std::move(*statements));
  if (subcmd) tokens::append(block, std::move(*subcmd));
  tokens::append(block, app_var);

  TokenStream out;
  out.push_back(tokens::group(tokens::Delimiter::Brace, std::move(block)));
  return out;
}

}  // namespace argvane::lib
