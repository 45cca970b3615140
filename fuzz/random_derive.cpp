/*
 * Turns a run of bytes into one Rust item as text, plus four optional package variables. A single
 * `Writer` holds the byte source and the growing text. `finish()` draws the package variables
 * first and then walks the grammar top-down from `item()` through attributes, fields or variants
 * to types. Each choice uses up bytes, so the order of draws is part of what an input means:
 * adding, removing or moving one changes the item that the later bytes spell. Even the
 * deliberately bad items have to lex, since fuzz_derive.cpp fails on generated text that the lexer
 * refuses.
 */
#include "random_derive.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <optional>
#include <string_view>

namespace argvane::fuzz {
namespace {

// Pieces of text that have broken string literals, comments or generated
// code somewhere at some time.
const char* const kOddPieces[] = {
    "plain", "Print more.", " ", "  ", "\"", "\\", "\"#", "\"##", "#\"", "*/",
    "/*", "*", "\n", "\r", "\r\n", "\t", "\n\n", "///", "//!", "/**", "/*!",
    "{", "}", "(", ")", "[", "]", "'", "#", "$", ";", "\\n", "\\\"", "\\u{0}",
    "é", "ΣΟΦΟΣ", "变量名", "\xF0\x9F\x98\x80", "\xE2\x80\x8B" /* ZWSP */,
    "\xEF\xBB\xBF" /* BOM */, "\xE2\x80\xA8" /* LINE SEPARATOR */,
    "\xC2\x85" /* NEL */, "\x7F", "\x01", ":", "a:b", "}; panic!(); {",
    "\"); panic!(\"", "r#\"", ".",
};

// Each entry has to lex as a single identifier, because `ident()` hands it on to be written into
// the item without quotes.
const char* const kPlainIdents[] = {
    "a", "foo_bar", "fooBar", "FooBar", "FOO_BAR", "XMLParser", "x2",
    "is_2nd", "_foo_", "_x", "verbose", "r#type", "r#match", "r#fn",
    "r#struct", "été", "ÉtéChaud", "ΣΟΦΟΣ", "straße", "变量名", "r#é", "self_",
    "matches", "app", "subcommand", "sub", "Some", "None", "Option",
};

// Entry 0 is what `type()` writes once the bytes have run out, so a type cut short still closes
// around `u8`.
const char* const kLeafTypes[] = {
    "u8", "bool", "String", "PathBuf", "T", "std::path::PathBuf", "i64",
    "::std::ffi::OsString", "Option", "Vec", "Option<>", "Self", "Bool",
    "r#type", "u8<>", "E",
};

// Styles in several spellings, then texts that name none.
const char* const kStyles[] = {
    "kebab", "snake", "camel", "pascal", "screaming_snake", "verbatim",
    "kebab-case", "SCREAMING-SNAKE-CASE", "c-a-m-e-l", "lowerCamelCase", "",
    "ΣΟΦΟΣ", "mixed_case",
};

// The four kinds with a default function, the one without, then words
// that are no kind.
const char* const kParserKinds[] = {
    "try_from_str", "from_str", "from_os_str", "from_occurrences",
    "try_from_os_str", "FromStr", "bogus", "r#from_str",
};

// Paths first, then strings that are none.
const char* const kParserPaths[] = {
    "my_parse", "::std::convert::From::from", "a::b::<T>::c",
    "std::str::FromStr::from_str", "r#fn", "Vec::<u8>::from",
    "", "not a path", "1", "<T as U>::x", "a::", "\"",
};

// Unbalanced brackets and open quotes are fine here: `string_literal()` quotes the entry, so the
// item around it still lexes.
const char* const kRawCode[] = {
    "true", "\"x\"", "1 + 2", "(", ")", "", "a, b", "\"unterminated", "/*",
    "'a'", "|s| s.len()", "{ }", "r#\"x\"#", "#", "}", "'", "0x",
};

// Written bare before ` = `, so each entry must be an identifier and not free text.
const char* const kMethodNames[] = {
    "about", "version", "author", "help", "long_help", "long", "short",
    "name", "rename_all", "default_value", "alias", "required", "takes_value",
    "multiple", "value_name", "raw", "parse", "r#type", "é",
};

// Methods that return nothing append to `out_` through `put()`. Those that return text only use up
// bytes, and their caller decides where the text goes.
class Writer {
 public:
  Writer(const std::uint8_t* data, std::size_t size) : in_(data, size) {}

