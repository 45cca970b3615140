// How a name becomes an argument, subcommand or application name.
#pragma once

#include <string>
#include <string_view>

namespace argvane::attrs {

class CasingStyle {
 public:
  enum Value { Camel, Kebab, Pascal, ScreamingSnake, Snake, Verbatim };

  // Either a style, or the error text that stops the expansion.
  struct FromStr {
    bool ok() const { return error.empty(); }
    Value style = Verbatim;
    std::string error;
  };

  constexpr CasingStyle(Value v) : value_(v) {}  // NOLINT: implicit by design
  constexpr operator Value() const { return value_; }

  // Parses the value of a `rename_all` item.
  static FromStr from_str(std::string_view name);

  // Applies the style to a name.
  std::string translate(std::string_view input) const;

 private:
  Value value_;
};

}  // namespace argvane::attrs
