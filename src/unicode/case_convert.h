// Case conversion of names: segments by UAX #29, words split at case changes
// and underscores, then written in one of five styles.
#pragma once

#include <string>
#include <string_view>

namespace argvane::unicode {

std::string to_lower_camel_case(std::string_view text);
std::string to_upper_camel_case(std::string_view text);
std::string to_kebab_case(std::string_view text);
std::string to_snake_case(std::string_view text);
std::string to_shouty_snake_case(std::string_view text);

// The default full lowercase mapping of a whole text, with the Final_Sigma
// context rule.
std::string to_lowercase(std::string_view text);

// Removes White_Space characters from both ends.
std::string_view trim_white_space(std::string_view text);

}  // namespace argvane::unicode
