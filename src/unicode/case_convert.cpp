// Name conversion. The text is divided into segments at word boundaries,
// segments without any letter or digit are dropped, the others are split
// into words at underscores and case changes, and the words are written in
// the form and with the separator of the target style.
#include "unicode/case_convert.h"

#include <cstddef>

#include "unicode/properties.h"
#include "unicode/utf8.h"
#include "unicode/word_segmentation.h"

namespace argvane::unicode {
namespace {

constexpr char32_t kLowLine = U'_';
constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kSmallSigma = 0x03C3;
constexpr char32_t kFinalSigma = 0x03C2;

enum class WordForm { Lowercased, Capitalised, Uppercased };

struct Style {
  WordForm first;
  WordForm later;
  std::u32string_view separator;
};

// Full lowercase mapping; a capital sigma becomes the final sigma only as
// the last character of `text`.
void append_lowercased(std::u32string& out, std::u32string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kCapitalSigma) {
      out.push_back(i + 1 == text.size() ? kFinalSigma : kSmallSigma);
    } else {
      append_lowercase(out, text[i]);
    }
  }
}

void append_uppercased(std::u32string& out, std::u32string_view text) {
  for (char32_t c : text) append_uppercase(out, c);
}

void append_word(std::u32string& out, std::u32string_view word, WordForm form) {
  switch (form) {
    case WordForm::Lowercased:
      append_lowercased(out, word);
      break;
    case WordForm::Uppercased:
      append_uppercased(out, word);
      break;
    case WordForm::Capitalised:
      append_uppercase(out, word.front());
      append_lowercased(out, word.substr(1));
      break;
  }
}

enum class CaseMode { Boundary, Lowercase, Uppercase };

// Hands the words of one segment to `write`, in order.
template <typename Write>
void split_words(std::u32string_view segment, Write& write) {
  std::size_t start = 0;
  CaseMode mode = CaseMode::Boundary;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    const char32_t c = segment[i];
    if (c == kLowLine) {
      if (start == i) start = i + 1;
      continue;
    }
    if (i + 1 == segment.size()) {
      write(segment.substr(start));
      return;
    }
    const char32_t n = segment[i + 1];
    const CaseMode new_mode = is_lowercase(c)   ? CaseMode::Lowercase
                              : is_uppercase(c) ? CaseMode::Uppercase
                                                : mode;
    if (n == kLowLine || (new_mode == CaseMode::Lowercase && is_uppercase(n))) {
      write(segment.substr(start, i + 1 - start));
      start = i + 1;
      mode = CaseMode::Boundary;
    } else if (mode == CaseMode::Uppercase && is_uppercase(c) &&
               is_lowercase(n)) {
      write(segment.substr(start, i - start));
      start = i;
      mode = CaseMode::Boundary;
    } else {
      mode = new_mode;
    }
  }
}

bool has_alphanumeric(std::u32string_view segment) {
  for (char32_t c : segment)
    if (is_alphanumeric(c)) return true;
  return false;
}

std::string convert(std::string_view text, const Style& style) {
  const std::u32string chars = decode_utf8(text);
  std::u32string out;
  out.reserve(chars.size() + chars.size() / 2);
  bool first_word = true;
  auto write = [&](std::u32string_view word) {
    if (!first_word) out.append(style.separator);
    append_word(out, word, first_word ? style.first : style.later);
    first_word = false;
  };
  for (std::u32string_view segment : split_word_bounds(chars)) {
    if (has_alphanumeric(segment)) split_words(segment, write);
  }
  return encode_utf8(out);
}

// Final_Sigma: a cased character, then any case-ignorable ones, before
// position i...
bool cased_before(std::u32string_view text, std::size_t i) {
  while (i > 0) {
    const char32_t c = text[--i];
    if (is_cased(c)) return true;
    if (!is_case_ignorable(c)) return false;
  }
  return false;
}

// ...and no case-ignorable characters followed by a cased one after it.
bool cased_after(std::u32string_view text, std::size_t i) {
  for (std::size_t k = i + 1; k < text.size(); ++k) {
    const char32_t c = text[k];
    if (is_cased(c)) return true;
    if (!is_case_ignorable(c)) return false;
  }
  return false;
}

std::size_t utf8_length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

}  // namespace

std::string to_lower_camel_case(std::string_view text) {
  return convert(text, {WordForm::Lowercased, WordForm::Capitalised, U""});
}

std::string to_upper_camel_case(std::string_view text) {
  return convert(text, {WordForm::Capitalised, WordForm::Capitalised, U""});
}

std::string to_kebab_case(std::string_view text) {
  return convert(text, {WordForm::Lowercased, WordForm::Lowercased, U"-"});
}

std::string to_snake_case(std::string_view text) {
  return convert(text, {WordForm::Lowercased, WordForm::Lowercased, U"_"});
}

std::string to_shouty_snake_case(std::string_view text) {
  return convert(text, {WordForm::Uppercased, WordForm::Uppercased, U"_"});
}

std::string to_lowercase(std::string_view text) {
  const std::u32string chars = decode_utf8(text);
  std::u32string out;
  out.reserve(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == kCapitalSigma) {
      const bool final = cased_before(chars, i) && !cased_after(chars, i);
      out.push_back(final ? kFinalSigma : kSmallSigma);
    } else {
      append_lowercase(out, chars[i]);
    }
  }
  return encode_utf8(out);
}

std::string_view trim_white_space(std::string_view text) {
  // An ASCII byte always decodes by itself, so ASCII edges are trimmed byte
  // by byte; only a non-ASCII edge needs the text decoded.
  const auto is_ascii = [](char b) {
    return static_cast<unsigned char>(b) < 0x80;
  };
  while (!text.empty() && is_ascii(text.front()) &&
         is_white_space(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && is_ascii(text.back()) &&
         is_white_space(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  if (text.empty() || (is_ascii(text.front()) && is_ascii(text.back())))
    return text;
  // White space characters decode from exactly their own bytes, so their
  // encoded lengths give the byte counts to cut.
  const std::u32string chars = decode_utf8(text);
  std::size_t first = 0;
  std::size_t front_bytes = 0;
  while (first < chars.size() && is_white_space(chars[first])) {
    front_bytes += utf8_length(chars[first]);
    ++first;
  }
  std::size_t last = chars.size();
  std::size_t back_bytes = 0;
  while (last > first && is_white_space(chars[last - 1])) {
    back_bytes += utf8_length(chars[last - 1]);
    --last;
  }
  return text.substr(front_bytes, text.size() - front_bytes - back_bytes);
}

}  // namespace argvane::unicode
