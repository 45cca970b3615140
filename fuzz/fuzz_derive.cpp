// Derive inputs into the whole expansion. An input that begins with `T` is
// Rust text (the seeds are the unit tests' items); any other input drives
// the structure-aware writer of random_derive.h. Every expansion must end in
// output tokens or an argvane::Stop, give the same result twice, keep no
// span that the input did not have, and print as text that lexes again
// (unless the templates put it deeper than the lexer's limit).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "expansion.h"
#include "lib/entry.h"
#include "random_derive.h"
#include "shape.h"
#include "tokens/lexer.h"
#include "tokens/printer.h"

namespace {

using namespace argvane;

constexpr tokens::SpanId kInputSpan = 7;

void check_spans(const tokens::TokenStream& stream, const std::string& source) {
  for (const tokens::TokenTree& t : stream) {
    if (t.span != tokens::call_site && t.span != kInputSpan)
      fuzz::fail("output token with a span the input did not have",
                 "token `" + tokens::print(t) + "` span " +
                     std::to_string(t.span) + "\n  source: " + source);
    if (t.is_group()) check_spans(t.stream, source);
  }
}

// The output, or none for a Stop; any other exception escapes to libFuzzer.
std::optional<tokens::TokenStream> expand(const tokens::TokenStream& input,
                                          const Environment& env,
                                          std::string& message) {
  try {
    return lib::argvane(input, env);
  } catch (const Stop& stop) {
    message = stop.what();
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RandomDerive item;
  const bool text_mode = size > 0 && data[0] == 'T';
  if (text_mode) {
    item.source.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    item.env.pkg_name = "demo";
    item.env.pkg_version = "1.2.0";
  } else {
    item = fuzz::random_derive(data, size);
  }

  tokens::TokenStream input;
  try {
    input = tokens::lex(item.source, kInputSpan);
  } catch (const tokens::LexError& e) {
    // The writer only makes text that lexes; free text may not.
    if (!text_mode)
      fuzz::fail("the lexer refuses a generated item",
                 std::string(e.what()) + "\n  source: " + item.source);
    return 0;
  }

  std::string first_message;
  std::optional<tokens::TokenStream> first = expand(input, item.env, first_message);
  std::string second_message;
  std::optional<tokens::TokenStream> second = expand(input, item.env, second_message);
  if (first.has_value() != second.has_value() || first_message != second_message ||
      (first && *first != *second))
    fuzz::fail("two expansions of one item differ", "  source: " + item.source);

  if (!first) {
    if (first_message.empty())
      fuzz::fail("an expansion stopped without a message", "  source: " + item.source);
    return 0;
  }
  check_spans(*first, item.source);
  const std::size_t depth = fuzz::group_depth(*first);
  if (depth > tokens::max_group_depth + fuzz::template_depth)
    fuzz::fail("output nested far deeper than any input",
               std::to_string(depth) + " levels\n  source: " + item.source);
  // Text nested deeper than the lexer takes cannot be lexed again.
  if (depth <= tokens::max_group_depth) fuzz::check_reprints(*first, "expansion output");
  return 0;
}
