// The record of what the attributes and doc comments of one container, enum
// variant or named field say, and its companion types.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "attrs/casing.h"
#include "expansion.h"
#include "syntax/ast.h"
#include "tokens/token.h"

namespace argvane::syntax {
struct Meta;
}  // namespace argvane::syntax

namespace argvane::attrs {

using tokens::TokenStream;

// The shape of a field's type.
enum class Ty { Bool, Vec, Option, OptionOption, Other };

// What a record describes.
struct Kind {
  enum Tag { Arg, Subcommand, FlattenStruct };
  Tag tag = Arg;
  Ty ty = Ty::Other;  // Arg and Subcommand only

  static Kind arg(Ty ty) { return {Arg, ty}; }
  static Kind subcommand(Ty ty) { return {Subcommand, ty}; }
  static Kind flatten_struct() { return {FlattenStruct, Ty::Other}; }
};

// How a matched value is converted.
class Parser {
 public:
  enum Value { FromStr, TryFromStr, FromOsStr, TryFromOsStr, FromOccurrences };

  constexpr Parser(Value v) : value_(v) {}  // NOLINT: implicit by design
  constexpr operator Value() const { return value_; }

  // Maps a parser-kind word of a `parse(...)` item: a kind, or the error
  // text of an unknown word.
  static FromStrResult<Value> from_str(std::string_view s);

 private:
  Value value_;
};

// One builder call to emit as `.name(args)`.
struct Method {
  std::string name;
  TokenStream args;
};

// The conversion of a matched value and the tokens of its function.
struct ValueParser {
  Parser kind;
  TokenStream function;
};

class Attrs {
 public:
  Attrs(std::string name, CasingStyle casing);

  // Finished records, the only way code generation gets one.
  static Attrs from_struct(const std::vector<syntax::Attribute>& attrs,
                           std::string name, CasingStyle argument_casing,
                           const Environment& env);
  static Attrs from_field(const syntax::Field& field, CasingStyle struct_casing);
  static Ty ty_from_field(const syntax::Type& ty);

  // Filling a record.
  void push_attrs(const std::vector<syntax::Attribute>& attrs);
  void push_str_method(std::string_view name, std::string_view arg);
  void push_raw_method(std::string_view name, const tokens::TokenTree& args);
  void push_doc_comment(const std::vector<syntax::Attribute>& attrs,
                        std::string_view name);
  void set_kind(Kind kind);

  // Reading a record.
  bool has_method(std::string_view method) const;
  TokenStream methods() const;
  const std::string& cased_name() const { return cased_name_; }
  const ValueParser& parser() const { return parser_; }
  Kind kind() const { return kind_; }
  CasingStyle casing() const { return casing_; }

 private:
  // The items of one `#[argvane(...)]`, each by its own rule.
  void push_item(const syntax::Meta& item);
  void push_parse(const syntax::Meta& item);
  void push_raw(const syntax::Meta& item);
  // A call with one argument, `.name(arg)`.
  void push_method(std::string name, tokens::TokenTree arg);

  std::string name_;
  std::string cased_name_;
  CasingStyle casing_;
  std::vector<Method> methods_;
  ValueParser parser_;
  bool has_custom_parser_ = false;
  Kind kind_;
};

// The single type argument in angle brackets of a type path's last segment,
// when there is exactly one; null otherwise.
const syntax::Type* sub_type(const syntax::Type& t);

bool operator==(Kind a, Kind b);

}  // namespace argvane::attrs
