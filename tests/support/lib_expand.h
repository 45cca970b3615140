// Helpers of the generator tests: expand an item written as Rust text, catch
// the message of a stopped expansion, and pick functions out of the output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expansion.h"
#include "lib/entry.h"
#include "support/stop_message.h"
#include "tokens/lexer.h"
#include "tokens/token.h"

namespace argvane::testing {

// CARGO_PKG_NAME=demo, the other package variables unset.
inline Environment demo_env() {
  Environment env;
  env.pkg_name = "demo";
  return env;
}

inline tokens::TokenStream expand(std::string_view item,
                                  const Environment& env = demo_env(),
                                  tokens::SpanId span = tokens::call_site) {
  return lib::argvane(tokens::lex(item, span), env);
}

// The message of the stopped expansion, or "<no stop>".
inline std::string stop_message(std::string_view item,
                                const Environment& env = demo_env()) {
  return stop_message_of([&] { expand(item, env); });
}

inline const tokens::TokenStream* find_fn_body(const tokens::TokenStream& s,
                                               std::string_view name) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i > 0 && s[i - 1].is_ident("fn") && s[i].is_ident(name)) {
      for (std::size_t j = i + 1; j < s.size(); ++j)
        if (s[j].is_group(tokens::Delimiter::Brace)) return &s[j].stream;
    }
    if (s[i].is_group())
      if (const tokens::TokenStream* body = find_fn_body(s[i].stream, name))
        return body;
  }
  return nullptr;
}

// The tokens inside the braces of the first function `fn <name>`, searched
// depth first; empty when there is none.
inline tokens::TokenStream fn_body(const tokens::TokenStream& s,
                                   std::string_view name) {
  const tokens::TokenStream* body = find_fn_body(s, name);
  return body ? *body : tokens::TokenStream();
}

// The output with every top-level brace group emptied: the attributes and
// the implementation headers.
inline tokens::TokenStream headers(tokens::TokenStream s) {
  for (tokens::TokenTree& t : s)
    if (t.is_group(tokens::Delimiter::Brace)) t.stream.clear();
  return s;
}

// Every tree of `s`, groups before their contents.
inline void collect_trees(const tokens::TokenStream& s,
                          std::vector<const tokens::TokenTree*>& out) {
  for (const tokens::TokenTree& t : s) {
    out.push_back(&t);
    if (t.is_group()) collect_trees(t.stream, out);
  }
}

}  // namespace argvane::testing
