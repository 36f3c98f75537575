/*
 * Turns an editor's fields into a JSON array and reads field assignments back from one.
 * FieldsAsJson writes one object per field in layout order, with the value shown as text.
 * ReadFieldAssignments parses without throwing and then checks each element through ReadOne, which
 * shares one set of names already seen, so a name given twice is refused. The caller's vector is
 * replaced only when every element passes.
 */
#include "cli/FieldJson.h"

#include "common/Latin1.h"

#include <nlohmann/json.hpp>

#include <set>

namespace zelvane::cli {
namespace {

using nlohmann::json;

// Numbers elements from 1 for the reader; index 0 gives "element 1 of the JSON array".
std::string Element(std::size_t index) {
  return "element " + std::to_string(index + 1) + " of the JSON array";
}

Status ReadOne(const json& item, std::size_t index, const EditorLayout& layout,
               std::set<std::string>& seen, std::pair<std::string, std::string>& out) {
  if (!item.is_object()) return Status::Fail(Element(index) + " is not an object");
  const auto name = item.find("name");
  if (name == item.end() || !name->is_string()) {
    return Status::Fail(Element(index) + " has no \"name\" text");
  }
  const std::string& text = name->get_ref<const std::string&>();
  if (!layout.Find(text)) {
    return Status::Fail(Element(index) + " names " + text + ", which is no field of " +
                        layout.window);
  }
  // insert reports false for a name already in the set.
  if (!seen.insert(text).second) return Status::Fail(Element(index) + " names " + text + " again");
  const auto value = item.find("value");
  if (value == item.end() || !value->is_string()) {
    return Status::Fail(Element(index) + " (" + text +
                        ") has no \"value\" text; numbers are given as texts too, as fields "
                        "--json prints them");
  }
  // Only text values are accepted, so a value reaches the field's codec exactly as written.
  out = {text, value->get<std::string>()};
  return Status::Ok();
}

}  // namespace

std::string FieldsAsJson(const EditorModel& model) {
  json fields = json::array();
  const auto& specs = model.Layout().fields;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const FieldSpec& field = specs[i];
    fields.push_back({{"name", field.name},
                      {"label", field.label},
                      {"value", Latin1ToUtf8(field.codec->Show(model.Values().Value(i)))},
                      {"offset", field.offset},
                      {"size", field.width}});
  }
  // Indented by two spaces for reading by eye.
  return fields.dump(2);
}

Status ReadFieldAssignments(const std::string& text, const EditorLayout& layout,
                            std::vector<std::pair<std::string, std::string>>& assignments) {
  // With exceptions off, bad input yields a discarded value instead of throwing.
  const json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return Status::Fail("the input is not valid JSON");
  if (!parsed.is_array()) return Status::Fail("the JSON is not an array of fields");
  std::set<std::string> seen;
  // Filled in a local vector; on the first failing element it is dropped, and `assignments` keeps
  // what it held.
  std::vector<std::pair<std::string, std::string>> read(parsed.size());
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    if (Status one = ReadOne(parsed[i], i, layout, seen, read[i]); !one.ok()) return one;
  }
  assignments = std::move(read);
  return Status::Ok();
}

}  // namespace zelvane::cli
