// The error of the syntax reader: one message, worded as the reader's.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace argvane::syntax {

class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The debug form of the error, as a Rust program prints it with `{:?}`:
// `Error("message")`, the message escaped as Rust's `Debug` for `str` does.
std::string debug_form(const ParseError& error);

// `text` as Rust's `Debug` for `str` writes it, with its double quotes.
std::string debug_str(std::string_view text);

}  // namespace argvane::syntax
