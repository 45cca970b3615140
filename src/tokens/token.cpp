/*
 * Builds, copies, compares and appends token trees. The factory functions set only the fields
 * their kind uses and leave the rest at their defaults, which matters because equality compares
 * every field whatever the kind.
 */
#include "tokens/token.h"

#include <utility>

namespace argvane::tokens {

// A field added to TokenTree must be added here too, or copies silently get its default value; the
// defaulted assignment operators need no such care.
TokenTree::TokenTree(const TokenTree& other)
    : kind(other.kind),
      raw(other.raw),
      spacing(other.spacing),
      delimiter(other.delimiter),
      span(other.span),
      text(other.text) {
  if (!other.stream.empty()) stream = other.stream;
}

bool operator==(const TokenTree& a, const TokenTree& b) {
  return a.kind == b.kind && a.raw == b.raw && a.spacing == b.spacing &&
         a.delimiter == b.delimiter && a.span == b.span && a.text == b.text &&
         a.stream == b.stream;
}

TokenTree ident(std::string_view name, SpanId span) {
  TokenTree tree;
  tree.kind = TokenTree::Kind::Ident;
  // `r#type` becomes raw with the text `type`, while a bare `r#` is kept as an ordinary name.
  if (name.size() > 2 && name[0] == 'r' && name[1] == '#') {
    tree.raw = true;
    name.remove_prefix(2);
  }
  tree.text = std::string(name);
  tree.span = span;
  return tree;
}

TokenTree punct(char c, Spacing spacing, SpanId span) {
  TokenTree tree;
  tree.kind = TokenTree::Kind::Punct;
  tree.spacing = spacing;
  tree.text = std::string(1, c);
  tree.span = span;
  return tree;
}

TokenTree literal(std::string_view source_text, SpanId span) {
  TokenTree tree;
  tree.kind = TokenTree::Kind::Literal;
  tree.text = std::string(source_text);
  tree.span = span;
  return tree;
}

TokenTree group(Delimiter d, TokenStream stream, SpanId span) {
  TokenTree tree;
  tree.kind = TokenTree::Kind::Group;
  tree.delimiter = d;
  tree.stream = std::move(stream);
  tree.span = span;
  return tree;
}

namespace {

// Room for `extra` more trees, growing geometrically as push_back does.
void make_room(TokenStream& stream, std::size_t extra) {
  const std::size_t needed = stream.size() + extra;
  if (needed <= stream.capacity()) return;
  // With 100 trees and no spare capacity, 1 more reserves 200 and 150 more reserve 250. Reserving
  // the bare sum could reallocate on each small append.
  stream.reserve(needed < 2 * stream.size() ? 2 * stream.size() : needed);
}

}  // namespace

// Tree by tree: unoptimised builds run push_back faster than a range insert.
void append(TokenStream& stream, const TokenStream& tail) {
  make_room(stream, tail.size());
  for (const TokenTree& tree : tail) stream.push_back(tree);
}

void append(TokenStream& stream, TokenStream&& tail) {
  if (stream.empty()) {
    stream = std::move(tail);
    return;
  }
  make_room(stream, tail.size());
  // `tail` keeps its length here, but its trees are left moved-from.
  for (TokenTree& tree : tail) stream.push_back(std::move(tree));
}

void append(TokenStream& stream, TokenTree tree) {
  stream.push_back(std::move(tree));
}

}  // namespace argvane::tokens
