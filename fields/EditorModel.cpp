/*
 * Binds a layout to a file. Load reads each field's bytes through the store opener, decodes them
 * into the values and runs the layout's rules. It then keeps both the raw bytes and the settled
 * values as the loaded state. Change and Set alter values through Apply, which runs afterChange.
 * Save writes the fixed patches, encodes only fields whose value differs from the loaded one,
 * commits, and then makes what it wrote the new loaded state. FailedFields gathers the fields a
 * carry-on layout could not read or write into one failure. Save is refused until a Load has got
 * past opening and the size check.
 */
#include "fields/EditorModel.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

namespace zelvane {
namespace {

// The fields a load or save went on past, named together in one failure.
class FailedFields {
 public:
  explicit FailedFields(const EditorLayout& layout) : layout_(layout) {}
  // Names are joined with ", " in the order they are added, and only the first reason is kept.
  // With fields 2 and 5 failing, the report reads "could not read A, B: " followed by field 2's
  // reason. The layout's caption is used when it has one.
  void Add(std::size_t index, const Status& why) {
    names_ += (names_.empty() ? "" : ", ") +
              (layout_.caption ? layout_.caption(index) : layout_.fields[index].name);
    if (firstWhy_.empty()) firstWhy_ = why.error();
  }
  [[nodiscard]] Status Report(const char* verb) const {
    // When no field was added the result is Ok, so a load or save without failures succeeds.
    if (names_.empty()) return Status::Ok();
    return Status::Fail(std::string("could not ") + verb + " " + names_ + ": " + firstWhy_);
  }

 private:
  const EditorLayout& layout_;
  std::string names_;
  std::string firstWhy_;
};

}  // namespace

// The furthest end of any field or patch: a field at 0x200 of width 16 needs 0x210 bytes. An empty
// layout needs 0.
std::uint64_t EditorLayout::RequiredSize() const {
  std::uint64_t size = 0;
  for (const FieldSpec& field : fields) size = std::max(size, field.offset + field.width);
  for (const FixedPatch& patch : patches) size = std::max(size, patch.offset + patch.bytes.size());
  return size;
}

// A linear search by exact name; with duplicate names the first one wins.
std::optional<std::size_t> EditorLayout::Find(std::string_view name) const {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == name) return i;
  }
  return std::nullopt;
}

EditorModel::EditorModel(std::shared_ptr<const EditorLayout> layout, EditorValues initial)
    : layout_(std::move(layout)), values_(std::move(initial)) {}

Status EditorModel::CheckSize(std::uint64_t size, const std::string& path) const {
  const std::uint64_t needed = layout_->RequiredSize();
  // A file exactly as long as RequiredSize passes.
  if (size >= needed) return Status::Ok();
  return Status::Fail(path + " is too short for this editor: it has " + std::to_string(size) +
                      " bytes, the editor needs " + std::to_string(needed));
}

Status EditorModel::Load(const std::string& path) {
  std::unique_ptr<FieldStore> file;
  // Opened read-only, so a load never writes to the file.
  if (Status opened = openStore_(path, FieldFile::Access::ReadOnly, file); !opened.ok()) {
    return opened;
  }
  // Refused before any read, so the values and the loaded state stay as they were.
  if (Status fits = CheckSize(file->Size(), path); !fits.ok()) return fits;
  const auto& fields = layout_->fields;
  std::vector<Bytes> bytes(fields.size());
  std::vector<bool> unread(fields.size(), false);
  FailedFields failed(*layout_);
  // All reads finish before any value changes, so a read failure that stops the load leaves the
  // controls and the loaded state untouched.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (Status read = file->Read(fields[i].offset, fields[i].width, bytes[i]); !read.ok()) {
      if (!layout_->carryOnPastFailures) return read;
      failed.Add(i, read);
      unread[i] = true;
    }
  }
  // The raw bytes are kept so Save can write unchanged fields back byte for byte and pass them to
  // Encode.
  loadedBytes_ = std::move(bytes);
  unread_ = std::move(unread);
  // A field that could not be read keeps what its control showed.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Apply rather than Change, so each field's rules run even when the decoded value equals what
    // the control already showed.
    if (!unread_[i]) Apply(i, fields[i].codec->Decode(loadedBytes_[i]));
  }
  // A rule may change a control loaded before the one that set it off: what the whole load leaves
  // in each control is that control's loaded value.
  loadedValues_.clear();
  for (std::size_t i = 0; i < fields.size(); ++i) loadedValues_.push_back(values_.Value(i));
  // Set even when some fields failed, so a carry-on layout can still save the fields it read.
  loaded_ = true;
  return failed.Report("read");
}

