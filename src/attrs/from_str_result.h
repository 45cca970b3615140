// What reading a word of an attribute gives: a value, or the error text
// that the caller turns into the stop of the expansion.
#pragma once

#include <string>

namespace argvane::attrs {

template <typename Value>
struct FromStrResult {
  bool ok() const { return error.empty(); }
  Value value{};
  std::string error;  // empty when the word named a value
};

}  // namespace argvane::attrs
