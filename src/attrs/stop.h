// The stop of an expansion: a message that becomes the derive's error.
#pragma once

#include <stdexcept>
#include <string>

namespace argvane {

class Stop : public std::runtime_error {
 public:
  explicit Stop(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace argvane