  // Call it once per writer: the text is moved out of `out_` at the end. With no bytes at all, the
  // four variables stay unset and the source is `struct Build{`, a line break and `}`.
  RandomDerive finish() {
    RandomDerive result;
    result.env.pkg_name = env_value();
    result.env.pkg_version = env_value();
    result.env.pkg_description = env_value();
    result.env.pkg_authors = env_value();
    item();
    result.source = std::move(out_);
    return result;
  }

 private:
  // 0 when the bytes have run out.
  unsigned pick(unsigned n) { return in_.ConsumeIntegralInRange<unsigned>(0, n - 1); }
  // False when the bytes have run out, so the second branch of each `chance() ? a : b` is the one
  // used then.
  bool chance() { return in_.ConsumeBool(); }
  // Faulty choices are rare, so that most items reach the generators.
  bool rare() { return pick(64) == 63; }

  // The size comes from the array itself, so a table read only through here can grow freely.
  // `kStyles`, `kParserKinds` and `kParserPaths` are also read by a fixed count of leading
  // entries, so their order matters.
  template <std::size_t N>
  const char* any(const char* const (&table)[N]) {
    return table[pick(N)];
  }

  void put(std::string_view s) { out_.append(s.data(), s.size()); }

  std::string odd_text() {
    std::string text;
    unsigned pieces = pick(7);
    for (unsigned i = 0; i < pieces; ++i) {
      if (pick(4) == 3) {
        // A few random printable characters.
        std::string random = in_.ConsumeRandomLengthString(6);
        // Maps each byte into the 95 characters from space to `~`: 200 % 95 is 10, and 32 + 10 is
        // `*`. Raw bytes could otherwise break the UTF-8 of the source.
        for (char& c : random) c = static_cast<char>(' ' + (static_cast<unsigned char>(c) % 95));
        text += random;
      } else {
        text += any(kOddPieces);
      }
    }
    return text;
  }

  // `text` as a Rust string literal, ordinary or raw, in one of the
  // spellings that denote it.
  std::string string_literal(const std::string& text) {
    // A raw literal has no escapes, and Rust refuses a bare carriage return inside one, so such
    // text takes the ordinary spelling.
    bool raw_possible = text.find('\r') == std::string::npos;
    if (raw_possible && pick(3) == 2) {
      // A quote followed by as many hashes as the opener has would end the literal early. For the
      // text `a"#b` the run after the quote is 1, so `hashes` becomes 2 and the result is
      // `r##"a"#b"##`. Text without quotes needs none.
      std::size_t hashes = 0;  // one more than the longest run of `"#...`
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        std::size_t run = 0;
        while (i + 1 + run < text.size() && text[i + 1 + run] == '#') ++run;
        if (run + 1 > hashes) hashes = run + 1;
      }
      // One spare hash changes the spelling but not the text it denotes.
      hashes += pick(2);
      return "r" + std::string(hashes, '#') + "\"" + text + "\"" +
             std::string(hashes, '#');
    }
    std::string lit = "\"";
    // Read as unsigned so that the bytes of multibyte characters, 0x80 and above, miss the control
    // test below and are copied unchanged. As negative values they would pass `c < 0x20` and index
    // `hex` out of range.
    for (unsigned char c : text) {
      switch (c) {
        case '"': lit += "\\\""; break;
        case '\\': lit += "\\\\"; break;
        // Has no unescaped alternative, unlike the line feed and tab: Rust rejects a bare carriage
        // return in a string literal and reads one before a line feed as part of the line break.
        case '\r': lit += "\\r"; break;
        case '\n': lit += chance() ? "\\n" : "\n"; break;
        case '\t': lit += chance() ? "\\t" : "\t"; break;
        case '\0': lit += chance() ? "\\0" : "\\u{0}"; break;
        default:
          if (c < 0x20 || c == 0x7F) {
            static const char hex[] = "0123456789abcdef";
            // Two hex digits are enough, since only values up to 0x7F get here: 0x01 becomes
            // `\x01` and 0x7F becomes `\x7f`.
            lit += "\\x";
            lit += hex[c >> 4];
            lit += hex[c & 15];
          } else {
            lit += static_cast<char>(c);
          }
      }
    }
    return lit + "\"";
  }

  std::string ident() {
    if (pick(6) == 5) {
      // A fresh ASCII identifier from the bytes.
      std::string name = in_.ConsumeRandomLengthString(8);
      std::string out;
      for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        const char* alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";
        // The alphabet has 63 characters with the digits last. A byte of 54 picks `1`, which the
        // next line turns into `n` in first place, as an identifier cannot start with a digit.
        char ch = alphabet[u % 63];
        if (out.empty() && ch >= '0' && ch <= '9') ch = 'n';
        out += ch;
      }
      // A lone `_` is not an identifier in Rust, and an empty name would leave a gap in the item.
      if (out.empty() || out == "_") out = "f";
      return out;
    }
    return any(kPlainIdents);
  }

