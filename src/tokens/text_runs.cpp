// Which trees of a stream can cross to the compiler as printed text, which
// it parses in one call, rather than one token at a time.
#include "tokens/text_runs.h"

#include "tokens/lexical.h"

#include <string_view>

namespace argvane::tokens {
namespace {

// Whether a literal's text lexes back as one literal: a sign would be its
// own token (`-1`), and `true` would be an identifier.
bool lexes_as_literal(std::string_view text) {
  if (text.empty()) return false;
  const char c = text[0];
  return is_digit(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == 'b' ||
         c == 'r' || c == 'c';
}

// Whether the printer's text for `tree`, followed by `next` (null at the
// end of its stream), lexes back with the tree's spacing. Alone punctuation
// always does (a space separates it from following punctuation). Joint
// punctuation needs following punctuation other than `'`, and no `//`,
// `/*` or `*/` that the text would turn into a comment; the `'` of a
// lifetime needs its identifier.
bool spacing_survives(const TokenTree& tree, const TokenTree* next) {
  if (!tree.is_punct()) return true;
  const char c = tree.punct();
  if (c == '\'')
    return tree.spacing == Spacing::Joint && next != nullptr &&
           next->is_ident() && !next->raw;
  if (tree.spacing == Spacing::Alone) return true;
  if (next == nullptr || !next->is_punct() || next->is_punct('\'')) return false;
  const char n = next->punct();
  return !((c == '/' && (n == '/' || n == '*')) || (c == '*' && n == '/'));
}

// Whether `tree` can go out as text: it and everything inside it at
// the call site, no invisible group (the text has no way to show one), and
// every token printed so that it lexes back the same. The recursion is
// bounded by max_group_depth.
bool pure(const TokenTree& tree) {
  if (tree.span != call_site) return false;
  switch (tree.kind) {
    case TokenTree::Kind::Ident:
    case TokenTree::Kind::Punct:
      return true;
    case TokenTree::Kind::Literal:
      return lexes_as_literal(tree.text);
    case TokenTree::Kind::Group:
      break;
  }
  if (tree.delimiter == Delimiter::None) return false;
  // Through pointers: this loop visits every tree of the output, and
  // unoptimised builds call out for each vector access.
  const TokenTree* const first = tree.stream.data();
  const TokenTree* const last = first + tree.stream.size();
  // Leaves are decided here, only groups recurse.
  for (const TokenTree* t = first; t != last; ++t) {
    if (t->span != call_site) return false;
    switch (t->kind) {
      case TokenTree::Kind::Ident:
        break;
      case TokenTree::Kind::Punct:
        if ((t->spacing == Spacing::Joint || t->text[0] == '\'') &&
            !spacing_survives(*t, t + 1 != last ? t + 1 : nullptr))
          return false;
        break;
      case TokenTree::Kind::Literal:
        if (!lexes_as_literal(t->text)) return false;
        break;
      case TokenTree::Kind::Group:
        if (!pure(*t)) return false;
        break;
    }
  }
  return true;
}

}  // namespace

std::size_t text_run_end(const TokenStream& stream, std::size_t first,
                         std::size_t* impure) {
  std::size_t end = first;
  bool end_pure = end < stream.size() && pure(stream[end]);
  while (end_pure) {
    const TokenTree& tree = stream[end];
    const TokenTree* next = end + 1 < stream.size() ? &stream[end + 1] : nullptr;
    const bool next_pure = next != nullptr && pure(*next);
    // Joint punctuation and a lifetime's `'` stay only when what follows
    // them is part of the run too.
    if (tree.is_punct() && (tree.spacing == Spacing::Joint || tree.is_punct('\'')) &&
        (!next_pure || !spacing_survives(tree, next)))
      break;
    ++end;
    end_pure = next_pure;
  }
  if (impure != nullptr && !end_pure && end < stream.size()) *impure = end;
  while (end > first && stream[end - 1].is_punct() &&
         stream[end - 1].spacing == Spacing::Joint)
    --end;
  if (end - first == 1 && !stream[first].is_group()) return first;
  return end;
}

// The recursion is bounded by max_group_depth.
void settle_spacing(TokenStream& stream) {
  for (std::size_t i = 0; i < stream.size(); ++i) {
    TokenTree& tree = stream[i];
    if (tree.is_group()) settle_spacing(tree.stream);
    if (tree.spacing != Spacing::Joint || tree.is_punct('\'')) continue;
    const bool before_punct = i + 1 < stream.size() && stream[i + 1].is_punct() &&
                              !stream[i + 1].is_punct('\'');
    if (!before_punct) tree.spacing = Spacing::Alone;
  }
}

}  // namespace argvane::tokens
