// The C entry when memory runs out: the expansion is run again and again,
// with the k-th allocation of the core failing (k = 1, 2, ... until an
// expansion needs fewer). Every run must end in the expansion's normal
// result or in the out-of-memory message, never in a crash or an escaping
// exception; the sanitizer and valgrind runs check that nothing leaks on
// any of these paths.
#include "bridge/c_api.h"

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/wire.h"
#include "support/read_output.h"
#include "tokens/lexer.h"

namespace {

// Allocations left before the next one fails; negative: none fails. Only
// this test's thread allocates while it is set.
long allocations_left = -1;

void* allocate(std::size_t size) {
  if (allocations_left == 0) throw std::bad_alloc();
  if (allocations_left > 0) --allocations_left;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace argvane::bridge {
namespace {

struct Outcome {
  int status = -1;
  std::string text;
  bool operator==(const Outcome& o) const { return status == o.status && text == o.text; }
};

Outcome call(const std::vector<unsigned char>& input, long fail_after) {
  unsigned char* out = nullptr;
  std::size_t out_len = 0;
  allocations_left = fail_after;
  const int status = argvane_expand(input.data(), input.size(), nullptr, &out, &out_len);
  allocations_left = -1;
  Outcome r{status, out ? std::string(reinterpret_cast<char*>(out), out_len) : "<no buffer>"};
  argvane_free(out, out_len);
  return r;
}

// Whether the failing allocator of this file is the one in use: valgrind
// puts its own operator new in place of every other.
bool failures_can_be_injected() {
  allocations_left = 0;
  bool failed = false;
  try {
    std::vector<int> probe(1);
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  allocations_left = -1;
  return failed;
}

TEST(OutOfMemory, EveryFailedAllocationEndsInTheResultOrTheMessage) {
  if (!failures_can_be_injected()) GTEST_SKIP() << "operator new is not this test's";
  const char* const items[] = {
      "/// A tool.\n#[argvane(rename_all = \"kebab\")]\nstruct Opt {\n"
      "  /// Count.\n  #[argvane(short, long, parse(from_occurrences))] verbose: u64,\n"
      "  #[argvane(long, default_value = \"x\")] name: String,\n  files: Vec<String>,\n}",
      "enum Cmd { Add { #[argvane(long)] force: bool }, Run(RunArgs), Quit }",
      "struct Opt { #[argvane(raw(validator = \"(\"))] x: u8 }",  // stops
  };
  for (const char* item : items) {
    SCOPED_TRACE(item);
    const std::vector<unsigned char> input = testing::encoded(tokens::lex(item, 1));
    const Outcome normal = call(input, -1);
    ASSERT_TRUE(normal.status == 0 || normal.status == 1);
    long k = 0;
    for (;; ++k) {
      const Outcome r = call(input, k);
      if (r == normal) break;  // the expansion needed fewer than k allocations
      ASSERT_EQ(r.status, 1) << "allocation " << k;
      ASSERT_EQ(r.text, "argvane: out of memory") << "allocation " << k;
    }
    EXPECT_GT(k, 10);  // the failures reached well into the expansion
  }
}

}  // namespace
}  // namespace argvane::bridge
