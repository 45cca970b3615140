// Default word boundaries (UAX #29 for Unicode 9.0, rules WB1 to WB999).
//
// The text is scanned once from left to right. WB4 makes Extend, Format and
// ZWJ characters part of the character before them (unless that one is a
// line break or the start of the text), so the rules from WB5 on look at
// "effective" characters: the scanner remembers the Word_Break value of the
// last two effective characters and the length of the run of regional
// indicators that ends at the last one. Rules that look one effective
// character ahead (WB6, WB7b, WB12) skip the ignored characters there.
#include "unicode/word_segmentation.h"

#include <cstddef>

#include "unicode/properties.h"

namespace argvane::unicode {
namespace {

using WB = WordBreak;

bool is_ignorable(WB v) {
  return v == WB::Extend || v == WB::Format || v == WB::ZWJ;
}
bool is_line_break(WB v) {
  return v == WB::CR || v == WB::LF || v == WB::Newline;
}
bool is_ah_letter(WB v) { return v == WB::ALetter || v == WB::Hebrew_Letter; }
bool is_mid_letter(WB v) {
  return v == WB::MidLetter || v == WB::MidNumLet || v == WB::Single_Quote;
}
bool is_mid_num(WB v) {
  return v == WB::MidNum || v == WB::MidNumLet || v == WB::Single_Quote;
}

// What the scanner knows about the text before the position it decides on.
struct Context {
  WB previous;         // raw value of the character just before
  WB last;             // last effective character (WB4 applied)
  WB before_last;      // the effective character before it, Other if none
  std::size_t ri_run;  // regional indicators ending at `last`
};

class Scanner {
 public:
  explicit Scanner(std::u32string_view text) : text_(text) {}

  WB at(std::size_t i) const { return word_break(text_[i]); }

  // The first effective character after position i (itself not a line
  // break), Other at the end of the text.
  WB effective_after(std::size_t i) const {
    for (std::size_t k = i + 1; k < text_.size(); ++k) {
      const WB v = at(k);
      if (!is_ignorable(v)) return v;
    }
    return WB::Other;
  }

  // Whether there is a boundary before position i (0 < i < size), given the
  // context before it and the character there.
  bool breaks_before(std::size_t i, const Context& ctx, WB next) const {
    const WB prev = ctx.previous;
    const WB last = ctx.last;
    if (prev == WB::CR && next == WB::LF) return false;                 // WB3
    if (is_line_break(prev)) return true;                               // WB3a
    if (is_line_break(next)) return true;                               // WB3b
    if (prev == WB::ZWJ &&
        (next == WB::Glue_After_Zwj || next == WB::E_Base_GAZ)) {
      return false;                                                     // WB3c
    }
    if (is_ignorable(next)) return false;                               // WB4
    if (is_ah_letter(last) && is_ah_letter(next)) return false;         // WB5
    if (is_ah_letter(last) && is_mid_letter(next) &&
        is_ah_letter(effective_after(i))) {
      return false;                                                     // WB6
    }
    if (is_mid_letter(last) && is_ah_letter(ctx.before_last) &&
        is_ah_letter(next)) {
      return false;                                                     // WB7
    }
    if (last == WB::Hebrew_Letter && next == WB::Single_Quote) {
      return false;                                                     // WB7a
    }
    if (last == WB::Hebrew_Letter && next == WB::Double_Quote &&
        effective_after(i) == WB::Hebrew_Letter) {
      return false;                                                     // WB7b
    }
    if (last == WB::Double_Quote && ctx.before_last == WB::Hebrew_Letter &&
        next == WB::Hebrew_Letter) {
      return false;                                                     // WB7c
    }
    if (last == WB::Numeric && next == WB::Numeric) return false;       // WB8
    if (is_ah_letter(last) && next == WB::Numeric) return false;        // WB9
    if (last == WB::Numeric && is_ah_letter(next)) return false;        // WB10
    if (is_mid_num(last) && ctx.before_last == WB::Numeric &&
        next == WB::Numeric) {
      return false;                                                     // WB11
    }
    if (last == WB::Numeric && is_mid_num(next) &&
        effective_after(i) == WB::Numeric) {
      return false;                                                     // WB12
    }
    if (last == WB::Katakana && next == WB::Katakana) return false;     // WB13
    if ((is_ah_letter(last) || last == WB::Numeric ||
         last == WB::Katakana || last == WB::ExtendNumLet) &&
        next == WB::ExtendNumLet) {
      return false;                                                     // WB13a
    }
    if (last == WB::ExtendNumLet &&
        (is_ah_letter(next) || next == WB::Numeric || next == WB::Katakana)) {
      return false;                                                     // WB13b
    }
    if ((last == WB::E_Base || last == WB::E_Base_GAZ) &&
        next == WB::E_Modifier) {
      return false;                                                     // WB14
    }
    if (last == WB::Regional_Indicator && next == WB::Regional_Indicator &&
        ctx.ri_run % 2 == 1) {
      return false;                                                     // WB15, WB16
    }
    return true;                                                        // WB999
  }

 private:
  std::u32string_view text_;
};

}  // namespace

std::vector<std::u32string_view> split_word_bounds(std::u32string_view text) {
  std::vector<std::u32string_view> pieces;
  if (text.empty()) return pieces;  // WB1 and WB2 give no piece at all
  const Scanner scanner(text);

  const WB first = scanner.at(0);
  Context ctx{first, first, WB::Other, first == WB::Regional_Indicator ? 1u : 0u};
  std::size_t start = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const WB next = scanner.at(i);
    const bool boundary = scanner.breaks_before(i, ctx, next);
    if (boundary) {
      pieces.push_back(text.substr(start, i - start));
      start = i;
    }
    // An ignorable character joins the effective character before it,
    // except at the start of the text or after a line break (WB4), where it
    // stands for itself.
    const bool absorbed = is_ignorable(next) && !is_line_break(ctx.previous);
    if (!absorbed) {
      ctx.before_last = ctx.last;
      ctx.last = next;
      ctx.ri_run = next == WB::Regional_Indicator ? ctx.ri_run + 1 : 0;
    }
    ctx.previous = next;
  }
  pieces.push_back(text.substr(start));  // WB2
  return pieces;
}

}  // namespace argvane::unicode
