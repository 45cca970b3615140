#include "lib/constructor.h"

#include <utility>

#include "expansion.h"
#include "lib/augmentation.h"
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

// `from_subcommand` yields an `Option`. An `Option<Cmd>` field keeps it as it is, while a `Cmd`
// field unwraps it, relying on the required-subcommand setting made at registration.
TokenStream subcommand_value(const syntax::Field& field, Ty shape) {

  static const Template from_subcommand(
      "<#subcmd_type>::from_subcommand(matches.subcommand()) #unwrapper");
  static const Template unwrap(".unwrap()");
  TokenStream unwrapper =
      shape == Ty::Option ? TokenStream() : unwrap.expand({});
  return from_subcommand.expand({{"subcmd_type", subcommand_type(field, shape).tokens},
                                 {"unwrapper", std::move(unwrapper)}});
}

TokenStream argument_value(const Attrs& attrs, Ty shape) {
  const attrs::ValueParser& parser = attrs.parser();
  const TokenStream& f = parser.function;

  static const Template unwrapping_closure("|s| #f(s).unwrap()");
  const char* value_of = "value_of";
  const char* values_of = "values_of";
  TokenStream parse;
  switch (parser.kind) {
    case Parser::FromStr:
      parse = f;
      break;
    case Parser::TryFromStr:
      parse = unwrapping_closure.expand({{"f", f}});
      break;
    case Parser::FromOsStr:
      value_of = "value_of_os";
      values_of = "values_of_os";
      parse = f;
      break;
    case Parser::TryFromOsStr:
      value_of = "value_of_os";
      values_of = "values_of_os";
      parse = unwrapping_closure.expand({{"f", f}});
      break;
    case Parser::FromOccurrences:
      value_of = "occurrences_of";
      parse = f;
      break;
  }
  const bool occurrences = parser.kind == Parser::FromOccurrences;
  const TokenTree name = tokens::string_literal(attrs.cased_name());
  const TokenTree value_of_ident = tokens::ident(value_of);

  static const Template presence("matches.is_present(#name)");
  static const Template option("matches.#value_of(#name).map(#parse)");
  static const Template option_option(
      "if matches.is_present(#name) { Some(matches.#value_of(#name).map("
      "#parse)) } else { None }");
  static const Template vec(
      "matches.#values_of(#name).map(|v| v.map(#parse).collect())"
      ".unwrap_or_else(Vec::new)");
  static const Template count("#parse(matches.#value_of(#name))");
  static const Template other("matches.#value_of(#name).map(#parse).unwrap()");

  switch (shape) {
    case Ty::Bool:
      return presence.expand({{"name", name}});
    case Ty::Option:
      return option.expand(
          {{"value_of", value_of_ident},
           {"name", name},
           {"parse", std::move(parse)}});
    case Ty::OptionOption:
      return option_option.expand(
          {{"value_of", value_of_ident},
           {"name", name},
           {"parse", std::move(parse)}});
    case Ty::Vec:
      return vec.expand({{"values_of", tokens::ident(values_of)},
                         {"name", name},
                         {"parse", std::move(parse)}});
    case Ty::Other:
      break;
  }
  if (occurrences)
    return count.expand(
        {{"parse", std::move(parse)},
         {"value_of", value_of_ident},
         {"name", name}});
  return other.expand(
      {{"value_of", value_of_ident},
       {"name", name},
       {"parse", std::move(parse)}});
}

}  // namespace

TokenStream gen_initializer_for_field(const syntax::Field& field,
                                      const Attrs& parent_attribute) {
  if (!field.named())
    throw Stop("called `Option::unwrap()` on a `None` value");
  const Attrs attrs = Attrs::from_field(field, parent_attribute.casing());
  const TokenTree& field_name = field.ident;

  static const Template initializer("#field_name: #field_value");
  static const Template flattened(
      "#field_name: ::argvane::Argvane::from_clap(matches)");

  const Kind kind = attrs.kind();
  switch (kind.tag) {
    case Kind::Subcommand:
      return initializer.expand({{"field_name", field_name},
                                 {"field_value", subcommand_value(field, kind.ty)}});
    case Kind::FlattenStruct:
      return flattened.expand({{"field_name", field_name}});
    case Kind::Arg:
      break;
  }
  return initializer.expand({{"field_name", field_name},
                             {"field_value", argument_value(attrs, kind.ty)}});
}

TokenStream gen_constructor(const std::vector<syntax::Field>& fields,
                            const Attrs& parent_attribute) {
  TokenStream initializers;
  bool first = true;
  for (const syntax::Field& field : fields) {
    // The comma goes before every initializer but the first, so there is no trailing one, and an
    // empty field list gives `{}`.
    if (!first) initializers.push_back(tokens::punct(','));
    first = false;
    tokens::append(initializers,
                   gen_initializer_for_field(field, parent_attribute));
  }
  TokenStream out;
  out.push_back(
      tokens::group(tokens::Delimiter::Brace, std::move(initializers)));
  return out;
}

}  // namespace argvane::lib
