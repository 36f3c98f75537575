#pragma once
// An editor described as data: its fields in load order, the fixed bytes every save writes, and
// the rules that tie one control to another. Windows and zelvane-cli both work from it.

#include "fields/FieldCodec.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {

/// The name of element `index` of a control array, as windows and layouts both name it:
/// "txtLevelSelect(3)".
inline std::string ElementName(std::string_view control, int index) {
  return std::string(control) + "(" + std::to_string(index) + ")";
}

struct FieldSpec {
  std::string name;  // the control as the window names it: "txtLevelSelect(3)"
  std::uint64_t offset = 0;
  std::size_t width = 0;
  std::shared_ptr<const FieldCodec> codec;
};

struct FixedPatch {
  std::uint64_t offset = 0;
  Bytes bytes;
};

class EditorValues;

struct EditorLayout {
  std::string window;  // "frmS1"
  std::vector<FieldSpec> fields;
  /// Written before the fields on every save, never read.
  std::vector<FixedPatch> patches;
  /// Runs after field `index` took a new value (from a load or the user); may set other values
  /// and what is enabled.
  std::function<void(EditorValues& values, std::size_t index)> afterChange;
  /// Set: a load or save goes on past a field it cannot read or write, and its failure then names
  /// every such field (by `caption`, else by its name). Unset: the first failure stops it.
  bool carryOnPastFailures = false;
  std::function<std::string(std::size_t index)> caption;

  /// The file length every field and patch needs.
  [[nodiscard]] std::uint64_t RequiredSize() const;
  /// The index of the field named `name`.
  [[nodiscard]] std::optional<std::size_t> Find(std::string_view name) const;
};

/// What the controls hold and whether each is enabled, index for index with the layout's fields.
class EditorValues {
 public:
  explicit EditorValues(std::size_t count) : values_(count), enabled_(count, true) {}
  [[nodiscard]] const FieldValue& Value(std::size_t index) const { return values_.at(index); }
  [[nodiscard]] bool Enabled(std::size_t index) const { return enabled_.at(index); }
  void SetValue(std::size_t index, FieldValue value) { values_.at(index) = std::move(value); }
  void SetEnabled(std::size_t index, bool enabled) { enabled_.at(index) = enabled; }
  [[nodiscard]] std::size_t Count() const { return values_.size(); }

 private:
  std::vector<FieldValue> values_;
  std::vector<bool> enabled_;
};

}  // namespace zelvane
