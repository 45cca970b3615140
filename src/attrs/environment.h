// The build's package variables, as the bridge read them for one expansion.
#pragma once

#include <optional>
#include <string>

namespace argvane {

// Each variable is absent when it is unset or its value is not valid UTF-8.
struct Environment {
  std::optional<std::string> pkg_name;         // CARGO_PKG_NAME
  std::optional<std::string> pkg_version;      // CARGO_PKG_VERSION
  std::optional<std::string> pkg_description;  // CARGO_PKG_DESCRIPTION
  std::optional<std::string> pkg_authors;      // CARGO_PKG_AUTHORS
};

}  // namespace argvane