  // Also names the struct or enum itself, not only variants.
  std::string variant_ident() {
    static const char* const names[] = {"Build", "Clean", "AddAll", "Run",
                                        "r#Self_", "Été", "XMLParser", "A",
                                        "Nested", "r#Move"};
    return pick(4) == 3 ? ident() : names[pick(sizeof names / sizeof *names)];
  }

  // Each nested call passes `depth - 1`, which bounds the recursion. From depth 2, `Vec<` calls
  // depth 1, which may write `Option<` and call depth 0 for a leaf, giving `Vec<Option<u8>>`.
  void type(int depth) {
    if (depth <= 0) {
      put(any(kLeafTypes));
      return;
    }
    if (pick(256) == 255) {
      // A long chain of options, around the reader's depth limit (rare:
      // the reader copies the tokens of every level).
      unsigned n = in_.ConsumeIntegralInRange<unsigned>(200, 300);
      // Written by loops and not by recursion, so `depth` does not limit it. Angle brackets form
      // no token groups in Rust, so the chain adds no group nesting for the lexer.
      for (unsigned i = 0; i < n; ++i) put("Option<");
      put("u8");
      for (unsigned i = 0; i < n; ++i) put(">");
      return;
    }
    switch (pick(23)) {
      case 0: put(any(kLeafTypes)); break;
      case 1: put("Option<"); type(depth - 1); put(">"); break;
      case 2: put("Vec<"); type(depth - 1); put(">"); break;
      case 3: put("Option<Option<"); type(depth - 1); put(">>"); break;
      case 4: put("std::option::Option<"); type(depth - 1); put(">"); break;
      case 5: put("::std::vec::Vec<"); type(depth - 1); put(">"); break;
      case 6: put("Option::<"); type(depth - 1); put(">"); break;
      case 7: put("Box<"); type(depth - 1); put(">"); break;
      case 8: put("Result<"); type(depth - 1); put(", "); type(depth - 1); put(">"); break;
      case 9: put("Cow<'a, str>"); break;
      case 10: put(chance() ? "&'a " : "&mut "); type(depth - 1); break;
      case 11: put(chance() ? "*const " : "*mut "); type(depth - 1); break;
      case 12: put("["); type(depth - 1); put(chance() ? "; 3]" : "]"); break;
      case 13: {
        put("(");
        // Each element brings its own comma: 0 elements give the unit type `()`, and 1 gives `(u8,
        // )`, a one-element tuple, where case 14 writes `(u8)`, a type in parentheses.
        unsigned n = pick(4);
        for (unsigned i = 0; i < n; ++i) {
          type(depth - 1);
          put(", ");
        }
        put(")");
        break;
      }
      case 14: put("("); type(depth - 1); put(")"); break;
      case 15: put("fn("); type(depth - 1); put(") -> "); type(depth - 1); break;
      case 16: put(chance() ? "unsafe extern \"C\" fn()" : "for<'a> fn(&'a u8)"); break;
      case 17: put("Box<dyn Fn(u8) -> u8 + Send + 'static>"); break;
      case 18: put(chance() ? "impl Iterator<Item = u8>" : "dyn A + 'a"); break;
      case 19: put(chance() ? "!" : "_"); break;
      case 20: put(chance() ? "m!(a b)" : "<T as Trait>::Assoc"); break;
      case 21: put("<Vec<u8>>::Item"); break;
      case 22: put("HashMap<"); type(depth - 1); put(", Vec<"); type(depth - 1); put(">>"); break;
    }
  }

  void str_value() { put(string_literal(odd_text())); }

  // A kind word; `try_from_os_str` needs a function, so a bare word is
  // one of the first four but rarely.
  const char* parser_kind(bool with_function) {
    // The rare path draws from the whole table, so it can also give `try_from_os_str` without a
    // function.
    if (rare()) return any(kParserKinds);
    // Index 4 must stay `try_from_os_str`: a count of 4 leaves it out and a count of 5 lets it in.
    return kParserKinds[pick(with_function ? 5 : 4)];
  }

  void other_literal() {
    static const char* const lits[] = {"1", "-3", "1.5", "'c'", "b\"x\"", "true",
                                       "false", "b'x'", "1u8", "0x1F", "c\"x\"", "-2.5e3"};
    put(lits[pick(sizeof lits / sizeof *lits)]);
  }

