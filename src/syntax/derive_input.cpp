// The derive input: attributes, visibility, the item keyword and name,
// generics, and the struct, enum or union body.
#include "syntax/derive_input.h"

#include <utility>

#include "syntax/grammar.h"

namespace argvane::syntax {
namespace {

// The contents of an attribute's brackets, seen through invisible groups
// (an attribute written `#[$m]` by a declarative macro).
const TokenStream& attribute_contents(const TokenTree& brackets) {
  const TokenStream* s = &brackets.stream;
  while (s->size() == 1 && (*s)[0].is_group(Delimiter::None)) {
    s = &(*s)[0].stream;
  }
  return *s;
}

// The path at the start of an attribute: `::`? ident (`::` ident)*, any
// identifier allowed (`#[type]`, `#[unsafe(..)]`).
void parse_attribute_path(Cursor& c) {
  if (c.peek_path_sep()) c.skip(2);
  for (;;) {
    const TokenTree* t = c.peek();
    if (!t || !t->is_ident()) c.fail("expected identifier");
    c.skip(1);
    if (!c.peek_path_sep()) break;
    c.skip(2);
  }
}

// `pub`, `pub(crate)`, `pub(self)`, `pub(super)`, `pub(in path)`, `crate`,
// or nothing. An invisible group holding a visibility (or nothing) counts
// as that visibility.
TokenStream parse_visibility(Cursor& c) {
  const std::size_t start = c.pos();
  const TokenTree* t = c.peek();
  if (t && t->is_group(Delimiter::None)) {
    Cursor in = c.enter(*t);
    if (in.eof()) {
      c.skip(1);
      return {};
    }
    if (!parse_visibility(in).empty() && in.eof()) {
      c.skip(1);
      return c.slice(start);
    }
    return {};
  }
  if (c.peek_keyword("pub")) {
    c.skip(1);
    const TokenTree* g = c.peek();
    if (g && g->is_group(Delimiter::Parenthesis)) {
      Cursor in = c.enter(*g);
      if ((in.peek_keyword("crate") || in.peek_keyword("self") ||
           in.peek_keyword("super")) &&
          !in.peek(1)) {
        c.skip(1);
      } else if (in.peek_keyword("in")) {
        in.skip(1);
        parse_path_at(in, false);
        in.expect_end();
        c.skip(1);
      }
    }
    return c.slice(start);
  }
  if (c.peek_keyword("crate") && !c.peek_path_sep(1)) {
    c.skip(1);
    return c.slice(start);
  }
  return {};
}

Fields parse_named_fields(Cursor& c) {
  Fields fields;
  fields.kind = Fields::Kind::Named;
  Cursor in = c.enter(c.next());
  while (!in.eof()) {
    Field f;
    f.attrs = parse_outer_attributes(in);
    f.vis = parse_visibility(in);
    f.ident = parse_ident(in);
    in.expect_punct(':');
    f.ty = parse_type_at(in, true);
    fields.fields.push_back(std::move(f));
    if (in.eof()) break;
    in.expect_punct(',');
  }
  return fields;
}

Fields parse_unnamed_fields(Cursor& c) {
  Fields fields;
  fields.kind = Fields::Kind::Unnamed;
  Cursor in = c.enter(c.next());
  while (!in.eof()) {
    Field f;
    f.attrs = parse_outer_attributes(in);
    f.vis = parse_visibility(in);
    f.ty = parse_type_at(in, true);
    fields.fields.push_back(std::move(f));
    if (in.eof()) break;
    in.expect_punct(',');
  }
  return fields;
}

// The discriminant expression after `=`: the tokens up to the next `,`
// outside of generic arguments (`X::<A, B>::V`, `<T as Tr<A, B>>::V`). A
// `<` opens generic arguments or a qualified path where an operand is due
// (at the start, after an operator, after `::` or `as`); elsewhere it is a
// comparison or shift.
TokenStream parse_discriminant(Cursor& c) {
  const std::size_t start = c.pos();
  std::size_t angles = 0;
  bool operand_due = true;
  while (!c.eof()) {
    const TokenTree& t = *c.peek();
    if (c.peek_arrow()) {
      c.skip(2);
      operand_due = true;
      continue;
    }
    if (angles > 0) {
      if (t.is_punct('<')) {
        ++angles;
      } else if (t.is_punct('>') && --angles == 0) {
        operand_due = false;
      }
      c.skip(1);
      continue;
    }
    if (t.is_punct(',')) break;
    if (t.is_punct('<') && operand_due) {
      ++angles;
      c.skip(1);
      continue;
    }
    if (t.is_punct('<') && t.spacing == tokens::Spacing::Joint &&
        (c.peek_punct('<', 1) || c.peek_punct('=', 1))) {
      c.skip(1);  // `<<`, `<=`: the operator's second character follows
    }
    operand_due = t.is_punct() || (t.is_ident() && !t.raw && t.text == "as");
    c.skip(1);
  }
  if (c.pos() == start) c.fail("expected expression");
  return c.slice(start);
}

std::vector<Variant> parse_variants(Cursor& c) {
  std::vector<Variant> variants;
  Cursor in = c.enter(c.next());
  while (!in.eof()) {
    Variant v;
    v.attrs = parse_outer_attributes(in);
    parse_visibility(in);
    v.ident = parse_ident(in);
    if (in.peek_group(Delimiter::Brace)) {
      v.fields = parse_named_fields(in);
    } else if (in.peek_group(Delimiter::Parenthesis)) {
      v.fields = parse_unnamed_fields(in);
    }
    if (in.peek_punct('=')) {
      in.skip(1);
      v.discriminant = parse_discriminant(in);
    }
    variants.push_back(std::move(v));
    if (in.eof()) break;
    in.expect_punct(',');
  }
  return variants;
}

void parse_struct_body(Cursor& c, DeriveInput& d) {
  Lookahead la(c);
  bool has_where = false;
  if (la.peek(c.peek_keyword("where"), "`where`")) {
    d.generics.where_clause = parse_where_clause(c);
    has_where = true;
    la = Lookahead(c);
  }
  if (!has_where &&
      la.peek(c.peek_group(Delimiter::Parenthesis), "parentheses")) {
    d.fields = parse_unnamed_fields(c);
    la = Lookahead(c);
    if (la.peek(c.peek_keyword("where"), "`where`")) {
      d.generics.where_clause = parse_where_clause(c);
      la = Lookahead(c);
    }
    if (!la.peek(c.peek_punct(';'), "`;`")) la.error();
    c.skip(1);
  } else if (la.peek(c.peek_group(Delimiter::Brace), "curly braces")) {
    d.fields = parse_named_fields(c);
  } else if (la.peek(c.peek_punct(';'), "`;`")) {
    c.skip(1);
  } else {
    la.error();
  }
}

}  // namespace

std::vector<Attribute> parse_outer_attributes(Cursor& c) {
  std::vector<Attribute> attrs;
  while (c.peek_punct('#')) {
    const std::size_t start = c.pos();
    c.skip(1);
    if (!c.peek_group(Delimiter::Bracket)) c.fail("expected square brackets");
    const TokenTree& brackets = c.next();
    attrs.emplace_back();  // built in place: cheaper than a move unoptimised
    Attribute& a = attrs.back();
    a.tokens = c.slice(start);
    Cursor in(attribute_contents(brackets), c.nesting());
    parse_attribute_path(in);
    a.path = in.slice(0);
    while (!in.eof()) in.skip(1);
    a.args = in.slice(a.path.size());
  }
  return attrs;
}

DeriveInput parse_derive_input(const TokenStream& input) {
  std::size_t nesting = 0;
  Cursor c(input, nesting);
  DeriveInput d;
  d.attrs = parse_outer_attributes(c);
  d.vis = parse_visibility(c);
  Lookahead la(c);
  if (la.peek(c.peek_keyword("struct"), "`struct`")) {
    d.data = DeriveInput::Data::Struct;
  } else if (la.peek(c.peek_keyword("enum"), "`enum`")) {
    d.data = DeriveInput::Data::Enum;
  } else if (la.peek(c.peek_keyword("union"), "`union`")) {
    d.data = DeriveInput::Data::Union;
  } else {
    la.error();
  }
  c.skip(1);
  d.ident = parse_ident(c);
  d.generics = parse_generics(c);
  if (d.data == DeriveInput::Data::Struct) {
    parse_struct_body(c, d);
  } else {
    d.generics.where_clause = parse_where_clause(c);
    if (!c.peek_group(Delimiter::Brace)) c.fail("expected curly braces");
    if (d.data == DeriveInput::Data::Enum) {
      d.variants = parse_variants(c);
    } else {
      d.fields = parse_named_fields(c);
    }
  }
  c.expect_end();
  return d;
}

}  // namespace argvane::syntax
