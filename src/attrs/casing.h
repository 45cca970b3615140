// How a name becomes an argument, subcommand or application name.
#pragma once

#include <string>
#include <string_view>

#include "attrs/from_str_result.h"

namespace argvane::attrs {

class CasingStyle {
 public:
  enum Value { Camel, Kebab, Pascal, ScreamingSnake, Snake, Verbatim };

  constexpr CasingStyle(Value v) : value_(v) {}  // NOLINT: implicit by design
  constexpr operator Value() const { return value_; }

  // Parses the value of a `rename_all` item: a style, or the error text
  // that stops the expansion.
  static FromStrResult<Value> from_str(std::string_view name);

  // Applies the style to a name.
  std::string translate(std::string_view input) const;

 private:
  Value value_;
};

}  // namespace argvane::attrs