  void helper_item(bool container) {
    if (rare()) {
      faulty_helper_item();
      return;
    }
    unsigned choice = pick(19);
    // Items that only fields may carry stay off containers, mostly.
    const bool field_only = choice == 6 || choice == 7 || choice == 9 || choice == 10;
    // 12 is `about = `. The inner `rare()` uses up bytes only when a container has drawn a
    // field-only item, and then lets about one in 64 of them through.
    if (container && field_only && !rare()) choice = 12;
    switch (choice) {
      case 0: put("long"); break;
      case 1: put("short"); break;
      case 2: put("long = "); str_value(); break;
      case 3: put("short = "); put(string_literal(chance() ? "v" : odd_text())); break;
      case 4: put("name = "); str_value(); break;
      // The first nine entries of `kStyles` are the ones that name a style. A new spelling belongs
      // among them, with this count raised to match.
      case 5: put("rename_all = "); put(string_literal(rare() ? any(kStyles) : kStyles[pick(9)])); break;
      case 6: put("parse("); put(parser_kind(false)); put(")"); break;
      case 7:
        put("parse(");
        put(parser_kind(true));
        put(" = ");
        // The count of 6 covers the leading entries of `kParserPaths` that are paths; the strings
        // that are none come only through the rare branch.
        put(string_literal(rare() ? (chance() ? odd_text() : any(kParserPaths))
                                  : kParserPaths[pick(6)]));
        put(")");
        break;
      case 8: {
        put("raw(");
        unsigned n = pick(3);
        // Writes 0 to 2 pairs, each with its comma, so one pair gives `raw(about = "true", )` and
        // the rare tail below needs no separator of its own.
        for (unsigned i = 0; i < n; ++i) {
          put(any(kMethodNames));
          put(" = ");
          put(string_literal(rare() ? odd_text() : any(kRawCode)));
          put(", ");
        }
        if (rare()) put(chance() ? "bare" : "x = 1");
        put(")");
        break;
      }
      case 9: put("subcommand"); break;
      case 10: put("flatten"); break;
      case 11: put("default_value = "); str_value(); break;
      case 12: put("about = "); str_value(); break;
      case 13: put("version = "); put(string_literal(chance() ? "" : odd_text())); break;
      case 14: put("author = "); str_value(); break;
      case 15: put("help = "); str_value(); break;
      case 16: put("required = "); put(chance() ? "true" : "false"); break;
      case 17: put(any(kMethodNames)); put(" = "); other_literal(); break;
      case 18: put(any(kMethodNames)); put(" = "); str_value(); break;
    }
  }

  // Items that the interpreter refuses.
  void faulty_helper_item() {
    // Wrong for the helper attribute but still balanced tokens, so the item gets past the lexer
    // and reaches the expansion.
    switch (pick(7)) {
      case 0: put(chance() ? "\"bare literal\"" : "42"); break;
      case 1: put(chance() ? "parse()" : "parse(from_str, try_from_str)"); break;
      case 2: put(chance() ? "parse(\"x\")" : "parse(from_str = 1)"); break;
      case 3: put(chance() ? "Long" : "subcommand(x)"); break;
      case 4: put(chance() ? "about" : "author"); break;
      case 5: put(ident()); break;
      case 6: put("parse(from_str(x))"); break;
    }
  }

  void attribute(bool container) {
    if (rare()) {
      static const char* const bad[] = {
          "#[argvane]\n", "#[argvane = \"x\"]\n", "#[argvane(long short)]\n",
          "#[::argvane(long)]\n", "#[a::argvane(subcommand)]\n",
          "#[argvane(long = )]\n", "#[argvane(,)]\n", "#[argvane()]\n",
      };
      put(bad[pick(sizeof bad / sizeof *bad)]);
      return;
    }
    // Repeated case labels are weights: 3 draws in 11 give a helper attribute, 2 a line doc
    // comment and 1 a block doc comment.
    switch (pick(11)) {
      case 0:
      case 1:
      case 2: {
        put("#[argvane(");
        unsigned n = pick(5);
        for (unsigned i = 0; i < n; ++i) {
          if (i) put(", ");
          helper_item(container);
        }
        // A trailing comma needs an item before it; a comma on its own, `#[argvane(,)]`, comes
        // from the `bad` table.
        if (n > 0 && chance()) put(",");
        put(")]\n");
        break;
      }
      case 3:
      case 4: {
        // A line doc comment: no line break may stand in it.
        std::string text = odd_text();
        for (char& c : text)
          if (c == '\n' || c == '\r') c = ' ';
        // Without the space, text that begins with `/` makes `////`, which Rust reads as a plain
        // comment and not as documentation.
        put(chance() ? "///" : "/// ");
        put(text);
        put("\n");
        break;
      }
      case 5: {
        // A block doc comment: no comment opener or closer may stand in it.
        std::string text = odd_text();
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
          if ((text[i] == '*' && text[i + 1] == '/') ||
              (text[i] == '/' && text[i + 1] == '*'))
            text[i] = ' ';
        if (!text.empty() && (text.back() == '*' || text.back() == '/')) text.back() = ' ';
        // Rust refuses a bare carriage return in a doc comment. Line feeds stay, since a block
        // comment may span lines.
        for (char& c : text)
          if (c == '\r') c = ' ';
        put("/** ");
        put(text);
        put(" */\n");
        break;
      }
      case 6:
      case 7: put("#[doc = "); str_value(); put("]\n"); break;
      case 8: put(chance() ? "#[doc(hidden)]\n" : "#[doc]\n"); break;
      case 9:
        put(chance() ? "#[allow(dead_code)]\n" : "#[serde(rename = \"x\")]\n");
        break;
      case 10:
        // On a field this draw writes nothing.
        if (container) put("#[derive(Debug, Clone)]\n");
        break;
    }
  }

