// The record itself: construction, the kind setter, the read operations and
// the small companions (parser words, kind equality, sub_type).
#include "attrs/attrs.h"

#include <utility>

#include "expansion.h"
#include "tokens/quote.h"

namespace argvane::attrs {

namespace {

// The conversion function of a record that no `parse(...)` item changed.
TokenStream default_parser_function() {
  // The template is built on the first call and reused; every call expands it into a new stream.
  static const tokens::Template function("::std::str::FromStr::from_str");
  return function.expand({});
}

}  // namespace

// Members are initialised in the order of their declaration, so `name_` must stay declared before
// `cased_name_`, which is translated from it after `name` has been moved away.
Attrs::Attrs(std::string name, CasingStyle casing)
    : name_(std::move(name)),
      cased_name_(casing.translate(name_)),
      casing_(casing),
      parser_{Parser::TryFromStr, default_parser_function()},
      kind_(Kind::arg(Ty::Other)) {}

void Attrs::set_kind(Kind kind) {
  // Once the kind is something other than Arg, a further call throws, whatever kind it passes; an
  // Arg record may still have its type replaced.
  if (kind_.tag != Kind::Arg) throw Stop("subcommands cannot be flattened");
  kind_ = kind;
}

bool Attrs::has_method(std::string_view method) const {
  for (const Method& m : methods_)
    if (m.name == method) return true;
  return false;
}

TokenStream Attrs::methods() const {
  TokenStream out;
  // Three trees per call: the dot, the name and the parenthesised arguments, which count as one
  // tree however long they are.
  out.reserve(methods_.size() * 3);
  for (const Method& m : methods_) {
    out.push_back(tokens::punct('.'));
    out.push_back(tokens::ident(m.name));
    out.push_back(tokens::group(tokens::Delimiter::Parenthesis, m.args));
  }
  return out;
}

FromStrResult<Parser::Value> Parser::from_str(std::string_view s) {
  struct Word {
    const char* text;
    Value value;
  };
  static const Word words[] = {
      {"from_str", FromStr},
      {"try_from_str", TryFromStr},
      {"from_os_str", FromOsStr},
      {"try_from_os_str", TryFromOsStr},
      {"from_occurrences", FromOccurrences},
  };
  FromStrResult<Value> result;
  for (const Word& w : words) {
    // The match is exact and case-sensitive; `bogus` falls through to "unsupported parser bogus".
    if (s == w.text) {
      result.value = w.value;
      return result;
    }
  }
  result.error = "unsupported parser ";
  result.error += s;
  return result;
}

bool operator==(Kind a, Kind b) {
  if (a.tag != b.tag) return false;
  // The type carries no meaning for FlattenStruct, so two such kinds are equal even if their `ty`
  // differs.
  return a.tag == Kind::FlattenStruct || a.ty == b.ty;
}

const syntax::Type* sub_type(const syntax::Type& t) {
  if (t.kind != syntax::Type::Kind::Path || t.segments.empty()) return nullptr;
  // Earlier segments do not matter: `std::vec::Vec<u8>` gives `u8`, while `Map<K, V>` has two
  // arguments and gives null.
  const syntax::PathSegment& last = t.segments.back();
  if (last.args_kind != syntax::PathSegment::Args::AngleBracketed ||
      last.args.size() != 1)
    return nullptr;
  const syntax::GenericArgument& arg = last.args.front();
  if (arg.kind != syntax::GenericArgument::Kind::Type) return nullptr;
  // Points into `t`, so the result must not outlive it.
  return &arg.type;
}

}  // namespace argvane::attrs
