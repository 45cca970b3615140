// Casing styles: reading `rename_all` texts and applying a style to a name.
#include "attrs/casing.h"

#include "unicode/case_convert.h"

namespace argvane::attrs {

FromStrResult<CasingStyle::Value> CasingStyle::from_str(std::string_view name) {
  struct Accepted {
    std::string_view text;
    Value style;
  };
  static constexpr Accepted kAccepted[] = {
      {"camel", Camel},
      {"camelcase", Camel},
      {"kebab", Kebab},
      {"kebabcase", Kebab},
      {"pascal", Pascal},
      {"pascalcase", Pascal},
      {"screamingsnake", ScreamingSnake},
      {"screamingsnakecase", ScreamingSnake},
      {"snake", Snake},
      {"snakecase", Snake},
      {"verbatim", Verbatim},
      {"verbatimcase", Verbatim},
  };
  const std::string normalised =
      unicode::to_lowercase(unicode::to_upper_camel_case(name));
  FromStrResult<Value> result;
  for (const Accepted& accepted : kAccepted) {
    if (normalised == accepted.text) {
      result.value = accepted.style;
      return result;
    }
  }
  result.error = "unsupported casing: " + normalised;
  return result;
}

// The style is applied to the name as given, so callers that change style should pass the original
// name rather than an already cased one.
std::string CasingStyle::translate(std::string_view input) const {
  switch (value_) {
    case Camel:
      return unicode::to_lower_camel_case(input);
    case Kebab:
      return unicode::to_kebab_case(input);
    case Pascal:
      return unicode::to_upper_camel_case(input);
    case ScreamingSnake:
      return unicode::to_shouty_snake_case(input);
    case Snake:
      return unicode::to_snake_case(input);
    case Verbatim:
      break;
  }
  return std::string(input);
}

}  // namespace argvane::attrs
