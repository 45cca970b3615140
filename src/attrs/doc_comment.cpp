// Doc comments: the `doc` attributes of an element become its `about` or
// `help` call, and with a summary line, a blank line and more text also the
// long form of that call.
#include <string>
#include <utility>
#include <vector>

#include "attrs/attrs.h"
#include "syntax/literal_value.h"
#include "syntax/meta.h"
#include "syntax/parse_error.h"
#include "tokens/literal.h"
#include "unicode/case_convert.h"

namespace argvane::attrs {

namespace {

constexpr std::string_view blank_line = "\n\n";

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.substr(text.size() - suffix.size()) == suffix;
}

// The text of a doc attribute without its comment markers and surrounding
// white space; an empty result is the blank-line marker. Cut in place.
std::string clean_doc_line(std::string line) {
  static const std::string_view prefixes[] = {"//!", "///", "/*!", "/**"};
  std::string_view text = line;
  // Every marker starts (and the closing one ends) with a slash.
  if (!text.empty() && text.front() == '/')
    for (std::string_view prefix : prefixes)
      while (starts_with(text, prefix)) text.remove_prefix(prefix.size());
  while (!text.empty() && text.back() == '/' && ends_with(text, "*/"))
    text.remove_suffix(2);
  text = unicode::trim_white_space(text);
  if (text.empty()) return std::string(blank_line);
  const std::size_t start = static_cast<std::size_t>(text.data() - line.data());
  line.erase(start + text.size());
  line.erase(0, start);
  return line;
}

// The doc lines joined by blanks, then every line of the result trimmed.
// One cleaned line without a line break is already its own result, and is
// moved out.
std::string merge_lines(std::vector<std::string>& doc_comments) {
  if (doc_comments.size() == 1 &&
      doc_comments.front().find('\n') == std::string::npos)
    return std::move(doc_comments.front());
  std::string joined;
  for (std::size_t i = 0; i < doc_comments.size(); ++i) {
    if (i != 0) joined += ' ';
    joined += doc_comments[i];
  }
  std::string merged;
  merged.reserve(joined.size());
  std::string_view rest = joined;
  for (;;) {
    std::size_t end = rest.find('\n');
    merged += unicode::trim_white_space(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    merged += '\n';
    rest.remove_prefix(end + 1);
  }
  return merged;
}

// The string literal of args that are exactly `= "..."`, the shape every
// doc comment has, read without building the meta item; null for any other
// args, which the meta reader then decides on.
const tokens::TokenTree* plain_doc_literal(const syntax::Attribute& attr) {
  if (attr.args.size() != 2 || !attr.args[0].is_punct('=')) return nullptr;
  const tokens::TokenTree& lit = attr.args[1];
  if (!lit.is_literal() || syntax::lit_kind(lit) != syntax::LitKind::Str)
    return nullptr;
  return &lit;
}

}  // namespace

void Attrs::push_doc_comment(const std::vector<syntax::Attribute>& attrs,
                             std::string_view name) {
  std::vector<std::string> doc_comments;
  for (const syntax::Attribute& attr : attrs) {
    if (!syntax::path_is(attr, "doc")) continue;
    if (const tokens::TokenTree* lit = plain_doc_literal(attr)) {
      doc_comments.push_back(
          clean_doc_line(syntax::str_value(*lit).value_or(std::string())));
      continue;
    }
    syntax::Meta meta;
    try {
      meta = syntax::parse_meta(attr);
    } catch (const syntax::ParseError&) {
      continue;
    }
    if (const syntax::Lit* lit = syntax::string_value(meta))
      doc_comments.push_back(clean_doc_line(lit->str_value()));
  }
  if (doc_comments.empty()) return;

  // A split has at least three lines, which merge_lines leaves in place.
  const bool expected_doc_comment_split =
      doc_comments.size() > 2 && doc_comments[1] == blank_line;
  const std::string merged_lines = merge_lines(doc_comments);

  if (expected_doc_comment_split) {
    std::string long_name = "long_";
    long_name += name;
    push_method(std::move(long_name), tokens::string_literal(merged_lines));

    std::string_view short_arg = unicode::trim_white_space(doc_comments.front());
    while (ends_with(short_arg, ".")) short_arg.remove_suffix(1);
    push_method(std::string(name), tokens::string_literal(short_arg));
  } else {
    push_method(std::string(name), tokens::string_literal(merged_lines));
  }
}

}  // namespace argvane::attrs
