// Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/:
// items like the unit tests' as Rust text (lexer, derive), the same items
// in the wire format with package variables (c_entry), and a few byte
// strings for the structure-aware writer (derive). Run it from the fuzz
// build: `make_corpus <fuzz/corpus>`; fuzz/run.sh never rewrites the seeds.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "bridge/wire.h"
#include "support/read_output.h"
#include "tokens/lexer.h"

namespace {

const char* const kItems[] = {
    "struct Opt {}",
    "struct Opt { #[argvane(short, long)] verbose: bool, name: String }",
    "/// A demo tool.\n///\n/// It does things.\n#[argvane(name = \"demo\", rename_all = \"kebab\")]\n"
    "struct Opt {\n  /// Print more.\n  #[argvane(short = \"v\", long = \"verbose\", parse(from_occurrences))]\n"
    "  verbosity: u64,\n  #[argvane(long, parse(from_os_str))] path: std::path::PathBuf,\n"
    "  #[argvane(long, default_value = \"1\")] level: u8,\n  files: Vec<String>,\n"
    "  #[argvane(short, long)] maybe: Option<Option<u8>>,\n}",
    "struct Opt { #[argvane(parse(try_from_str = \"parse_hex\"))] n: u32, "
    "#[argvane(raw(validator = \"check\", alias = \"\\\"x\\\"\"))] x: String }",
    "struct Opt { #[argvane(flatten)] common: Common, #[argvane(subcommand)] cmd: Option<Cmd> }",
    "struct Opt<T> where T: FromStr + 'static, T::Err: Display + Debug { x: T }",
    "struct Opt { r#type: String, #[argvane(long)] r#match: bool }",
    "enum Cmd { Build, Clean }",
    "#[argvane(rename_all = \"kebab\")]\nenum Cmd {\n  /// Add files.\n  AddAll { #[argvane(short)] force: bool },\n"
    "  Run(RunArgs),\n  Reset {},\n  Quit = 3,\n}",
    "enum Cmd { Pair(u8, u8) }",
    "enum Empty {}",
    "struct Tuple(u8, String);",
    "struct Unit;",
    "union U { a: u8 }",
    "struct Opt { #[argvane] x: u8 }",
    "struct Opt { #[argvane(long short)] x: u8 }",
    "struct Opt { #[argvane(rename_all = \"lowerCamelCase\")] x: u8 }",
    "struct Opt { #[argvane(parse(bogus))] x: u8, #[argvane(raw(a = \"(\"))] y: u8 }",
    "struct Opt { #[argvane(subcommand)] a: A, #[argvane(subcommand)] b: B }",
    "struct Opt { #[doc = \"quote \\\" backslash \\\\ \\\"# */ \\n \\r \\t \\0 é 变量\"] x: u8 }",
    "/** Block\n * doc */\nstruct Opt { x: Option<Option<Option<u8>>> }",
    "struct Opt { x: &'a [Box<dyn Fn(u8) -> u8 + Send>], y: (u8, [u8; 3]), z: <T as Tr>::A }",
};

const char* const kLexOnly[] = {
    "r#\"raw \" string\"# b'x' b\"bytes\" c\"c\" 'a' '\\u{1F600}' 1.5e3f64 0x1F_u8 1. 1..2",
    "/* nested /* comment */ */ //! inner doc\n/*! block inner */ a",
    "'lifetime 'static ::a::<b>>=c => -> ... ..= <<= >>=",
    "(((([[{{}}]]))))", "\"unterminated", "(]", "/* open", "é変数 _ __ r#_",
};

// A random-length string as FuzzedDataProvider reads it back.
std::string provider_string(const std::string& value) {
  std::string out;
  for (char c : value) {
    out += c;
    if (c == '\\') out += '\\';
  }
  return out + "\\;";
}

void write(const std::string& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::perror(path.c_str());
    return;
  }
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_corpus <corpus dir>\n");
    return 2;
  }
  const std::string root = argv[1];
  std::vector<std::string> items(std::begin(kItems), std::end(kItems));
  // At the limits: a type at the deepest group nesting, a literal holding
  // a NUL character.
  const std::string deepest =
      "struct S { x: " + std::string(255, '[') + "u8" + std::string(255, ']') + " }";
  items.push_back(deepest);
  items.push_back("struct S { #[argvane(raw(x = \"(" + std::string(1, '\0') + "\"))] y: u8 }");
  int n = 0;
  for (const std::string& item : items) {
    const std::string id = std::to_string(n++);
    write(root + "/lexer", "item" + id, item);
    write(root + "/derive", "text" + id, "T" + item);
    const std::string wire_text =
        argvane::bridge::encode_stream(argvane::tokens::lex(item, 1));
    // Name and version always; the others with colons and odd text.
    std::string with_env = provider_string("demo") + provider_string("1.2.0") +
                           provider_string("A \"quoted\" \\ tool */") +
                           provider_string("Ann:Bob:Cy") + wire_text;
    write(root + "/c_entry", "item" + id, with_env + std::string(1, '\x0f'));
    write(root + "/c_entry", "plain" + id, wire_text + std::string(1, '\x10'));
  }
  // The deepest type at the call site, which the output carries inside the
  // Texts record's text.
  std::vector<unsigned char> deep;
  argvane::testing::put_output_trees(deep, argvane::tokens::lex(deepest));
  write(root + "/c_entry", "deep_call_site", std::string(deep.begin(), deep.end()) + '\x10');
  n = 0;
  for (const char* text : kLexOnly) write(root + "/lexer", "text" + std::to_string(n++), text);
  // Byte strings for the structure-aware writer: a simple generator keeps
  // them the same on every run.
  std::uint32_t state = 12345;
  for (int i = 0; i < 16; ++i) {
    std::string bytes = "G";
    for (int j = 0; j < 64 + 32 * i; ++j) {
      state = state * 1103515245u + 12345u;
      bytes += static_cast<char>(state >> 24);
    }
    write(root + "/derive", "bytes" + std::to_string(i), bytes);
  }
  return 0;
}
