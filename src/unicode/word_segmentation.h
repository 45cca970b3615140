// Default word boundaries of UAX #29 (Unicode 9.0, rules WB1 to WB999).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace argvane::unicode {

// The pieces of `text` between consecutive word boundaries, in order; their
// concatenation is `text`.
std::vector<std::u32string_view> split_word_bounds(std::u32string_view text);

}  // namespace argvane::unicode
