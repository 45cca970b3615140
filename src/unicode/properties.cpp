// Character property lookups over the generated range tables.
#include "unicode/properties.h"

#include <cstddef>
#include <cstdint>

namespace argvane::unicode {
namespace {

// Both ends are inclusive. Lookups examine a single candidate entry, so a table of these has to be
// sorted by first code point and free of overlaps.
struct Range {
  char32_t first, last;
};

struct WordBreakRange {
  char32_t first, last;
  WordBreak value;
};

// Code points first, first + stride, ..., up to last map to code point + delta.
struct CaseRun {
  // Like the other range tables, runs are searched by binary search and so must be sorted by
  // `first`.
  char32_t first, last;
  std::int32_t delta;
  // Must be at least 1, since lookups take a remainder by it. In a run from 0x100 with stride 2,
  // 0x102 is mapped and 0x101 is not, its offset 1 leaving a remainder.
  std::uint8_t stride;
};

// A mapping to `length` characters starting at `offset` of the pool.
struct CaseExpansion {
  char32_t code;
  std::uint16_t offset;
  std::uint8_t length;
};

#include "unicode/tables.inc"

// The last entry whose first code point is <= c, or nullptr.
template <typename Entry, std::size_t N>
const Entry* last_starting_at_or_before(const Entry (&table)[N], char32_t c) {
  // Entries below `lo` start at or before c, and entries from `hi` on start after it.
  std::size_t lo = 0;
  std::size_t hi = N;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (table[mid].first <= c) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // `lo` has become the number of entries starting at or before c; zero means that c precedes the
  // whole table.
  return lo == 0 ? nullptr : &table[lo - 1];
}

template <std::size_t N>
bool in_ranges(const Range (&table)[N], char32_t c) {
  const Range* r = last_starting_at_or_before(table, c);
  return r != nullptr && c <= r->last;
}

// Expansions take precedence over runs, and a character found in neither is appended unchanged, so
// output is never lost.
template <std::size_t R, std::size_t E, std::size_t P>
void append_mapping(std::u32string& out, char32_t c, const CaseRun (&runs)[R],
                    const CaseExpansion (&expansions)[E],
                    const char32_t (&pool)[P]) {
  std::size_t lo = 0;
  std::size_t hi = E;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (expansions[mid].code < c) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // `lo` is the first expansion whose code is not below c; it equals E when every code is smaller.
  if (lo < E && expansions[lo].code == c) {
    const CaseExpansion& e = expansions[lo];
    out.append(pool + e.offset, e.length);
    return;
  }
  const CaseRun* run = last_starting_at_or_before(runs, c);
  if (run != nullptr && c <= run->last && (c - run->first) % run->stride == 0) {
    // The sum is made in signed arithmetic because a delta may be negative.
    out.push_back(static_cast<char32_t>(static_cast<std::int32_t>(c) + run->delta));
    return;
  }
  out.push_back(c);
}

}  // namespace

WordBreak word_break(char32_t c) {
  const WordBreakRange* r = last_starting_at_or_before(kWordBreak, c);
  // A gap between ranges still yields a preceding entry, so the upper end must be checked before
  // its value is used.
  return r != nullptr && c <= r->last ? r->value : WordBreak::Other;
}

bool is_alphanumeric(char32_t c) {
  // ASCII is answered without a table search.
  if (c < 0x80) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           (c >= U'0' && c <= U'9');
  }
  return in_ranges(kAlphanumeric, c);
}

bool is_lowercase(char32_t c) { return in_ranges(kLowercase, c); }
bool is_uppercase(char32_t c) { return in_ranges(kUppercase, c); }
bool is_cased(char32_t c) { return in_ranges(kCased, c); }
bool is_case_ignorable(char32_t c) { return in_ranges(kCaseIgnorable, c); }
bool is_xid_start(char32_t c) { return in_ranges(kXidStart, c); }
bool is_xid_continue(char32_t c) { return in_ranges(kXidContinue, c); }

bool is_white_space(char32_t c) {
  static constexpr Range kWhiteSpace[] = {
      {0x0009, 0x000D}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0},
      {0x1680, 0x1680}, {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F},
      {0x205F, 0x205F}, {0x3000, 0x3000},
  };
  return in_ranges(kWhiteSpace, c);
}

void append_lowercase(std::u32string& out, char32_t c) {
  append_mapping(out, c, kLowerRuns, kLowerExpansions, kLowerPool);
}

void append_uppercase(std::u32string& out, char32_t c) {
  append_mapping(out, c, kUpperRuns, kUpperExpansions, kUpperPool);
}

}  // namespace argvane::unicode
