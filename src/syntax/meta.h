// Attributes read as meta items: a word, a list of nested items, or a name
// with one literal value.
#pragma once

#include <string>
#include <vector>

#include "syntax/ast.h"
#include "syntax/parse_error.h"

namespace argvane::syntax {

// A literal of a meta item: a literal token, or the ident `true`/`false`, or
// a negative number (`-` joined to an integer or float literal).
struct Lit {
  TokenStream tokens;  // the literal's own tokens, spans kept; empty: none
  bool is_str() const;                 // a string literal, ordinary or raw
  std::string str_value() const;       // is_str() only: the denoted text
  const TokenTree& str_token() const;  // is_str() only: the literal token
};

// A meta item; in a list, also a bare literal (Kind::Lit).
struct Meta {
  enum class Kind { Word, List, NameValue, Lit };
  Kind kind = Kind::Word;
  TokenTree name;            // the identifier; none for Kind::Lit
  TokenStream tokens;        // the whole item as written
  std::vector<Meta> nested;  // List: the comma-separated items
  Lit value;                 // NameValue and Lit: the literal; else empty
};

// An item of a list: a meta item or a bare literal.
using NestedMeta = Meta;

// Whether the attribute's path is exactly the plain identifier `word`
// (`#[doc ...]`, `#[argvane ...]`; not `r#doc` or `::doc`).
bool path_is(const Attribute& attr, std::string_view word);

// The value of a name-value item when it is a string literal; null for any
// other item.
const Lit* string_value(const Meta& meta);

// Reads the attribute (path and args) as a meta item; throws ParseError when
// it is none: path not one identifier, args neither empty, nor one
// parenthesised comma-separated list of nested items, nor `=` and one
// literal.
Meta parse_meta(const Attribute& attr);

// Parses the value of a string literal as one path, every token at `span`
// (throws ParseError, worded as the reader words it).
Type parse_path_str(std::string_view text, tokens::SpanId span);

}  // namespace argvane::syntax
