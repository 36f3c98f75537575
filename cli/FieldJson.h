#pragma once
// Fields as JSON for scripts: what `fields --json` prints and what `set --from` reads.

#include "common/Status.h"
#include "fields/EditorModel.h"

#include <string>
#include <utility>
#include <vector>

namespace zelvane::cli {

/// One array, in load order, of {name, label, value, offset, size}; each value is the text the
/// plain listing prints.
std::string FieldsAsJson(const EditorModel& model);

/// The name and value (UTF-8) of each element of the array `text`, checked against `layout`:
/// an array of objects, each with a known "name" given once and a "value" text.
Status ReadFieldAssignments(const std::string& text, const EditorLayout& layout,
                            std::vector<std::pair<std::string, std::string>>& assignments);

}  // namespace zelvane::cli
