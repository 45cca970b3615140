// Generic parameters and where clauses of the derive input.
#include "syntax/grammar.h"

namespace argvane::syntax {
namespace {

// Appends one parameter, or argument, to a comma-separated list.
void append_arg(TokenStream& args, TokenStream name) {
  // The comma goes before every entry but the first, so the finished list has no trailing comma
  // even when the source has one.
  if (!args.empty()) args.push_back(tokens::punct(','));
  for (TokenTree& t : name) args.push_back(std::move(t));
}

// The default of a const parameter: a literal (`true` and `false`
// included), `-` literal, `{ .. }` or a path.
void parse_const_default(Cursor& c) {
  const TokenTree* t = c.peek();
  if (t && (t->is_literal() || t->is_group(Delimiter::Brace) || is_bool(*t))) {
    c.skip(1);
  } else if (c.peek_punct('-') && c.peek_literal(1)) {
    c.skip(2);
  } else if (t && t->is_ident()) {
    parse_type_at(c, false);
  } else {
    c.fail("expected one of: literal, curly braces, identifier");
  }
}

}  // namespace

// Fills three lists in one pass. `params` is the text between the brackets as written,
// `impl_params` is the same without defaults, and `args` has the names alone. `<'a, T: Tr = u8,
// const N: usize = 3>` gives impl_params `'a, T: Tr, const N: usize` and args `'a, T, N`.
Generics parse_generics(Cursor& c) {
  Generics g;
  if (!c.peek_punct('<')) return g;
  c.skip(1);
  const std::size_t params_start = c.pos();
  while (!c.peek_punct('>')) {
    const std::size_t param_start = c.pos();
    // Zero is free to mean "none" because the `<` always comes before a default.
    std::size_t param_end = 0;  // where a default begins; 0: no default
    parse_outer_attributes(c);
    Lookahead la(c);
    if (la.peek(c.peek_lifetime(), "lifetime")) {
      const std::size_t name_start = c.pos();
      parse_lifetime(c);
      // A lifetime is two tokens, the quote and the name, so it is sliced out, while an identifier
      // is a single token.
      append_arg(g.args, c.slice(name_start));
      if (c.peek_colon()) {
        c.skip(1);
        parse_lifetime_bounds(c);
      }
    } else if (la.peek(c.peek_keyword("const"), "`const`")) {
      c.skip(1);
      append_arg(g.args, TokenStream{parse_ident(c)});
      c.expect_punct(':');
      parse_type_at(c, true);
      if (c.peek_punct('=')) {
        param_end = c.pos();
        c.skip(1);
        parse_const_default(c);
      }
    } else if (la.peek(c.peek() && c.peek()->is_ident(), "identifier")) {
      append_arg(g.args, TokenStream{parse_ident(c)});
      if (c.peek_colon()) {
        c.skip(1);
        parse_bounds(c, true, false);
      }
      if (c.peek_punct('=')) {
        param_end = c.pos();
        c.skip(1);
        parse_type_at(c, true);
      }
    } else {
      la.error();
    }
    append_arg(g.impl_params, c.slice(param_start, param_end ? param_end : c.pos()));
    if (c.peek_punct('>')) break;
    c.expect_punct(',');
  }
  // Must be taken before the `>` is skipped, or the bracket would end up in `params`.
  g.params = c.slice(params_start);
  c.skip(1);  // `>`
  return g;
}

TokenStream parse_where_clause(Cursor& c) {
  if (!c.peek_keyword("where")) return {};
  const std::size_t start = c.pos();
  c.skip(1);
  for (;;) {
    // Testing for the end before each predicate accepts a bare `where` and a trailing comma, as in
    // `where T: A, {`.
    if (c.eof() || c.peek_group(Delimiter::Brace) || c.peek_punct(';')) break;
    if (c.peek_lifetime()) {
      parse_lifetime(c);
      c.expect_punct(':');
      parse_lifetime_bounds(c);
    } else {
      // The binder is read before the type. Otherwise parse_type_at would take `for<'a> F` in
      // `for<'a> F: Fn(&'a u8)` as a trait object.
      if (c.peek_keyword("for") && c.peek_punct('<', 1)) {
        parse_bound_lifetimes(c);
      }
      parse_type_at(c, true);
      c.expect_punct(':');
      parse_bounds(c, true, false);
    }
    if (!c.peek_punct(',')) break;
    c.skip(1);
  }
  return c.slice(start);
}

}  // namespace argvane::syntax
