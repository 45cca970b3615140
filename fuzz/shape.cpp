/*
 * Decides whether two token streams have the same shape, and uses that to check that printing and
 * lexing undo each other. A recursive walk stops at the first mismatch and describes it in a
 * string, which stays empty when the streams agree. The round trip lexes the printed text,
 * compares the result with the original stream and prints it again, then compares the compact
 * text's tokens too. A failed check ends the process, while the bool variant lets a caller find
 * out first whether a stream can pass.
 */
#include "shape.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tokens/lexer.h"
#include "tokens/printer.h"

namespace argvane::fuzz {
namespace {

using tokens::TokenStream;
using tokens::TokenTree;

std::string describe(const TokenTree& t) {
  std::string out;
  switch (t.kind) {
    case TokenTree::Kind::Ident: out = t.raw ? "raw ident " : "ident "; break;
    case TokenTree::Kind::Punct:
      out = t.spacing == tokens::Spacing::Joint ? "joint punct " : "punct ";
      break;
    case TokenTree::Kind::Literal: out = "literal "; break;
    case TokenTree::Kind::Group: out = "group "; break;
  }
  return out + "`" + tokens::print(t) + "`";
}

bool differ(const TokenStream& a, const TokenStream& b, std::string& where) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const TokenTree& x = a[i];
    const TokenTree& y = b[i];
    // Looking at `a` alone is enough: if `b` has no mark at the next position, the next iteration
    // or the length check reports that. Spans are left out of the comparison, since relexed tokens
    // do not carry the original ones.
    bool next_is_punct = i + 1 < a.size() && a[i + 1].is_punct();
    if (x.kind != y.kind || x.text != y.text || x.raw != y.raw ||
        (x.is_group() && x.delimiter != y.delimiter) ||
        (x.is_punct() && next_is_punct && x.spacing != y.spacing)) {
      where = "token " + std::to_string(i) + ": " + describe(x) + " vs " +
              describe(y);
      return true;
    }
    // Prefixes are added as the recursion unwinds, so the outermost group comes first: "inside
    // group 2: inside group 0: token 1: ...".
    if (x.is_group() && differ(x.stream, y.stream, where)) {
      where = "inside group " + std::to_string(i) + ": " + where;
      return true;
    }
  }
  // Checked after the common prefix, so that a differing token is reported in preference to a mere
  // difference in length.
  if (a.size() != b.size()) {
    where = "lengths differ (" + std::to_string(a.size()) + " vs " +
            std::to_string(b.size()) + ")";
    return true;
  }
  return false;
}

// Lexes `text`, printed from `stream`, and fails unless it lexes into a
// stream of the same shape, which it returns.
TokenStream relex(const TokenStream& stream, const std::string& text,
                  const std::string& what) {
  TokenStream again;
  try {
    again = tokens::lex(text);
  } catch (const tokens::LexError& e) {
    // `fail` does not return, so `again` holds the lexed text from here on.
    fail(what + " does not lex", std::string(e.what()) + "\n  printed: " + text);
  }
  const std::string where = shape_difference(stream, again);
  if (!where.empty())
    fail(what + " lexes into another shape",
         where + "\n  printed: " + text + "\n  relexed: " + tokens::print(again));
  return again;
}

}  // namespace

std::string shape_difference(const TokenStream& a, const TokenStream& b) {
  std::string where;
  differ(a, b, where);
  return where;
}

std::size_t group_depth(const TokenStream& stream) {
  std::size_t deepest = 0;
  // A stream without groups has depth 0, and `((a)) (b)` has depth 2.
  for (const TokenTree& t : stream)
    if (t.is_group()) deepest = std::max(deepest, 1 + group_depth(t.stream));
  return deepest;
}

void fail(std::string_view what, std::string_view detail) {
  // A string_view need not end in a NUL, so the precision bounds what is read.
  std::fprintf(stderr, "\n==== finding: %.*s\n%.*s\n====\n",
               static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

bool reprints(const TokenStream& stream) {
  const std::string text = tokens::print(stream);
  try {
    return shape_difference(stream, tokens::lex(text)).empty();
  } catch (const tokens::LexError&) {
    return false;
  }
}

void check_reprints(const TokenStream& stream, std::string_view what) {
  const std::string text = tokens::print(stream);
  const TokenStream again = relex(stream, text, std::string(what) + ": printed text");
  // The shape comparison ignores some spacing, so the text itself must also come out equal.
  const std::string text_again = tokens::print(again);
  if (text_again != text)
    fail(std::string(what) + ": printing is not stable",
         "  first:  " + text + "\n  second: " + text_again);
  std::string compact;
  tokens::print_compact_to(compact, stream.data(), stream.data() + stream.size());
  relex(stream, compact, std::string(what) + ": compact text");
}

}  // namespace argvane::fuzz
