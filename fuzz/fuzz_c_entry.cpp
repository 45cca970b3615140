// Arbitrary wire bytes and package variables into the C entry, as the Rust
// bridge calls it. Every call must return 0 with well-formed output that
// decodes (when it is no deeper than the decoder takes), that prints as text
// that lexes again whenever the input does, and that is the same on a
// second call; or 1 with a message in valid UTF-8. Leaks of either path show up through
// LeakSanitizer.
//
// Input layout (make_corpus.cpp writes the seeds in it): for each of the four
// variables whose bit is set in the last byte, its value as a
// FuzzedDataProvider random-length string; then the wire bytes. Bit 4 of
// the last byte passes no environment at all.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/c_api.h"
#include "bridge/wire.h"
#include "shape.h"
#include "support/read_output.h"
#include "unicode/utf8.h"

namespace {

using namespace argvane;

struct Call {
  int rc;
  std::vector<unsigned char> bytes;
  bool had_buffer;
};

// The deepest nesting of group records in a buffer that the C entry wrote,
// read record by record without the decoder's limit (the groups inside the
// Texts record are left to the decoder). Fails on records that break the
// format.
std::size_t wire_depth(const std::vector<unsigned char>& bytes) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < bridge::wire_header_size)
      fuzz::fail("C entry: output with a truncated record", std::to_string(at));
    const unsigned tag = bytes[at];
    const std::size_t len = std::size_t(bytes[at + 5]) | std::size_t(bytes[at + 6]) << 8 |
                            std::size_t(bytes[at + 7]) << 16 | std::size_t(bytes[at + 8]) << 24;
    using bridge::WireTag;
    if (tag < unsigned(WireTag::Ident) || tag > unsigned(WireTag::Texts) ||
        (tag == unsigned(WireTag::Texts) && at != 0) ||
        bytes.size() - at - bridge::wire_header_size < len)
      fuzz::fail("C entry: output with a bad record", std::to_string(at));
    if (tag >= unsigned(WireTag::OpenParen) && tag <= unsigned(WireTag::OpenNone))
      deepest = std::max(deepest, ++depth);
    if (tag == unsigned(WireTag::Close)) {
      if (depth == 0) fuzz::fail("C entry: output closes a group it never opened", "");
      --depth;
    }
    at += bridge::wire_header_size + len;
  }
  if (depth != 0) fuzz::fail("C entry: output leaves a group open", "");
  return deepest;
}

Call call(const std::vector<std::uint8_t>& wire, const ArgvaneEnv* env) {
  unsigned char* out = reinterpret_cast<unsigned char*>(1);  // must be reset
  std::size_t out_len = 12345;
  Call result;
  result.rc = argvane_expand(wire.empty() ? nullptr : wire.data(), wire.size(),
                             env, &out, &out_len);
  result.had_buffer = out != nullptr;
  if (out == nullptr && out_len != 0)
    fuzz::fail("C entry: no buffer but a length", std::to_string(out_len));
  if (out != nullptr) result.bytes.assign(out, out + out_len);
  argvane_free(out, out_len);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::uint8_t flags = in.ConsumeIntegral<std::uint8_t>();
  std::string values[4];
  ArgvaneEnv env{};
  ArgvaneEnvValue* slots[4] = {&env.pkg_name, &env.pkg_version,
                               &env.pkg_description, &env.pkg_authors};
  for (int i = 0; i < 4; ++i) {
    if (!(flags & (1u << i))) continue;
    values[i] = in.ConsumeRandomLengthString(256);
  }
  for (int i = 0; i < 4; ++i) {
    if (!(flags & (1u << i))) continue;
    slots[i]->present = 1;
    slots[i]->ptr = reinterpret_cast<const unsigned char*>(values[i].data());
    slots[i]->len = values[i].size();
  }
  const std::vector<std::uint8_t> wire = in.ConsumeRemainingBytes<std::uint8_t>();
  const ArgvaneEnv* env_arg = (flags & 16) ? nullptr : &env;

  const Call first = call(wire, env_arg);
  if (first.rc == 1) {
    if (!first.had_buffer) fuzz::fail("C entry: a failure without a message", "");
    const std::string message(first.bytes.begin(), first.bytes.end());
    if (message.empty()) fuzz::fail("C entry: an empty message", "");
    if (!unicode::is_valid_utf8(message))
      fuzz::fail("C entry: a message that is not UTF-8", message);
    return 0;
  }
  if (first.rc != 0) fuzz::fail("C entry: a result other than 0 or 1", std::to_string(first.rc));
  if (!first.had_buffer) fuzz::fail("C entry: success without a buffer", "");

  const std::size_t depth = wire_depth(first.bytes);
  if (depth > tokens::max_group_depth + fuzz::template_depth)
    fuzz::fail("C entry: output nested far deeper than any input",
               std::to_string(depth) + " levels");
  // The templates may put a copied type a few levels below the decoder's
  // limit for input, inside a group record or inside the Texts record's text,
  // whose groups wire_depth does not see. Output of an input that deep is
  // checked by its records alone; any other decodes whole.
  const tokens::TokenStream input = bridge::decode_stream(wire.data(), wire.size());
  if (fuzz::group_depth(input) + fuzz::template_depth <= tokens::max_group_depth) {
    tokens::TokenStream output;
    try {
      output = testing::read_output(first.bytes);
    } catch (const std::exception& e) {
      fuzz::fail("C entry: output that does not decode", e.what());
    }
    if (testing::encoded(output) != first.bytes)
      fuzz::fail("C entry: output that does not encode back to itself", "");
    // Output of an input that prints as text that lexes again must do so too.
    if (fuzz::reprints(input))
      fuzz::check_reprints(output, "C entry output");
  }

  const Call second = call(wire, env_arg);
  if (second.rc != first.rc || second.bytes != first.bytes)
    fuzz::fail("C entry: two calls with one input differ", "");
  return 0;
}
