#include "tokens/quote.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "tokens/lexer.h"

namespace argvane::tokens {
namespace {

// `#` directly followed by an identifier, at position i of `stream`.
bool is_hole_at(const TokenStream& stream, std::size_t i) {
  return stream[i].is_punct('#') && i + 1 < stream.size() &&
         stream[i + 1].is_ident();
}

// Recursion is bounded by max_group_depth.
bool has_hole(const TokenStream& stream) {
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (is_hole_at(stream, i)) return true;
    if (stream[i].is_group() && has_hole(stream[i].stream)) return true;
  }
  return false;
}

}  // namespace

Template::Template(std::string_view text) {
  TokenStream tokens;
  try {
    tokens = lex(text, call_site);
  } catch (const LexError& e) {
    throw std::logic_error("quote template does not lex (" +
                           std::string(e.what()) + "): " + std::string(text));
  }
  compile(tokens);
}

void Template::compile(const TokenStream& stream) {
  for (std::size_t i = 0; i < stream.size(); ++i) {
    const TokenTree& tree = stream[i];
    if (is_hole_at(stream, i)) {
      const std::string& name = stream[i + 1].text;
      std::size_t index = 0;
      while (index < holes_.size() && holes_[index] != name) ++index;
      if (index == holes_.size()) holes_.push_back(name);
      steps_.push_back(Step{Step::Op::Hole, Delimiter::None, index});
      ++i;
      continue;
    }
    if (tree.is_group() && has_hole(tree.stream)) {
      steps_.push_back(Step{Step::Op::Open, tree.delimiter, 0});
      compile(tree.stream);
      steps_.push_back(Step{Step::Op::Close, tree.delimiter, 0});
      continue;
    }
    steps_.push_back(Step{Step::Op::Copy, Delimiter::None, trees_.size()});
    trees_.push_back(tree);
    // Punctuation runs end where a hole starts: the `#` that made this
    // punct Joint is not part of the output.
    if (tree.is_punct() && i + 1 < stream.size() && is_hole_at(stream, i + 1))
      trees_.back().spacing = Spacing::Alone;
  }
}

TokenStream Template::expand(std::initializer_list<Binding> bindings) const {
  std::vector<const Binding*> bound(holes_.size(), nullptr);
  for (std::size_t h = 0; h < holes_.size(); ++h) {
    for (const Binding& b : bindings)
      if (b.name == holes_[h]) {
        bound[h] = &b;
        break;
      }
    if (bound[h] == nullptr)
      throw std::logic_error("quote template has no binding for #" +
                             holes_[h]);
  }

  std::vector<TokenStream> open;  // the streams being built, innermost last
  open.emplace_back();
  for (const Step& step : steps_) {
    switch (step.op) {
      case Step::Op::Copy:
        open.back().push_back(trees_[step.index]);
        break;
      case Step::Op::Hole: {
        const Binding& b = *bound[step.index];
        open.back().insert(open.back().end(), b.begin, b.end);
        break;
      }
      case Step::Op::Open:
        open.emplace_back();
        break;
      case Step::Op::Close: {
        TokenStream inner = std::move(open.back());
        open.pop_back();
        open.back().push_back(
            group(step.delimiter, std::move(inner), call_site));
        break;
      }
    }
  }
  return std::move(open.back());
}

}  // namespace argvane::tokens
