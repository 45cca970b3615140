// What every layer of the core shares about one expansion: the build's
// package variables it reads, and the stop that ends it with a message.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace argvane {

// The build's package variables, as the bridge read them for one expansion.
// Each variable is absent when it is unset or its value is not valid UTF-8.
struct Environment {
  std::optional<std::string> pkg_name;         // CARGO_PKG_NAME
  std::optional<std::string> pkg_version;      // CARGO_PKG_VERSION
  std::optional<std::string> pkg_description;  // CARGO_PKG_DESCRIPTION
  std::optional<std::string> pkg_authors;      // CARGO_PKG_AUTHORS
};

// The stop of an expansion: a message that becomes the derive's error.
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
