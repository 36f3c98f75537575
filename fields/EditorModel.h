#pragma once
// One editor's fields bound to one file: load, change, save. A save writes the fixed patches and
// every field, but a field whose value is still the one its load gave is written back exactly as
// it was read, so bytes that nobody changed never change.

#include "fields/EditorLayout.h"
#include "fields/FieldStore.h"

#include <functional>
#include <string>

namespace zelvane {

class EditorModel {
 public:
  /// The controls start with `initial` values (what the window shows before the first load).
  EditorModel(std::shared_ptr<const EditorLayout> layout, EditorValues initial);

  [[nodiscard]] const EditorLayout& Layout() const { return *layout_; }
  [[nodiscard]] const EditorValues& Values() const { return values_; }

  /// How `path` is opened for a load or save: the plain file unless set (an SMD image or an
  /// emulator's savestate has a store of its own).
  void SetStoreOpener(FieldStoreOpener opener) { openStore_ = std::move(opener); }

  /// Reads every field of `path` (opened for reading only). A file too short for the editor is
  /// refused and the values stay as they were. A layout that carries on past failures loads every
  /// field it can; one it cannot read keeps its value, is not written back unless changed, and is
  /// named in the failure returned.
  Status Load(const std::string& path);
  /// Writes the patches and every field into `path` in place. Nothing is written to a file that
  /// is read-only or too short. With `writes`, only the fields it accepts are written: a window
  /// showing one of several layouts leaves the others as another window may have saved them.
  /// A layout that carries on past failures writes every field it can and names the others.
  Status Save(const std::string& path, const std::function<bool(std::size_t)>& writes = {});

  /// The control's new value, then the layout's rules; a value equal to the one it holds is no
  /// change at all.
  void Change(std::size_t index, FieldValue value);
  /// Change, telling which fields it left with another value or enabled state, in index order;
  /// `index` is among them also when a rule gave it a value other than `value`.
  std::vector<std::size_t> ChangeAndReport(std::size_t index, FieldValue value);
  /// The value `text` of the control `name`, as `zelvane-cli set` gives it: refused when the
  /// control is unknown, disabled, or cannot take the text.
  Status Set(std::string_view name, std::string_view text);

 private:
  Status CheckSize(std::uint64_t size, const std::string& path) const;
  void Apply(std::size_t index, FieldValue value);
  FieldStoreOpener openStore_ = OpenPlainStore;
  std::shared_ptr<const EditorLayout> layout_;
  EditorValues values_;
  std::vector<Bytes> loadedBytes_;
  std::vector<FieldValue> loadedValues_;
  std::vector<bool> unread_;  // fields the last load could not read
  bool loaded_ = false;
};

}  // namespace zelvane
