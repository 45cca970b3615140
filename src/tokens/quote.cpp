/*
 * Turns template text into a flat list of steps over one shared vector of trees, then replays that
 * list for each expansion. The constructor lexes the text, has compile flatten it, and then marks
 * the last use of each hole. expand resolves hole names to bindings once, in an array indexed like
 * holes_, and fill replays the steps with one cursor shared by its recursive calls.
 */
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
  } catch (const LexError&) {
    throw std::logic_error("quote template does not lex: " + std::string(text));
  }
  compile(tokens);
  // Templates are short and made once: each hole step looks ahead for a
  // later step that fills the same hole.
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    Step& step = steps_[i];
    if (step.op != Step::Op::Hole) continue;
    // For `#a #b #a` the steps get false, true, true: fill moves a temporary's trees out at the
    // last use, so an earlier move would leave the second `#a` with moved-from trees.
    step.last_use = true;
    for (std::size_t later = i + 1; later < steps_.size(); ++later)
      if (steps_[later].op == Step::Op::Hole &&
          steps_[later].index == step.index)
        step.last_use = false;
  }
}

void Template::compile(const TokenStream& stream) {
  for (std::size_t i = 0; i < stream.size(); ++i) {
    const TokenTree& tree = stream[i];
    if (is_hole_at(stream, i)) {
      const std::string& name = stream[i + 1].text;
      std::size_t index = 0;
      while (index < holes_.size() && holes_[index] != name) ++index;
      // A repeated name finds its old index and does not count towards the limit; a new one gets
      // the index it is about to occupy in holes_.
      if (index == holes_.size()) {
        if (holes_.size() == max_holes)
          throw std::logic_error("quote template has more than " +
                                 std::to_string(max_holes) + " holes");
        holes_.push_back(name);
      }
      steps_.push_back(Step{Step::Op::Hole, Delimiter::None, false, index});
      ++i;
      continue;
    }
    if (tree.is_group() && has_hole(tree.stream)) {
      steps_.push_back(Step{Step::Op::Open, tree.delimiter, false, 0});
      compile(tree.stream);
      steps_.push_back(Step{Step::Op::Close, tree.delimiter, false, 0});
      continue;
    }
    // `a b #x c` becomes Copy (index 0, count 2), Hole, Copy (index 2, count 1). Only a directly
    // preceding Copy may grow, since its trees are then the last ones in trees_ and the run stays
    // contiguous.
    if (!steps_.empty() && steps_.back().op == Step::Op::Copy)
      ++steps_.back().count;
    else
      steps_.push_back(
          Step{Step::Op::Copy, Delimiter::None, false, trees_.size()});
    trees_.push_back(tree);
    // Punctuation runs end where a hole starts: the `#` that made this
    // punct Joint is not part of the output.
    if (tree.is_punct() && i + 1 < stream.size() && is_hole_at(stream, i + 1))
      trees_.back().spacing = Spacing::Alone;
  }
}

std::size_t Template::stream_size(
    std::size_t first, const Binding* const* bound) const {
  // An inner group counts as one tree whatever it holds: `impl #name { #body }` with a one-tree
  // name gives 3.
  std::size_t size = 0;
  std::size_t depth = 0;
  for (std::size_t s = first; s < steps_.size(); ++s) {
    const Step& step = steps_[s];
    switch (step.op) {
      case Step::Op::Copy:
        if (depth == 0) size += step.count;
        break;
      case Step::Op::Hole:
        if (depth == 0) {
          const Binding& b = *bound[step.index];
          size += static_cast<std::size_t>(b.end - b.begin);
        }
        break;
      case Step::Op::Open:
        if (depth == 0) ++size;
        ++depth;
        break;
      case Step::Op::Close:
        if (depth == 0) return size;
        --depth;
        break;
    }
  }
  return size;
}

TokenStream Template::expand(std::initializer_list<Binding> bindings) const {
  // Without holes the output is the template itself.
  if (holes_.empty()) return trees_;

  const Binding* bound[max_holes] = {};
  for (std::size_t h = 0; h < holes_.size(); ++h) {
    for (const Binding& b : bindings)
      if (b.name == holes_[h]) {
        // The first of several bindings with the same name wins, and bindings that match no hole
        // are ignored. The pointer stays good because the list's elements outlive the call to
        // fill.
        bound[h] = &b;
        break;
      }
    if (bound[h] == nullptr)
      throw std::logic_error("quote template has no binding for #" +
                             holes_[h]);
  }

  TokenStream out;
  std::size_t step = 0;
  fill(out, step, bound);
  return out;
}

void Template::fill(TokenStream& out, std::size_t& s,
                    const Binding* const* bound) const {
  out.reserve(stream_size(s, bound));
  while (s < steps_.size()) {
    // The cursor moves on before the step runs, so steps_[s] below is the following step, and the
    // return at Close leaves the caller just after its group.
    const Step& step = steps_[s++];
    switch (step.op) {
      case Step::Op::Copy:
        for (std::size_t t = step.index; t < step.index + step.count; ++t)
          out.push_back(trees_[t]);
        break;
      case Step::Op::Hole: {
        const Binding& b = *bound[step.index];
        const bool whole_stream =
            out.empty() &&
            (s == steps_.size() || steps_[s].op == Step::Op::Close);
        // Taking the whole vector replaces `out`, which is right only when nothing precedes or
        // follows the hole in its stream; otherwise the trees are moved one by one.
        if (b.movable_stream != nullptr && step.last_use && whole_stream) {
          out = std::move(*b.movable_stream);
        } else if (b.movable != nullptr && step.last_use) {
          TokenTree* const end = b.movable + (b.end - b.begin);
          for (TokenTree* t = b.movable; t != end; ++t)
            out.push_back(std::move(*t));
        } else {
          for (const TokenTree* t = b.begin; t != b.end; ++t)
            out.push_back(*t);
        }
        break;
      }
      case Step::Op::Open: {
        TokenStream inner;
        fill(inner, s, bound);
        out.push_back(group(step.delimiter, std::move(inner), call_site));
        break;
      }
      case Step::Op::Close:
        return;
    }
  }
}

}  // namespace argvane::tokens
