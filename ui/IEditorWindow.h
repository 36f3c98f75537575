#pragma once
// What the opener needs of an editor window: its widget, its file and the first load. The editors
// implement it; the shell knows no editor by name.

#include <QString>

class QWidget;

namespace zelvane {

class IEditorWindow {
 public:
  virtual ~IEditorWindow() = default;
  [[nodiscard]] virtual QWidget* Widget() = 0;
  /// The file the window edits, set once before the first load.
  virtual void SetFilePath(const QString& path) = 0;
  [[nodiscard]] virtual QString FilePath() const = 0;
  /// Loads every control from the file.
  virtual void ProcessRom() = 0;
  /// Writes every field into the file.
  virtual void SaveFile() = 0;
  /// The savestate layout, for the savestate editors; ROM editors ignore it.
  virtual void KGenOn() {}
  virtual void KGenOff() {}
  /// A state of another emulator, found in the file by its first bytes.
  virtual void OtherEmulatorOn() {}
};

}  // namespace zelvane
