// The helper attribute `#[argvane(...)]`: walks an element's attributes and
// applies every helper item, in source order, to the element's record.
#include <stdexcept>
#include <string>
#include <utility>

#include "attrs/attrs.h"
#include "expansion.h"
#include "syntax/literal_value.h"
#include "syntax/meta.h"
#include "syntax/parse_error.h"
#include "tokens/lexer.h"
#include "tokens/literal.h"
#include "tokens/printer.h"
#include "tokens/quote.h"

namespace argvane::attrs {

namespace {

using syntax::Meta;
using syntax::NestedMeta;

// An identifier as text, as it is written: a raw identifier keeps its `r#`,
// so `r#long` is no keyword of the helper attribute.
std::string ident_text(const tokens::TokenTree& ident) {
  if (!ident.raw) return ident.text;
  return "r#" + ident.text;
}

// The meta item of a nested item; null for a bare literal.
const Meta* meta_of(const NestedMeta& nested) {
  return nested.kind == Meta::Kind::Lit ? nullptr : &nested;
}

// The conversion function a `parse(...)` item gets when it names only the
// kind; none for `try_from_os_str`, which must name one.
TokenStream default_function(Parser kind) {
  // `From::from` returns the value itself and serves the two kinds that cannot fail, whereas
  // `FromStr::from_str` returns a `Result` and serves `try_from_str`.
  static const tokens::Template from("::std::convert::From::from");
  static const tokens::Template from_str("::std::str::FromStr::from_str");
  static const tokens::Template from_occurrences("{ |v| v as _ }");
  switch (kind) {
    case Parser::FromStr:
    case Parser::FromOsStr:
      return from.expand({});
    case Parser::TryFromStr:
      return from_str.expand({});
    case Parser::FromOccurrences:
      return from_occurrences.expand({});
    case Parser::TryFromOsStr:
      break;
  }
  throw Stop("cannot omit parser function name with `try_from_os_str`");
}

// The kind word of a `parse(...)` item; an unknown word fails as an unwrapped
// error of the conversion.
Parser parser_kind(const Meta& meta) {
  const FromStrResult<Parser::Value> parsed = Parser::from_str(ident_text(meta.name));
  if (!parsed.ok())
    throw Stop("called `Result::unwrap()` on an `Err` value: " +
               syntax::debug_str(parsed.error));
  return parsed.value;
}

}  // namespace

void Attrs::push_attrs(const std::vector<syntax::Attribute>& attrs) {
  for (const syntax::Attribute& attr : attrs) {
    if (!syntax::path_is(attr, "argvane")) continue;

    // Built in place: an empty Meta assigned over costs a construction,
    // a move and two destructions per attribute.
    const Meta meta = [&attr] {
      try {
        return syntax::parse_meta(attr);
      } catch (const syntax::ParseError&) {
        throw Stop("invalid argvane syntax: " + tokens::print(attr.tokens));
      }
    }();
    if (meta.kind != Meta::Kind::List)
      throw Stop("unsupported syntax: " + tokens::print(meta.tokens));

    for (const NestedMeta& nested : meta.nested) {
      const Meta* item = meta_of(nested);
      if (!item)
        throw Stop("unsupported syntax: " + tokens::print(nested.tokens));
      push_item(*item);
    }
  }
}

void Attrs::push_item(const Meta& item) {
  const std::string name = ident_text(item.name);
  switch (item.kind) {
    case Meta::Kind::NameValue: {
      const syntax::Lit& lit = item.value;
      if (!lit.is_str()) {
        // `name = 1`, `about = true`: the literal is the call's argument.
        methods_.push_back(Method{name, lit.tokens});
      } else if (name == "rename_all") {
        // `rename_all = "kebab"`: a new casing, applied to the name now.
        const FromStrResult<CasingStyle::Value> parsed =
            CasingStyle::from_str(lit.str_value());
        if (!parsed.ok()) throw Stop(parsed.error);
        casing_ = parsed.value;
        cased_name_ = casing_.translate(name_);
      } else {
        // `name = "x"`, `about = "x"` and any other call with a string.
        push_str_method(name, lit.str_value());
      }
      return;
    }

    case Meta::Kind::Word:
      if (name == "subcommand") {
        set_kind(Kind::subcommand(Ty::Other));
      } else if (name == "flatten") {
        set_kind(Kind::flatten_struct());
      } else if (name == "long" || name == "short") {
        // The cased name as it is now; later items do not change it.
        push_str_method(name, cased_name_);
      } else {
        throw Stop("unsupported option: " + tokens::print(item.tokens));
      }
      return;

    case Meta::Kind::List:
      if (name == "parse") {
        push_parse(item);
      } else if (name == "raw") {
        push_raw(item);
      } else {
        throw Stop("unsupported option: " + tokens::print(item.tokens));
      }
      return;

    case Meta::Kind::Lit:  // meta_of hands on no bare literal
      return;
  }
}

// `parse(kind = "path")` or `parse(kind)`: the conversion of the value.
// The record counts as having its own parser before the item is checked.
void Attrs::push_parse(const Meta& item) {
  if (item.nested.size() != 1)
    throw Stop("parse must have exactly one argument");
  has_custom_parser_ = true;

  const NestedMeta& parser_item = item.nested.front();
  const Meta* parser_meta = meta_of(parser_item);
  const syntax::Lit* path_lit =
      parser_meta ? syntax::string_value(*parser_meta) : nullptr;
  if (path_lit) {
    TokenStream function;
    try {
      function = syntax::parse_path_str(path_lit->str_value(),
                                        path_lit->str_token().span)
                     .tokens;
    } catch (const syntax::ParseError& e) {
      throw Stop("parser function path: " + syntax::debug_form(e));
    }
    parser_ = ValueParser{parser_kind(*parser_meta), std::move(function)};
  } else if (parser_meta && parser_meta->kind == Meta::Kind::Word) {
    Parser kind = parser_kind(*parser_meta);
    parser_ = ValueParser{kind, default_function(kind)};
  } else {
    throw Stop("unknown value parser specification: " +
               tokens::print(parser_item.tokens));
  }
}

// `raw(name = "code", ...)`: calls whose arguments are the lexed code, one
// entry after the other.
void Attrs::push_raw(const Meta& item) {
  for (const NestedMeta& entry : item.nested) {
    const Meta* entry_meta = meta_of(entry);
    const syntax::Lit* value =
        entry_meta ? syntax::string_value(*entry_meta) : nullptr;
    if (!value)
      throw Stop("unsupported raw entry: " + tokens::print(entry.tokens));
    push_raw_method(ident_text(entry_meta->name), value->str_token());
  }
}

void Attrs::push_str_method(std::string_view name, std::string_view arg) {
  if ((name == "about" || name == "version" || name == "author") &&
      arg.empty()) {
    // Takes back every earlier call of that name, keeping the others in
    // order (a loop rather than <algorithm>, which the core needs nowhere
    // else).
    auto kept = methods_.begin();
    for (auto it = methods_.begin(); it != methods_.end(); ++it) {
      if (it->name == name) continue;
      if (kept != it) *kept = std::move(*it);
      ++kept;
    }
    methods_.erase(kept, methods_.end());
    return;
  }
  if (name == "name") {
    name_ = std::string(arg);
    cased_name_ = casing_.translate(name_);
    return;
  }
  push_method(std::string(name), tokens::string_literal(arg));
}

void Attrs::push_method(std::string name, tokens::TokenTree arg) {
  // Not `Method{name, {arg}}`: a braced list would copy the tree.
  Method method{std::move(name), {}};
  method.args.push_back(std::move(arg));
  methods_.push_back(std::move(method));
}

// The string's content becomes code instead of a string argument: `raw(possible_values = "&[1,
// 2]")` ends up as `.possible_values(&[1, 2])`.
void Attrs::push_raw_method(std::string_view name,
                            const tokens::TokenTree& args) {
  std::optional<std::string> value = syntax::str_value(args);
  // A breach of the caller's contract, not a user error, hence no Stop. `push_attrs` meets it by
  // passing tokens of string values.
  if (!value) throw std::logic_error("push_raw_method: not a string literal");
  TokenStream ts;
  try {
    // Lexing checks tokens, not grammar, so text that lexes but is no valid expression passes this
    // point.
    ts = tokens::lex(*value, tokens::call_site);
  } catch (const tokens::LexError&) {
    std::string message = "bad parameter ";
    message += name;
    message += " = ";
    message += tokens::print(args);
    message += ": the parameter must be valid rust code";
    throw Stop(message);
  }
  methods_.push_back(Method{std::string(name), std::move(ts)});
}

}  // namespace argvane::attrs
