// Quasi-quote templates: Rust text with `#name` holes, lexed once when the
// template is made. `#` followed by `[` (or `![`) stays the pound sign of an
// attribute. Every template token is at the call site.
//
//   static const Template tpl("impl #name { #body }");
//   TokenStream out = tpl.expand({{"name", name}, {"body", body}});
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tokens/token.h"

namespace argvane::tokens {

// What one hole is filled with: a stream, or one tree, both borrowed for the
// duration of the expand call. A temporary (an rvalue) lends its trees to be
// moved: the last occurrence of its hole takes them, earlier ones copy.
struct Binding {
  Binding(std::string_view name, const TokenStream& stream)
      : name(name), begin(stream.data()), end(stream.data() + stream.size()) {}
  Binding(std::string_view name, const TokenTree& tree)
      : name(name), begin(&tree), end(&tree + 1) {}
  Binding(std::string_view name, TokenStream&& stream)
      : name(name),
        begin(stream.data()),
        end(stream.data() + stream.size()),
        movable(stream.data()),
        movable_stream(&stream) {}
  Binding(std::string_view name, TokenTree&& tree)
      : name(name), begin(&tree), end(&tree + 1), movable(&tree) {}

  std::string_view name;
  const TokenTree* begin;
  const TokenTree* end;
  // The same trees as [begin, end) when they may be moved from, else null.
  TokenTree* movable = nullptr;
  // The temporary stream itself, which a hole that is a whole group's
  // content takes as it is.
  TokenStream* movable_stream = nullptr;
};

class Template {
 public:
  // The text must lex; an error is a programming error (std::logic_error).
  explicit Template(std::string_view text);

  // Copies the template with every hole replaced by its binding's tokens.
  // A hole without a binding is a programming error (std::logic_error).
  TokenStream expand(std::initializer_list<Binding> bindings) const;

 private:
  // The template as a flat program: runs of hole-free trees are copied
  // whole, groups that hold a hole are rebuilt between an Open and a Close
  // step.
  struct Step {
    enum class Op : std::uint8_t { Copy, Hole, Open, Close };
    Op op;
    Delimiter delimiter;    // Open, Close
    bool last_use;          // Hole: no later step fills the same hole
    std::size_t index;      // Copy: into trees_; Hole: into holes_
    std::size_t count = 1;  // Copy: the number of trees
  };

  // Distinct holes a template may have: expand finds their bindings without
  // allocating.
  static constexpr std::size_t max_holes = 8;

  void compile(const TokenStream& stream);
  // Trees in the output stream whose steps start at `first`, up to the
  // Close of its group or the end of the template.
  std::size_t stream_size(std::size_t first,
                          const Binding* const* bound) const;
  // Appends the output of the steps from `s` on to `out`, up to the Close of
  // its group (consumed) or the end of the template. Recursion is bounded by
  // the template's group nesting.
  void fill(TokenStream& out, std::size_t& s,
            const Binding* const* bound) const;

  std::vector<Step> steps_;
  TokenStream trees_;
  std::vector<std::string> holes_;  // distinct hole names
};

}  // namespace argvane::tokens
