// Rust's strict and reserved keywords (2018 edition).
#pragma once

#include <string_view>

namespace argvane::tokens {

// Whether `word`, written without `r#`, is a keyword.
bool is_reserved_keyword(std::string_view word);

}  // namespace argvane::tokens
