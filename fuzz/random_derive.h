// A structure-aware source of derive inputs for fuzzing: the fuzzer's bytes
// choose, step by step, a struct or enum with attributes, doc comments,
// fields, variants and types drawn from Rust's grammar and from the helper
// attribute's grammar, written as Rust text. Choices lean towards the edges
// (raw identifiers, odd text in strings and comments, deep types, bad helper
// items), and running out of bytes always picks the plainest choice, so
// every input gives a finished item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "expansion.h"

namespace argvane::fuzz {

struct RandomDerive {
  std::string source;  // the item as Rust text
  Environment env;     // the package variables of the expansion
};

RandomDerive random_derive(const std::uint8_t* data, std::size_t size);

}  // namespace argvane::fuzz
