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
// duration of the expand call.
struct Binding {
  Binding(std::string_view name, const TokenStream& stream)
      : name(name), begin(stream.data()), end(stream.data() + stream.size()) {}
  Binding(std::string_view name, const TokenTree& tree)
      : name(name), begin(&tree), end(&tree + 1) {}

  std::string_view name;
  const TokenTree* begin;
  const TokenTree* end;
};

class Template {
 public:
  // The text must lex; an error is a programming error (std::logic_error).
  explicit Template(std::string_view text);

  // Copies the template with every hole replaced by its binding's tokens.
  // A hole without a binding is a programming error (std::logic_error).
  TokenStream expand(std::initializer_list<Binding> bindings) const;

 private:
  // The template as a flat program: hole-free trees are copied whole, groups
  // that hold a hole are rebuilt between an Open and a Close step.
  struct Step {
    enum class Op : std::uint8_t { Copy, Hole, Open, Close };
    Op op;
    Delimiter delimiter;  // Open, Close
    std::size_t index;    // Copy: into trees_; Hole: into holes_
  };

  void compile(const TokenStream& stream);

  std::vector<Step> steps_;
  TokenStream trees_;
  std::vector<std::string> holes_;  // distinct hole names
};

}  // namespace argvane::tokens
