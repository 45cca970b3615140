// Test helper: the message with which a call stops the expansion.
#pragma once

#include <string>
#include <utility>

#include "expansion.h"

namespace argvane::testing {

// Runs `f`; gives the message of the Stop it throws, or "<no stop>".
template <typename F>
std::string stop_message_of(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (const Stop& stop) {
    return stop.what();
  }
  return "<no stop>";
}

}  // namespace argvane::testing
