/*
 * Keeps one process-wide table of registrations, built on first use by TheRegistry, with one hash
 * for each kind of entry. Registering under a key that is already present replaces the entry.
 * Lookups return a pointer into the table, or null when the key is missing.
 */
#include "ui/WindowRegistry.h"

#include <QHash>

namespace zelvane {
namespace {

struct Registry {
  QHash<QString, EditorEntry> romEditors;
  QHash<QByteArray, EditorEntry> savestateEditors;
  QHash<QString, ToolCommand> tools;
  QHash<QString, FileCommand> files;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

template <typename Map, typename Key>
const typename Map::mapped_type* Find(const Map& map, const Key& key) {
  const auto found = map.constFind(key);
  // The pointer refers to the value inside the hash, so it should not be held across a later
  // registration or ClearWindowRegistry.
  return found == map.constEnd() ? nullptr : &found.value();
}

}  // namespace

void RegisterRomEditor(const QString& code, EditorEntry entry) {
  TheRegistry().romEditors.insert(code, std::move(entry));
}

void RegisterSavestateEditor(const QByteArray& marker, EditorEntry entry) {
  TheRegistry().savestateEditors.insert(marker, std::move(entry));
}

const EditorEntry* RomEditorFor(const QString& code) {
  return Find(TheRegistry().romEditors, code);
}

const EditorEntry* SavestateEditorFor(const QByteArray& marker) {
  return Find(TheRegistry().savestateEditors, marker);
}

void RegisterToolCommand(const QString& key, ToolCommand command) {
  TheRegistry().tools.insert(key, std::move(command));
}

const ToolCommand* ToolCommandFor(const QString& key) {
  return Find(TheRegistry().tools, key);
}

void RegisterFileCommand(const QString& kind, FileCommand command) {
  TheRegistry().files.insert(kind, std::move(command));
}

const FileCommand* FileCommandFor(const QString& kind) {
  return Find(TheRegistry().files, kind);
}

void ClearWindowRegistry() {
  // Assigning a fresh Registry drops every entry and the functions they hold.
  TheRegistry() = Registry{};
}

}  // namespace zelvane
