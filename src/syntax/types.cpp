// Types, paths, generic arguments and bounds.
#include <utility>

#include "syntax/derive_input.h"
#include "syntax/grammar.h"

namespace argvane::syntax {
namespace {

[[noreturn]] void fail_expected_type(const Cursor& c) {
  c.fail(
      "expected one of: `for`, parentheses, `fn`, `unsafe`, `extern`, "
      "identifier, `::`, `<`, `dyn`, square brackets, `*`, `&`, `!`, "
      "`impl`, `_`, lifetime");
}

// Declared early because the productions are mutually recursive: a segment reads its arguments,
// and an argument may begin with a segment.
PathSegment parse_segment(Cursor& c, bool parenthesized);

// At `<`: the arguments up to the matching `>`, which is consumed.
std::vector<GenericArgument> parse_angle_args(Cursor& c);

// An optional `-> T` after the inputs of a function type or `Fn(..)`.
void parse_return_type(Cursor& c) {
  // The arrow is two tokens, `-` and `>`. The result type is read without `+`, so in `Fn() -> A +
  // B` the `+ B` stays with the enclosing bounds.
  if (!c.peek_arrow()) return;
  c.skip(2);
  parse_type_at(c, false);
}

// At a parenthesis group: `(A, B)` and an optional `-> C`.
void parse_parenthesized_args(Cursor& c) {
  // `next` moves `c` past the group while `in` reads its contents, so the return type is then
  // looked for after the closing parenthesis.
  Cursor in = c.enter(c.next());
  while (!in.eof()) {
    parse_type_at(in, true);
    if (in.eof()) break;
    in.expect_punct(',');
  }
  parse_return_type(c);
}

PathSegment parse_segment(Cursor& c, bool parenthesized) {
  const TokenTree* t = c.peek();
  // A keyword that cannot stand in a path gets its own message, and any other token or the end of
  // input gets the shorter one.
  if (!t || !is_path_ident(*t)) {
    if (t && t->is_ident()) {
      c.fail("expected identifier, found keyword `" + t->text + "`");
    }
    c.fail("expected identifier");
  }
  PathSegment seg;
  seg.ident = c.next();
  if (c.peek_punct('<')) {
    seg.args_kind = PathSegment::Args::AngleBracketed;
    seg.args = parse_angle_args(c);
  } else if (c.peek_path_sep() && c.peek_punct('<', 2)) {
    c.skip(2);
    seg.args_kind = PathSegment::Args::AngleBracketed;
    seg.args = parse_angle_args(c);
  } else if (parenthesized && c.peek_group(Delimiter::Parenthesis)) {
    // The inputs and the result are checked but not stored: `seg.args` stays empty, and only
    // `args_kind` records that they were there.
    seg.args_kind = PathSegment::Args::Parenthesized;
    parse_parenthesized_args(c);
  }
  return seg;
}

// After a first segment: the rest of a path, `(:: segment)*`.
void parse_more_segments(Cursor& c, std::vector<PathSegment>& segments,
                         bool parenthesized) {
  while (c.peek_path_sep()) {
    c.skip(2);
    segments.push_back(parse_segment(c, parenthesized));
  }
}

bool has_no_args(const Type& path) {
  for (const PathSegment& seg : path.segments) {
    if (seg.args_kind != PathSegment::Args::None) return false;
  }
  return true;
}

// Types other than paths are described by `kind` and `tokens` alone, so the path fields are
// emptied when a path turns out to be something else.
void clear_path(Type& t) {
  t.has_qself = false;
  t.leading_colon = false;
  t.segments.clear();
}

// A path read in type position may still become a type macro `m!(..)` or
// the first bound of a bare trait object `A + B`.
Type finish_path(Cursor& c, std::size_t start, Type t, bool allow_plus) {
  const TokenTree* bang = c.peek();
  // A `!` joined to a following `=` is the operator `!=`, not a macro call. A qualified path or
  // one with generic arguments cannot name a macro either.
  if (!t.has_qself && bang && bang->is_punct('!') &&
      !(bang->spacing == tokens::Spacing::Joint && c.peek_punct('=', 1)) &&
      has_no_args(t)) {
    c.skip(1);
    const TokenTree* g = c.peek();
    if (!g || !g->is_group() || g->delimiter == Delimiter::None) {
      c.fail("expected one of: parentheses, curly braces, square brackets");
    }
    c.skip(1);
    t.kind = Type::Kind::Macro;
    clear_path(t);
  } else if (allow_plus && !t.has_qself && c.peek_punct('+')) {
    c.skip(1);
    parse_bounds(c, true, false);
    t.kind = Type::Kind::TraitObject;
    clear_path(t);
  }
  // Sliced again from `start`, because a macro body or further bounds may have been read since the
  // path set its tokens, and a qualified path has none yet.
  t.tokens = c.slice(start);
  return t;
}

// Stores how the argument was written in `kind`. Only a type argument is also kept in `arg.type`;
// bindings, constraints, constants and lifetimes survive as tokens.
GenericArgument parse_generic_argument(Cursor& c) {
  const std::size_t start = c.pos();
  GenericArgument arg;
  const TokenTree* t = c.peek();
  if (c.peek_lifetime()) {
    parse_lifetime(c);
    arg.kind = GenericArgument::Kind::Lifetime;
  } else if (t && (t->is_literal() || is_bool(*t) ||
                   t->is_group(Delimiter::Brace))) {
    c.skip(1);
    arg.kind = GenericArgument::Kind::Const;
  } else if (c.peek_punct('-') && c.peek_literal(1)) {
    c.skip(2);
    arg.kind = GenericArgument::Kind::Const;
  } else if (t && is_path_ident(*t) &&
             (c.peek_punct('=', 1) || c.peek_colon(1) || c.peek_punct('<', 1))) {
    // `Item = T`, `Item<'a> = T`, `Item: Bound`, or a type whose first
    // segment is read already.
    NestingGuard guard(c);
    // One token of lookahead cannot tell `Item<'a> = T` from the type `Item<'a>`. The segment is
    // therefore read once and the token after it decides, with no need to go back and read nested
    // arguments twice.
    PathSegment seg = parse_segment(c, false);
    if (c.peek_punct('=')) {
      c.skip(1);
      parse_type_at(c, true);
      arg.kind = GenericArgument::Kind::Binding;
    } else if (c.peek_colon()) {
      c.skip(1);
      parse_bounds(c, true, false);
      arg.kind = GenericArgument::Kind::Constraint;
    } else {
      Type ty;
      ty.kind = Type::Kind::Path;
      // Carries on as parse_type_at would have done after a first segment, so `Vec<u8>`, `A<T>::B`
      // and `A<T> + Send` all become type arguments.
      ty.segments.push_back(std::move(seg));
      parse_more_segments(c, ty.segments, true);
      arg.type = finish_path(c, start, std::move(ty), true);
      arg.kind = GenericArgument::Kind::Type;
    }
  } else {
    arg.type = parse_type_at(c, true);
    arg.kind = GenericArgument::Kind::Type;
  }
  arg.tokens = c.slice(start);
  return arg;
}

std::vector<GenericArgument> parse_angle_args(Cursor& c) {
  c.skip(1);  // `<`
  std::vector<GenericArgument> args;
  // The `>` is tested both before and after an argument: the first test accepts `<>` and a
  // trailing comma, the second a list that ends without one.
  while (!c.peek_punct('>')) {
    args.push_back(parse_generic_argument(c));
    if (c.peek_punct('>')) break;
    c.expect_punct(',');
  }
  // One `>` closes one level: in `Vec<Vec<T>>` the inner list takes the first and leaves the
  // second to the outer one.
  c.skip(1);  // `>`
  return args;
}

// `use<'a, T>` in the bounds of `impl Trait`.
void parse_precise_capture(Cursor& c) {
  // Skips `use` and `<`, both of which the caller must have seen.
  c.skip(2);
  while (!c.peek_punct('>')) {
    const TokenTree* t = c.peek();
    if (c.peek_lifetime()) {
      parse_lifetime(c);
    } else if (t && t->is_ident()) {
      c.skip(1);
    } else {
      c.fail("expected lifetime or identifier");
    }
    if (c.peek_punct('>')) break;
    c.expect_punct(',');
  }
  c.skip(1);
}

// `?Sized`, `~const Tr`, `for<'a> Fn(&'a u8)`, `a::Tr<T>`.
void parse_trait_bound(Cursor& c) {
  // At most one modifier is read: `?`, `~const` or `const`. It is skipped without being recorded,
  // and the `for<..>` binder, if there is one, comes after it.
  if (c.peek_punct('?')) {
    c.skip(1);
  } else if (c.peek_punct('~')) {
    c.skip(1);
    if (!c.peek_keyword("const")) c.fail("expected `const`");
    c.skip(1);
  } else if (c.peek_keyword("const")) {
    c.skip(1);
  }
  if (c.peek_keyword("for")) parse_bound_lifetimes(c);
  parse_path_at(c, true);
}

// One bound; true for a trait bound.
bool parse_bound(Cursor& c) {
  NestingGuard guard(c);
  const TokenTree* t = c.peek();
  if (c.peek_lifetime()) {
    parse_lifetime(c);
    return false;
  }
  // An invisible group holds one whole bound. Its result is passed on, so a lifetime inside it is
  // still not counted as a trait.
  if (t && t->is_group(Delimiter::None)) {
    Cursor in = c.enter(c.next());
    const bool is_trait = parse_bound(in);
    in.expect_end();
    return is_trait;
  }
  // Parentheses may hold only a trait bound, as in `(?Sized)`; a lifetime inside them is an error.
  if (t && t->is_group(Delimiter::Parenthesis)) {
    Cursor in = c.enter(c.next());
    parse_trait_bound(in);
    in.expect_end();
    return true;
  }
  if (c.peek_keyword("use") && c.peek_punct('<', 1)) {
    parse_precise_capture(c);
    return false;
  }
  parse_trait_bound(c);
  return true;
}

// Tells parse_bounds whether another bound follows. It is false at tokens such as `,`, `=`, `>` or
// `{`, which is how an empty list or a trailing `+` ends without an error.
bool can_start_bound(const Cursor& c) {
  const TokenTree* t = c.peek();
  if (!t) return false;
  if (c.peek_lifetime() || t->is_one_of({'?', '~'}) || c.peek_path_sep()) {
    return true;
  }
  if (t->is_group(Delimiter::Parenthesis) || t->is_group(Delimiter::None)) {
    return true;
  }
  if (!t->is_ident()) return false;
  // The three keywords count only when not written raw: they begin `for<'a> Tr<'a>`, `use<T>` and
  // `const Tr`.
  return is_path_ident(*t) ||
         (!t->raw && (t->text == "for" || t->text == "use" || t->text == "const"));
}

// `for<'a>`? `unsafe`? (`extern` "abi"?)? `fn` `(` params `)` (`->` type)?
void parse_bare_fn(Cursor& c) {
  if (c.peek_keyword("for")) parse_bound_lifetimes(c);
  if (c.peek_keyword("unsafe")) c.skip(1);
  if (c.peek_keyword("extern")) {
    c.skip(1);
    if (c.peek_literal()) c.skip(1);
  }
  if (!c.peek_keyword("fn")) c.fail("expected `fn`");
  c.skip(1);
  if (!c.peek_group(Delimiter::Parenthesis)) c.fail("expected parentheses");
  Cursor in = c.enter(c.next());
  while (!in.eof()) {
    parse_outer_attributes(in);
    const TokenTree* t = in.peek();
    // A parameter name is skipped only when a colon follows it, because in `fn(x)` the identifier
    // is itself the type.
    if (t && (is_plain_ident(*t) || is_underscore(*t)) && in.peek_colon(1)) {
      in.skip(2);
    }
    // The `...` of a variadic function arrives as three separate dots.
    if (in.peek_punct('.') && in.peek_punct('.', 1) && in.peek_punct('.', 2)) {
      in.skip(3);
    } else {
      parse_type_at(in, true);
    }
    if (in.eof()) break;
    in.expect_punct(',');
  }
  parse_return_type(c);
}

// At `<`: `<T as Trait>::rest` or `<T>::rest`.
Type parse_qualified_path(Cursor& c) {
  c.skip(1);
  Type t;
  t.kind = Type::Kind::Path;
  t.has_qself = true;
  // The self type is checked but not kept; only `has_qself` tells that there was one.
  parse_type_at(c, true);
  if (c.peek_keyword("as")) {
    c.skip(1);
    // The trait's segments and those after the `>` share one list, with no mark between them: `<T
    // as a::Tr>::X` gives `a`, `Tr`, `X`.
    t.segments = parse_path_at(c, true).segments;
  }
  c.expect_punct('>');
  c.expect_path_sep();
  t.segments.push_back(parse_segment(c, true));
  parse_more_segments(c, t.segments, true);
  return t;
}

Type trait_object(Cursor& c, bool allow_plus, const char* no_trait_message) {
  Type t;
  t.kind = Type::Kind::TraitObject;
  // Bounds without a trait are not enough: `dyn 'a` reads one lifetime, the count is 0, and the
  // caller's message is thrown.
  if (parse_bounds(c, allow_plus, true) == 0) throw ParseError(no_trait_message);
  return t;
}

const char* const no_trait_in_object =
    "at least one trait is required for an object type";

// At a group: an invisible group around a type, `()`, `(T)`, a tuple, a
// slice `[T]` or an array `[T; N]`.
Type::Kind parse_delimited_type(Cursor& c, const TokenTree& group) {
  // `in` is opened while `c` still stands at the group. Each accepted case then skips the group
  // itself, so a brace group is left unread for the error at the end.
  Cursor in = c.enter(group);
  switch (group.delimiter) {
    case Delimiter::None:
      c.skip(1);
      parse_type_at(in, true);
      in.expect_end();
      return Type::Kind::Group;
    case Delimiter::Parenthesis:
      c.skip(1);
      if (in.eof()) return Type::Kind::Tuple;
      parse_type_at(in, true);
      // The comma decides: `(T)` is a parenthesised type, while `(T,)` is a tuple of one.
      if (in.eof()) return Type::Kind::Paren;
      in.expect_punct(',');
      while (!in.eof()) {
        parse_type_at(in, true);
        if (in.eof()) break;
        in.expect_punct(',');
      }
      return Type::Kind::Tuple;
    case Delimiter::Bracket:
      c.skip(1);
      parse_type_at(in, true);
      if (in.eof()) return Type::Kind::Slice;
      in.expect_punct(';');
      // The length is not parsed as an expression. It only has to be there, and its tokens stay in
      // the slice of the whole type.
      if (in.eof()) in.fail("expected expression");
      return Type::Kind::Array;
    case Delimiter::Brace:
      break;
  }
  fail_expected_type(c);
}

// At `&`: `&'a mut T`, lifetime and `mut` optional.
void parse_reference(Cursor& c) {
  c.skip(1);
  if (c.peek_lifetime()) parse_lifetime(c);
  if (c.peek_keyword("mut")) c.skip(1);
  // Without `+`, `&A + B` is read as `&A` and the `+` is left for the caller.
  parse_type_at(c, false);
}

// At `*`: `*const T` or `*mut T`.
void parse_pointer(Cursor& c) {
  c.skip(1);
  Lookahead la(c);
  if (la.peek(c.peek_keyword("const"), "`const`") ||
      la.peek(c.peek_keyword("mut"), "`mut`")) {
    c.skip(1);
  } else {
    la.error();
  }
  parse_type_at(c, false);
}

bool starts_bare_fn(const Cursor& c) {
  return c.peek_keyword("fn") || c.peek_keyword("unsafe") ||
         c.peek_keyword("extern");
}

// At `for`: `for<'a>` binds either a function pointer or a trait bound.
Type parse_higher_ranked(Cursor& c, bool allow_plus) {
  const std::size_t start = c.pos();
  // Reads the binder only to see what comes after it, then goes back, because parse_bare_fn and
  // parse_bounds each expect to read the `for<..>` themselves.
  parse_bound_lifetimes(c);
  const bool bare_fn = starts_bare_fn(c);
  c.reset(start);
  if (!bare_fn) return trait_object(c, allow_plus, no_trait_in_object);
  parse_bare_fn(c);
  Type ty;
  ty.kind = Type::Kind::BareFn;
  return ty;
}

}  // namespace

void parse_lifetime(Cursor& c) {
  if (!c.peek_lifetime()) c.fail("expected lifetime");
  c.skip(2);
}

// The `+` is consumed before the next lifetime is looked for, so both an empty list and a trailing
// `+` are accepted.
void parse_lifetime_bounds(Cursor& c) {
  while (c.peek_lifetime()) {
    parse_lifetime(c);
    if (!c.peek_punct('+')) break;
    c.skip(1);
  }
}

void parse_bound_lifetimes(Cursor& c) {
  c.skip(1);  // `for`
  c.expect_punct('<');
  while (!c.peek_punct('>')) {
    parse_lifetime(c);
    if (c.peek_colon()) {
      c.skip(1);
      parse_lifetime_bounds(c);
    }
    if (c.peek_punct('>')) break;
    c.expect_punct(',');
  }
  c.skip(1);
}

std::size_t parse_bounds(Cursor& c, bool allow_plus, bool required) {
  std::size_t traits = 0;
  bool first = true;
  for (;;) {
    // A required first bound is parsed untested, so that its own parser reports what is missing.
    // Later bounds are tested first, which lets a trailing `+` end the list.
    if (!(first && required) && !can_start_bound(c)) break;
    // Modified bounds count as well: `'a + Tr + ?Sized` returns 2.
    if (parse_bound(c)) ++traits;
    first = false;
    // Without `allow_plus` at most one bound is read, so in `&dyn A + B` the object type is `dyn
    // A`.
    if (!allow_plus || !c.peek_punct('+')) break;
    c.skip(1);
  }
  return traits;
}

Type parse_path_at(Cursor& c, bool parenthesized) {
  const std::size_t start = c.pos();
  Type t;
  t.kind = Type::Kind::Path;
  if (c.peek_path_sep()) {
    c.skip(2);
    t.leading_colon = true;
  }
  t.segments.push_back(parse_segment(c, parenthesized));
  parse_more_segments(c, t.segments, parenthesized);
  t.tokens = c.slice(start);
  return t;
}

// The first token picks the production. Those that return through finish_path set the tokens
// themselves; the others share the slice at the end, which starts at `start` and so includes a
// leading `dyn` or `impl`.
Type parse_type_at(Cursor& c, bool allow_plus) {
  NestingGuard guard(c);
  const std::size_t start = c.pos();
  const TokenTree* t = c.peek();
  if (!t) fail_expected_type(c);
  Type ty;
  if (t->is_group()) {
    ty.kind = parse_delimited_type(c, *t);
  } else if (t->is_punct('&')) {
    parse_reference(c);
    ty.kind = Type::Kind::Reference;
  } else if (t->is_punct('*')) {
    parse_pointer(c);
    ty.kind = Type::Kind::Ptr;
  } else if (t->is_punct('!')) {
    c.skip(1);
    ty.kind = Type::Kind::Never;
  } else if (t->is_punct('<')) {
    return finish_path(c, start, parse_qualified_path(c), allow_plus);
  } else if (c.peek_path_sep() || (t->is_ident() && is_path_ident(*t))) {
    return finish_path(c, start, parse_path_at(c, true), allow_plus);
  } else if (is_underscore(*t)) {
    c.skip(1);
    ty.kind = Type::Kind::Infer;
  } else if (starts_bare_fn(c)) {
    parse_bare_fn(c);
    ty.kind = Type::Kind::BareFn;
  } else if (c.peek_keyword("for")) {
    ty = parse_higher_ranked(c, allow_plus);
  } else if (c.peek_keyword("dyn")) {
    c.skip(1);
    ty = trait_object(c, allow_plus, no_trait_in_object);
  } else if (c.peek_keyword("impl")) {
    c.skip(1);
    // Read just like an object type, with its own message when there is no trait; only the kind is
    // replaced afterwards.
    ty = trait_object(c, allow_plus, "at least one trait must be specified");
    ty.kind = Type::Kind::ImplTrait;
  } else if (t->is_punct('\'') || t->is_punct('?')) {
    ty = trait_object(c, allow_plus, no_trait_in_object);
  } else {
    fail_expected_type(c);
  }
  ty.tokens = c.slice(start);
  return ty;
}

namespace {

// `read` applied to the whole of `tokens`, which it must consume.
Type parse_all(const TokenStream& tokens, Type (*read)(Cursor&, bool),
               bool flag) {
  // The nesting count starts at zero for each complete read.
  std::size_t nesting = 0;
  Cursor c(tokens, nesting);
  Type t = read(c, flag);
  c.expect_end();
  return t;
}

}  // namespace

Type parse_type(const TokenStream& tokens) {
  return parse_all(tokens, parse_type_at, true);
}

Type parse_path(const TokenStream& tokens) {
  // With `parenthesized` false the `(` in `Fn(A)` is left unread, and the check for the end of
  // input then rejects it.
  return parse_all(tokens, parse_path_at, false);
}

}  // namespace argvane::syntax
