// Attributes read as meta items, and paths read from string values.
#include "syntax/meta.h"

#include <utility>

#include "syntax/cursor.h"
#include "syntax/derive_input.h"
#include "syntax/literal_value.h"
#include "tokens/lexer.h"

namespace argvane::syntax {
namespace {

bool is_number(const TokenTree& t) {
  const LitKind kind = lit_kind(t);
  return t.is_literal() &&
         (kind == LitKind::Int || kind == LitKind::Float);
}

// Reads the tokens of a literal at the cursor (consumed) into `lit`, which
// stays empty when there is none. A literal that a declarative macro passed
// in an invisible group is read from inside the group.
void parse_lit(Cursor& c, Lit& lit) {
  const TokenTree* t = c.peek();
  if (!t) return;
  if (t->is_literal() || is_bool(*t)) {
    lit.tokens.push_back(*t);
    c.skip(1);
  } else if (t->is_punct('-') && c.peek(1) && is_number(*c.peek(1))) {
    lit.tokens.push_back(*t);
    lit.tokens.push_back(*c.peek(1));
    c.skip(2);
  } else if (t->is_group(Delimiter::None)) {
    Cursor in = c.enter(*t);
    parse_lit(in, lit);
    if (!in.eof()) {
      lit.tokens.clear();
    } else if (!lit.tokens.empty()) {
      c.skip(1);
    }
  }
}

std::vector<NestedMeta> parse_nested_list(const TokenTree& group,
                                          const Cursor& outer);

// What follows the name of a meta item: a parenthesised list, `=` and one
// literal, or nothing (a word).
void parse_meta_args(Cursor& c, Meta& m) {
  if (c.peek_group(Delimiter::Parenthesis)) {
    m.kind = Meta::Kind::List;
    m.nested = parse_nested_list(c.next(), c);
  } else if (c.peek_punct('=')) {
    c.skip(1);
    m.kind = Meta::Kind::NameValue;
    parse_lit(c, m.value);
    if (m.value.tokens.empty()) c.fail("expected literal");
  }
}

// Reads the meta item whose name is at the cursor into `m`, a new item:
// items are built in place, which unoptimised builds pay for less than a
// move.
void parse_meta_item(Cursor& c, Meta& m) {
  const std::size_t start = c.pos();
  m.name = c.next();
  parse_meta_args(c, m);
  m.tokens = c.slice(start);
}

// Reads the nested item at the cursor into `n`, a new item.
void parse_nested(Cursor& c, NestedMeta& n) {
  const std::size_t start = c.pos();
  const TokenTree* t = c.peek();
  const bool bool_name = t && is_bool(*t) && c.peek_punct('=', 1);
  if (!bool_name) parse_lit(c, n.value);
  if (!n.value.tokens.empty()) {
    n.kind = Meta::Kind::Lit;
    n.tokens = c.slice(start);
  } else if (t && t->is_ident()) {
    parse_meta_item(c, n);
  } else {
    c.fail("expected identifier or literal");
  }
}

std::vector<NestedMeta> parse_nested_list(const TokenTree& group,
                                          const Cursor& outer) {
  std::vector<NestedMeta> items;
  Cursor in = outer.enter(group);
  while (!in.eof()) {
    // An empty group gives an empty list and a trailing comma is accepted. In `(a,,b)` the second
    // comma reaches `parse_nested`, which fails as it is neither an identifier nor a literal.
    items.emplace_back();
    parse_nested(in, items.back());
    if (in.eof()) break;
    in.expect_punct(',');
  }
  return items;
}

}  // namespace

bool Lit::is_str() const {
  // The size test rules out a negative number, which has two tokens.
  return tokens.size() == 1 && lit_kind(tokens[0]) == LitKind::Str;
}

std::string Lit::str_value() const {
  // `at` throws `std::out_of_range` on a `Lit` without tokens; a literal that is not a string
  // gives an empty string.
  return syntax::str_value(tokens.at(0)).value_or(std::string());
}

const TokenTree& Lit::str_token() const { return tokens.at(0); }

bool path_is(const Attribute& attr, std::string_view word) {
  return attr.path.size() == 1 && attr.path[0].is_ident(word) &&
         !attr.path[0].raw;
}

const Lit* string_value(const Meta& meta) {
  if (meta.kind != Meta::Kind::NameValue) return nullptr;
  return meta.value.is_str() ? &meta.value : nullptr;
}

Meta parse_meta(const Attribute& attr) {
  if (attr.path.size() != 1 || !attr.path[0].is_ident()) {
    throw ParseError("expected identifier");
  }
  std::size_t nesting = 0;
  Cursor c(attr.args, nesting);
  Meta m;
  m.name = attr.path[0];
  parse_meta_args(c, m);
  c.expect_end();
  m.tokens.reserve(attr.path.size() + attr.args.size());
  for (const TokenTree& t : attr.path) m.tokens.push_back(t);
  for (const TokenTree& t : attr.args) m.tokens.push_back(t);
  return m;
}

Type parse_path_str(std::string_view text, tokens::SpanId span) {
  TokenStream tokens;
  try {
    tokens = tokens::lex(text, span);
  } catch (const tokens::LexError&) {
    // Lexer failures become `ParseError`, so callers have one exception type to catch for bad
    // text.
    throw ParseError("lex error");
  }
  return parse_path(tokens);
}

}  // namespace argvane::syntax