Status EditorModel::Save(const std::string& path, const std::function<bool(std::size_t)>& writes) {
  // Without a load there are no loaded bytes to write back or to encode over.
  if (!loaded_) return Status::Fail("nothing was loaded from " + path);
  std::unique_ptr<FieldStore> file;
  if (Status opened = openStore_(path, FieldFile::Access::ReadWrite, file); !opened.ok()) {
    return opened;
  }
  // The size check comes before any write, so a short file gets no patch.
  if (Status fits = CheckSize(file->Size(), path); !fits.ok()) return fits;
  // Patches go first, and a failing patch stops the save before any field, even when the layout
  // carries on past failures.
  for (const FixedPatch& patch : layout_->patches) {
    if (Status wrote = file->Write(patch.offset, patch.bytes); !wrote.ok()) return wrote;
  }
  const auto& fields = layout_->fields;
  std::vector<Bytes> written(fields.size());
  // With no `writes`, every field is written. A field that `writes` rejects is skipped and keeps
  // its loaded state.
  const auto skipped = [&writes](std::size_t i) { return writes && !writes(i); };
  FailedFields failed(*layout_);
  std::vector<bool> done(fields.size(), false);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (skipped(i)) continue;
    const FieldValue& value = values_.Value(i);
    // Compared with the settled loaded value, not with the raw bytes.
    const bool unchanged = value == loadedValues_[i];
    // Nothing is known of a field that could not be read until the user gives it a value.
    if (unchanged && unread_[i]) continue;
    // An unchanged field gets its loaded bytes back as they were. A changed one is encoded over
    // them, so a codec that covers only part of a field keeps the rest.
    written[i] = unchanged ? loadedBytes_[i] : fields[i].codec->Encode(value, loadedBytes_[i]);
    if (Status wrote = file->Write(fields[i].offset, written[i]); !wrote.ok()) {
      if (!layout_->carryOnPastFailures) return wrote;
      failed.Add(i, wrote);
      // A failed field stays not done, so its loaded state does not advance and the next save
      // tries it again.
      continue;
    }
    done[i] = true;
  }
  // Commit comes before the loaded state advances. If it fails, nothing counts as saved and the
  // same changes are written again next time.
  if (Status closed = file->Commit(); !closed.ok()) return closed;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!done[i]) continue;
    unread_[i] = false;
    // Only changed fields take the codec's after-save value; for a text box this is the text
    // padded to its width.
    if (values_.Value(i) != loadedValues_[i]) {
      values_.SetValue(i, fields[i].codec->ShownAfterSave(values_.Value(i), written[i]));
    }
    loadedBytes_[i] = std::move(written[i]);
    // The shown value becomes the loaded one, so the next save sees no change and writes these
    // bytes back as they are.
    loadedValues_[i] = values_.Value(i);
  }
  return failed.Report("write");
}

void EditorModel::Change(std::size_t index, FieldValue value) {
  // A control set to what it holds has not changed: no rule runs, and a loaded value stays the
  // loaded one, so its bytes are written back as read.
  if (values_.Value(index) == value) return;
  Apply(index, std::move(value));
}

void EditorModel::Apply(std::size_t index, FieldValue value) {
  values_.SetValue(index, std::move(value));
  // The rule gets every value and may change any control, including the one at `index`.
  if (layout_->afterChange) layout_->afterChange(values_, index);
}

std::vector<std::size_t> EditorModel::ChangeAndReport(std::size_t index, FieldValue value) {
  // A full copy of every value and enabled state, compared after the change.
  const EditorValues before = values_;
  const FieldValue given = value;
  Change(index, std::move(value));
  std::vector<std::size_t> touched;
  for (std::size_t i = 0; i < values_.Count(); ++i) {
    const FieldValue& now = values_.Value(i);
    if (now != before.Value(i) || values_.Enabled(i) != before.Enabled(i) ||
        (i == index && now != given)) {
      touched.push_back(i);
    }
  }
  return touched;
}

Status EditorModel::Set(std::string_view name, std::string_view text) {
  const std::optional<std::size_t> index = layout_->Find(name);
  if (!index) return Status::Fail("no such field in " + layout_->window);
  // A disabled control is refused before its text is parsed.
  if (!values_.Enabled(*index)) return Status::Fail("the control is disabled");
  std::string why;
  std::optional<FieldValue> value = layout_->fields[*index].codec->Parse(text, why);
  if (!value) return Status::Fail(why);
  // Through Change, so text equal to the value already held runs no rule.
  Change(*index, std::move(*value));
  return Status::Ok();
}

}  // namespace zelvane