  void attributes(bool container) {
    unsigned n = pick(5);
    for (unsigned i = 0; i < n; ++i) attribute(container);
  }

  void visibility() {
    static const char* const vis[] = {"", "pub ", "pub(crate) ", "pub(super) ",
                                      "pub(in crate::a) "};
    put(vis[pick(sizeof vis / sizeof *vis)]);
  }

  // Drawn independently of `where_clause()`, so a bound on `T` can stand beside generics that do
  // not declare it; the text only has to lex.
  void generics() {
    static const char* const gens[] = {
        "", "<T>", "<'a, T: Clone = u8, const N: usize = 3>", "<'a>",
        "<T: FromStr>", "<T, E>",
    };
    put(gens[pick(sizeof gens / sizeof *gens)]);
  }

  void where_clause() {
    if (pick(4) == 3) put(" where T: FromStr + 'static, T::Err: Display ");
  }

  void named_fields() {
    put("{\n");
    unsigned n = pick(7);
    for (unsigned i = 0; i < n; ++i) {
      attributes(false);
      visibility();
      put(ident());
      put(": ");
      // Depth 0 to 4, where 0 writes a leaf type at once.
      type(static_cast<int>(pick(5)));
      put(",\n");
    }
    put("}");
  }

  void variants() {
    put("{\n");
    unsigned n = pick(6);
    for (unsigned i = 0; i < n; ++i) {
      // Variants count as containers here, so field-only helper items are mostly swapped out; the
      // fields inside a variant get theirs from `named_fields()`.
      attributes(true);
      put(variant_ident());
      if (rare()) {
        // Tuple variants with two fields or none; the ordinary path below writes exactly one
        // field.
        put(chance() ? "(u8, u8)" : "()");
      } else {
        switch (pick(4)) {
          case 0: break;
          case 1: put(" = 3"); break;
          case 2: named_fields(); break;
          case 3: put("("); type(static_cast<int>(pick(3))); put(chance() ? ")" : ",)"); break;
        }
      }
      put(",\n");
    }
    put("}");
  }

  void item() {
    attributes(true);
    visibility();
    if (rare()) {
      // Stands in for the whole item after its attributes and visibility. The last entry is only a
      // keyword, which lexes but is no complete item.
      static const char* const other[] = {
          "struct Tuple(u8, String);", "struct Unit;", "union U { a: u8 }",
          "struct S<T>(T) where T: Copy;", "fn f() {}", "struct",
      };
      put(other[pick(sizeof other / sizeof *other)]);
      return;
    }
    switch (pick(2)) {
      case 0:
        put("struct ");
        put(variant_ident());
        generics();
        where_clause();
        named_fields();
        break;
      default:
        put("enum ");
        put(variant_ident());
        generics();
        where_clause();
        variants();
        break;
    }
  }

  std::optional<std::string> env_value() {
    // An unset variable and an empty one are separate cases, and the unset one is what remains
    // when the bytes run out.
    switch (pick(6)) {
      case 0: return std::nullopt;
      case 1: return std::string();
      case 2: return std::string("demo");
      case 3: return std::string("Ann:Bob:Cy");
      case 4: return std::string("::");
      default: return odd_text();
    }
  }

  // Keeps a pointer to the caller's bytes and not a copy, so they must outlive the writer.
  // Integers and booleans are taken from the end of the data and random-length strings from the
  // front.
  FuzzedDataProvider in_;
  std::string out_;
};

}  // namespace

RandomDerive random_derive(const std::uint8_t* data, std::size_t size) {
  return Writer(data, size).finish();
}

}  // namespace argvane::fuzz
