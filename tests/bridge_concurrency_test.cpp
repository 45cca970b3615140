// The C entry on many threads at once, as a compiler that expands items in
// parallel calls it: every expansion gives the same bytes as the same
// expansion alone on one thread. And the same item with the same package
// variables always gives the same bytes.
#include "bridge/c_api.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/wire.h"
#include "support/read_output.h"
#include "tokens/lexer.h"

namespace argvane::bridge {
namespace {

using Bytes = std::vector<unsigned char>;

struct Outcome {
  int status = -1;
  Bytes bytes;
  bool operator==(const Outcome& o) const { return status == o.status && bytes == o.bytes; }
};

Outcome call(const Bytes& input, const ArgvaneEnv* env) {
  unsigned char* out = nullptr;
  std::size_t out_len = 0;
  Outcome r;
  r.status = argvane_expand(input.data(), input.size(), env, &out, &out_len);
  if (out != nullptr) r.bytes.assign(out, out + out_len);
  argvane_free(out, out_len);
  return r;
}

// Package variables that own their texts.
struct Variables {
  std::vector<std::string> texts;
  ArgvaneEnv env{};

  Variables(const char* name, const char* version, const char* description,
            const char* authors) {
    const char* values[] = {name, version, description, authors};
    texts.reserve(4);
    for (const char* v : values) texts.emplace_back(v ? v : "");
    ArgvaneEnvValue* slots[] = {&env.pkg_name, &env.pkg_version,
                                &env.pkg_description, &env.pkg_authors};
    for (int i = 0; i < 4; ++i)
      *slots[i] = {reinterpret_cast<const unsigned char*>(texts[i].data()),
                   texts[i].size(), values[i] ? 1 : 0};
  }
};

// Items of every kind the derive handles, and some it refuses.
const char* const kItems[] = {
    "struct Opt {}",
    "/// A tool.\n///\n/// Does things.\n#[argvane(name = \"tool\", rename_all = \"kebab\")]\n"
    "struct Opt {\n  /// Print more.\n  #[argvane(short, long, parse(from_occurrences))] verbose: u64,\n"
    "  #[argvane(long, parse(from_os_str))] path: std::path::PathBuf,\n"
    "  #[argvane(long = \"lvl\", default_value = \"3\")] level: u8,\n"
    "  #[argvane(short, long)] maybe: Option<Option<String>>,\n  files: Vec<String>,\n"
    "  #[argvane(flatten)] common: Common,\n  #[argvane(subcommand)] cmd: Option<Cmd>,\n}",
    "struct Opt<T> where T: FromStr + 'static, T::Err: Display { #[argvane(parse(try_from_str = \"p\"))] x: T }",
    "#[argvane(rename_all = \"snake\")]\nenum Cmd {\n  /// Add things.\n  AddAll { #[argvane(short)] force: bool, names: Vec<String> },\n"
    "  Run(RunArgs),\n  #[argvane(name = \"quit-now\")] Quit,\n  Reset {},\n}",
    "enum Empty {}",
    "struct Tuple(u8);",
    "enum Cmd { Pair(u8, u8) }",
    "struct Opt { #[argvane(rename_all = \"title\")] x: u8 }",
    "struct Opt { #[argvane(raw(validator = \"(\"))] x: u8 }",
    "struct Opt { #[argvane(subcommand)] a: A, #[argvane(subcommand)] b: B }",
    "struct Opt { x: Option<Option<u8>> }",
};

std::vector<Bytes> encoded_items() {
  std::vector<Bytes> items;
  for (const char* item : kItems) items.push_back(testing::encoded(tokens::lex(item, 3)));
  return items;
}

TEST(Concurrency, SixteenThreadsGiveTheBytesOfOneThread) {
  const std::vector<Bytes> items = encoded_items();
  const Variables with("demo", "1.2.0", "A \"demo\" tool", "Ann:Bob");
  const Variables without(nullptr, nullptr, nullptr, nullptr);
  const ArgvaneEnv* envs[] = {&with.env, &without.env, nullptr};
  const std::size_t cases = items.size() * 3;

  std::vector<Outcome> expected(cases);
  for (std::size_t c = 0; c < cases; ++c) expected[c] = call(items[c / 3], envs[c % 3]);
  std::size_t stopped = 0;
  for (const Outcome& o : expected) {
    ASSERT_TRUE(o.status == 0 || o.status == 1);
    ASSERT_FALSE(o.bytes.empty());
    stopped += o.status;
  }
  ASSERT_GT(stopped, 0u);          // messages are compared too
  ASSERT_LT(stopped, cases);       // and so is output

  const unsigned threads = 16;
  const std::size_t per_thread = 512;  // 8192 expansions in all
  std::atomic<unsigned> ready{0};
  std::atomic<std::size_t> mismatches{0};
  std::atomic<std::size_t> done{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      // All threads start together, each at its own place in the cases.
      ready.fetch_add(1);
      while (ready.load() < threads) std::this_thread::yield();
      for (std::size_t i = 0; i < per_thread; ++i) {
        const std::size_t c = (t * 7 + i) % cases;
        if (!(call(items[c / 3], envs[c % 3]) == expected[c])) mismatches.fetch_add(1);
        done.fetch_add(1);
      }
    });
  }
  for (std::thread& th : pool) th.join();
  EXPECT_EQ(done.load(), threads * per_thread);
  EXPECT_EQ(mismatches.load(), 0u);
}

TEST(Determinism, TheSameItemAndVariablesGiveTheSameBytesEveryTime) {
  const std::vector<Bytes> items = encoded_items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(kItems[i]);
    const Variables first("demo", "1.2.0", "About", "Ann:Bob");
    const Outcome reference = call(items[i], &first.env);
    for (int round = 0; round < 20; ++round) {
      // Equal values at other addresses, fresh copies of the input, and
      // heap blocks of other sizes in between: nothing of that may show.
      const Variables again("demo", "1.2.0", "About", "Ann:Bob");
      const Bytes input = items[i];
      std::vector<std::unique_ptr<char[]>> clutter;
      for (int k = 0; k <= round; ++k) clutter.push_back(std::make_unique<char[]>(16 + 24 * k));
      EXPECT_EQ(call(input, &again.env), reference);
    }
  }
}

}  // namespace
}  // namespace argvane::bridge
