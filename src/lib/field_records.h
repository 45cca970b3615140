// The records of a list of named fields, built once and shared by the
// registration and the construction of the same fields.
#pragma once

#include <vector>

#include "attrs/attrs.h"
#include "syntax/ast.h"

namespace argvane::lib {

// One record per field, in declaration order, each built with the casing of
// `parent_attribute`. Throws Stop for the first field whose record fails.
std::vector<attrs::Attrs> field_records(const std::vector<syntax::Field>& fields,
                                        const attrs::Attrs& parent_attribute);

}  // namespace argvane::lib
