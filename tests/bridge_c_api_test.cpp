/*
 * Drives the C entry with raw buffers and checks the status and bytes it hands back. Source text
 * is lexed and encoded, passed through argvane_expand, and the returned buffer is copied before it
 * is released. Successful output is decoded and compared with a direct call of the core on the
 * same tokens, while failures are compared by their message text.
 */
#include "bridge/c_api.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expansion.h"
#include "support/read_output.h"
#include "bridge/wire.h"
#include "lib/entry.h"
#include "tokens/lexer.h"

namespace argvane::bridge {
namespace {

using Bytes = std::vector<unsigned char>;

struct Result {
  int status;
  Bytes bytes;
  bool has_buffer;
};

Result call(const unsigned char* input, std::size_t len, const ArgvaneEnv* env) {
  // Both outputs start with wrong values, so an entry that returned without writing them would not
  // pass for one that gave no buffer.
  unsigned char* out = reinterpret_cast<unsigned char*>(&out);  // overwritten
  std::size_t out_len = 12345;
  const int status = argvane_expand(input, len, env, &out, &out_len);
  Result r{status, Bytes(), out != nullptr};
  if (out != nullptr) r.bytes.assign(out, out + out_len);
  argvane_free(out, out_len);
  return r;
}

Result expand(const std::string& item, const ArgvaneEnv* env = nullptr) {
  const Bytes input = testing::encoded(tokens::lex(item, 7));
  return call(input.data(), input.size(), env);
}

std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Borrows `s`, which has to outlive the call. The last member marks the value as present; `absent`
// has 0 there.
ArgvaneEnvValue value(const char* s) {
  return {reinterpret_cast<const unsigned char*>(s), std::strlen(s), 1};
}
const ArgvaneEnvValue absent = {nullptr, 0, 0};

TEST(CEntry, ExpandsAnItemWithThePackageVariablesItWasGiven) {
  const char* item = "/// Does things.\nstruct Tool { verbose: bool }";
  ArgvaneEnv env = {value("tool"), value("1.2.3"), absent, value("Ann:Bob")};
  Environment same;
  same.pkg_name = "tool";
  same.pkg_version = "1.2.3";
  same.pkg_authors = "Ann:Bob";

  // Lexes with the same second argument as expand(), so that the two outputs can be compared.
  const auto with_variables = lib::argvane(tokens::lex(item, 7), same);
  const auto without = lib::argvane(tokens::lex(item, 7), Environment());
  ASSERT_NE(with_variables, without);  // the variables show in the output

  const Result r = expand(item, &env);
  ASSERT_EQ(r.status, 0) << text(r.bytes);
  EXPECT_EQ(testing::read_output(r.bytes), with_variables);

  // A value that is not UTF-8 counts as unset, as does a missing env block.
  env.pkg_name = value("t\xffol");
  // With these two cleared, the unreadable name is the only value left, so the result has to match
  // an empty Environment.
  env.pkg_version = absent;
  env.pkg_authors = absent;
  const Result unnamed = expand(item, &env);
  ASSERT_EQ(unnamed.status, 0) << text(unnamed.bytes);
  EXPECT_EQ(testing::read_output(unnamed.bytes), without);
  const Result no_env = expand(item);
  EXPECT_EQ(testing::read_output(no_env.bytes), without);
}

TEST(CEntry, AStoppedExpansionReturnsItsMessage) {
  const Result r = expand("union U { a: u8 }");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(text(r.bytes), "argvane only supports non-tuple structs and enums");
}

TEST(CEntry, FaultsOfTheCallerAreReportedAsInternalErrors) {
  const unsigned char close[] = {10, 0, 0, 0, 0, 0, 0, 0, 0};
  Result r = call(close, sizeof close, nullptr);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(text(r.bytes),
            "argvane internal error: malformed token buffer: Close without an "
            "open group at byte 0");

  // A null input is a fault only with a nonzero length; the next test passes null with length 0 as
  // an empty input.
  r = call(nullptr, 3, nullptr);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(text(r.bytes), "argvane internal error: no input buffer");

  std::size_t out_len = 0;
  // Without a place for the buffer no message can be returned, so the status alone reports the
  // fault.
  EXPECT_EQ(argvane_expand(close, sizeof close, nullptr, nullptr, &out_len), 1);
}

TEST(CEntry, AnEmptyInputIsHandedToTheCoreLikeAnyOther) {
  // Stays in place if the core does not stop, and then fails the prefix check below.
  std::string direct = "<no stop>";
  try {
    lib::argvane({}, Environment());
  } catch (const Stop& stop) {
    direct = stop.what();
  }
  const Result r = call(nullptr, 0, nullptr);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(text(r.bytes), direct);
  // rfind from position 0 tests for a prefix only; the rest of the message is left open.
  EXPECT_EQ(direct.rfind("called `Result::unwrap()` on an `Err` value: Error(", 0), 0u)
      << direct;
}

}  // namespace
}  // namespace argvane::bridge
