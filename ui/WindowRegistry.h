#pragma once
// What the other subsystems hook into the main window: the editor made for each ROM type code and
// savestate kind, the tool window behind each toolbar key, and what a file named on the command
// line opens. The shell knows none of those windows itself; each subsystem registers its own.

#include <QByteArray>
#include <QString>

#include <functional>

namespace zelvane {

class IEditorWindow;
class IMainWindow;

/// Makes a new editor window (not yet shown) in `main`; the opener shows, captions and loads it.
using EditorFactory = std::function<IEditorWindow*(IMainWindow& main)>;

struct EditorEntry {
  EditorFactory create;
  QString captionPrefix;  // "Sonic 1 ROM Hacking - "
  /// Runs after the caption is set and before the file is given: the combined image's extras.
  std::function<void(IEditorWindow&)> prepare;
};

/// The factory of an editor window that needs nothing of the main window.
template <typename Window>
IEditorWindow* NewEditorWindow(IMainWindow& /*main*/) {
  return new Window;
}

/// The editor for ROM type `code` ("S1", "S3K"...), replacing any earlier one.
void RegisterRomEditor(const QString& code, EditorEntry entry);
/// The editor for savestates whose game marker is `marker` (four bytes).
void RegisterSavestateEditor(const QByteArray& marker, EditorEntry entry);

/// The registered editor, or null.
const EditorEntry* RomEditorFor(const QString& code);
const EditorEntry* SavestateEditorFor(const QByteArray& marker);

/// What a main toolbar key other than "Rom", "Savestate" and "Window" does.
using ToolCommand = std::function<void(IMainWindow&)>;
void RegisterToolCommand(const QString& key, ToolCommand command);
const ToolCommand* ToolCommandFor(const QString& key);

/// What a command-line file of `kind` ("SMD", "IPS"...) opens, given the file's path.
using FileCommand = std::function<void(IMainWindow&, const QString& path)>;
void RegisterFileCommand(const QString& kind, FileCommand command);
const FileCommand* FileCommandFor(const QString& kind);

/// Forgets every registration (tests start from a known table).
void ClearWindowRegistry();

}  // namespace zelvane
