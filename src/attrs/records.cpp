// The finished records of a container (the derived type or an enum variant)
// and of a named field, and the classification of field types.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "attrs/attrs.h"
#include "expansion.h"

namespace argvane::attrs {

namespace {

// Every ":" of the authors list becomes ", ".
std::string authors_list(std::string_view authors) {
  std::string out;
  out.reserve(authors.size() + authors.size() / 4);
  for (char c : authors) {
    if (c == ':')
      out += ", ";
    else
      out += c;
  }
  return out;
}

bool is_type_path(const syntax::Type& ty) {
  return ty.kind == syntax::Type::Kind::Path && !ty.segments.empty();
}

// The last segment's identifier of a type path, as written; a raw identifier
// keeps its `r#` and so never names one of the classified types.
bool last_segment_is(const syntax::Type& ty, std::string_view word) {
  const tokens::TokenTree& ident = ty.segments.back().ident;
  return !ident.raw && ident.text == word;
}

}  // namespace

Attrs Attrs::from_struct(const std::vector<syntax::Attribute>& attrs,
                         std::string name, CasingStyle argument_casing,
                         const Environment& env) {
  Attrs res(std::move(name), argument_casing);

  // The package's defaults, in this order: version, about, author.
  if (env.pkg_version && !env.pkg_version->empty())
    res.push_str_method("version", *env.pkg_version);
  if (env.pkg_description && !env.pkg_description->empty())
    res.push_str_method("about", *env.pkg_description);
  if (env.pkg_authors && !env.pkg_authors->empty())
    res.push_str_method("author", authors_list(*env.pkg_authors));

  res.push_doc_comment(attrs, "about");
  res.push_attrs(attrs);

  if (res.has_custom_parser_)
    throw Stop("parse attribute is only allowed on fields");
  if (res.kind_.tag == Kind::Subcommand)
    throw Stop("subcommand is only allowed on fields");
  if (res.kind_.tag == Kind::FlattenStruct)
    throw Stop("flatten is only allowed on fields");
  return res;
}

Attrs Attrs::from_field(const syntax::Field& field, CasingStyle struct_casing) {
  if (!field.named()) throw std::logic_error("from_field: field without a name");
  Attrs res(field.ident.text, struct_casing);
  res.push_doc_comment(field.attrs, "help");
  res.push_attrs(field.attrs);

  switch (res.kind_.tag) {
    case Kind::FlattenStruct:
      if (res.has_custom_parser_)
        throw Stop("parse attribute is not allowed for flattened entry");
      if (!res.methods_.empty())
        throw Stop("methods and doc comments are not allowed for flattened entry");
      break;

    case Kind::Subcommand: {
      if (res.has_custom_parser_)
        throw Stop("parse attribute is not allowed for subcommand");
      for (const Method& m : res.methods_)
        if (m.name != "help")
          throw Stop("methods in attributes is not allowed for subcommand");
      const Ty ty = ty_from_field(field.ty);
      if (ty == Ty::OptionOption)
        throw Stop("Option<Option<T>> type is not allowed for subcommand");
      res.kind_ = Kind::subcommand(ty);
      break;
    }

    case Kind::Arg: {
      Ty ty = ty_from_field(field.ty);
      if (res.has_custom_parser_ && ty != Ty::Vec && ty != Ty::Option)
        ty = Ty::Other;
      switch (ty) {
        case Ty::Bool:
          if (res.has_method("default_value"))
            throw Stop("default_value is meaningless for bool");
          if (res.has_method("required"))
            throw Stop("required is meaningless for bool");
          break;
        case Ty::Option:
          if (res.has_method("default_value"))
            throw Stop("default_value is meaningless for Option");
          if (res.has_method("required"))
            throw Stop("required is meaningless for Option");
          break;
        case Ty::OptionOption:
          if (!res.has_method("long") && !res.has_method("short"))
            throw Stop(
                "Option<Option<T>> type is meaningless for positional argument");
          break;
        case Ty::Vec:
        case Ty::Other:
          break;
      }
      // Counting occurrences yields one number, which fills neither an
      // optional value nor a list.
      if ((ty == Ty::Option || ty == Ty::Vec) &&
          res.parser_.kind == Parser::FromOccurrences)
        throw Stop("parse(from_occurrences) is not allowed for Option or Vec fields");
      res.kind_ = Kind::arg(ty);
      break;
    }
  }
  return res;
}

Ty Attrs::ty_from_field(const syntax::Type& ty) {
  if (!is_type_path(ty)) return Ty::Other;
  if (last_segment_is(ty, "bool")) return Ty::Bool;
  if (last_segment_is(ty, "Vec")) return Ty::Vec;
  if (!last_segment_is(ty, "Option")) return Ty::Other;

  // An option is an option of an option when its argument classifies as a
  // plain option. Along a chain of directly nested options the answer
  // alternates, so counting the chain's length decides it without recursing.
  std::size_t options = 1;
  for (const syntax::Type* inner = sub_type(ty);
       inner && is_type_path(*inner) && last_segment_is(*inner, "Option");
       inner = sub_type(*inner))
    ++options;
  return options % 2 == 0 ? Ty::OptionOption : Ty::Option;
}

}  // namespace argvane::attrs
