// The stop of an expansion: a message that becomes the derive's error.
#pragma once

#include <stdexcept>
#include <string>

namespace argvane {

class Stop : public std::runtime_error {
 public:
  explicit Stop(const std::string& message)
      : std::runtime_error(message), message_(message) {}

  // The whole message. what() ends at the first NUL character, which a
  // message holds when it quotes a literal that holds one.
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace argvane
