#include "tokens/token.h"

#include <iterator>
#include <utility>

namespace argvane::tokens {

bool operator==(const TokenTree& a, const TokenTree& b) {
  return a.kind == b.kind && a.raw == b.raw && a.spacing == b.spacing &&
         a.delimiter == b.delimiter && a.span == b.span && a.text == b.text &&
         a.stream == b.stream;
}

TokenTree ident(std::string_view name, SpanId span) {
  TokenTree tree;
  tree.kind = TokenTree::Kind::Ident;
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

void append(TokenStream& stream, const TokenStream& tail) {
  stream.insert(stream.end(), tail.begin(), tail.end());
}

void append(TokenStream& stream, TokenStream&& tail) {
  if (stream.empty()) {
    stream = std::move(tail);
    return;
  }
  stream.insert(stream.end(), std::make_move_iterator(tail.begin()),
                std::make_move_iterator(tail.end()));
}

void append(TokenStream& stream, TokenTree tree) {
  stream.push_back(std::move(tree));
}

}  // namespace argvane::tokens
