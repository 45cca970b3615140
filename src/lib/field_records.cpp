/*
 * Turns a list of fields into records of the same length, so the record at index i describes the
 * field at index i.
 */
#include "lib/field_records.h"

namespace argvane::lib {

std::vector<attrs::Attrs> field_records(const std::vector<syntax::Field>& fields,
                                        const attrs::Attrs& parent_attribute) {
  std::vector<attrs::Attrs> records;
  records.reserve(fields.size());
  for (const syntax::Field& field : fields)
    records.push_back(attrs::Attrs::from_field(field, parent_attribute.casing()));
  return records;
}

}  // namespace argvane::lib
