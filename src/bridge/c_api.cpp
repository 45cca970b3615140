#include "bridge/c_api.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "expansion.h"
#include "bridge/wire.h"
#include "lib/entry.h"
#include "unicode/utf8.h"

namespace {

std::optional<std::string> env_value(const ArgvaneEnvValue& value) {
  // A null pointer with length 0 is a present but empty value, while null with a length counts as
  // absent.
  if (!value.present || (value.ptr == nullptr && value.len != 0))
    return std::nullopt;
  std::string text;
  if (value.len != 0) text.assign(reinterpret_cast<const char*>(value.ptr), value.len);
  if (!argvane::unicode::is_valid_utf8(text)) return std::nullopt;
  return text;
}

argvane::Environment environment_of(const ArgvaneEnv* env) {
  argvane::Environment result;
  if (env == nullptr) return result;
  result.pkg_name = env_value(env->pkg_name);
  result.pkg_version = env_value(env->pkg_version);
  result.pkg_description = env_value(env->pkg_description);
  result.pkg_authors = env_value(env->pkg_authors);
  return result;
}

// Hands `prefix` followed by `text` out as the message of a failed call.
// Allocates with malloc only, so it works while memory is short: when even
// that fails, the caller gets no buffer.
int report(std::string_view prefix, std::string_view text, unsigned char** out,
           std::size_t* out_len) noexcept {
  const std::size_t a = prefix.size();
  const std::size_t b = text.size();
  // The extra byte keeps the request above zero, for which malloc may return null. It is neither
  // written nor counted, so the message has no terminating NUL.
  auto* p = static_cast<unsigned char*>(std::malloc(a + b + 1));
  if (p == nullptr) return 1;
  std::memcpy(p, prefix.data(), a);
  std::memcpy(p + a, text.data(), b);
  *out = p;
  *out_len = a + b;
  return 1;
}

const char out_of_memory[] = "argvane: out of memory";

}  // namespace

extern "C" int argvane_expand(const unsigned char* input, std::size_t input_len,
                              const ArgvaneEnv* env, unsigned char** out,
                              std::size_t* out_len) {
  if (out == nullptr || out_len == nullptr) return 1;
  *out = nullptr;
  *out_len = 0;
  try {
    if (input == nullptr && input_len != 0)
      return report("argvane internal error: ", "no input buffer", out, out_len);
    const argvane::tokens::TokenStream tokens =
        argvane::bridge::decode_stream(input, input_len);
    const std::string bytes = argvane::bridge::encode_stream(
        argvane::lib::argvane(tokens, environment_of(env)));
    auto* p = static_cast<unsigned char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    if (p == nullptr) return report(out_of_memory, "", out, out_len);
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    *out = p;
    *out_len = bytes.size();
    return 0;
  } catch (const argvane::Stop& stop) {
    return report("", stop.message(), out, out_len);
  } catch (const std::bad_alloc&) {
    return report(out_of_memory, "", out, out_len);
  } catch (const std::exception& e) {
    return report("argvane internal error: ", e.what(), out, out_len);
  } catch (...) {
    return report("argvane internal error", "", out, out_len);
  }
}

extern "C" void argvane_free(unsigned char* p, std::size_t len) {
  (void)len;
  // Null is accepted, as free ignores it.
  std::free(p);
}
