#pragma once
// Helpers every window shares: a file dialog that starts in the folder of the last pick, and the
// main window's status text and progress bar as the one place long operations report to.

#include <QString>

namespace zelvane {

class FileDialog;

/// Presets the dialog's file name to the remembered folder (the program's folder at first) and
/// the dialog's last file title, or "Select File".
void PrepareFileDialog(FileDialog& dialog);

/// Remembers the folder of the file just confirmed in `dialog`.
void RememberFileFolder(const FileDialog& dialog);

/// The remembered folder as stored, or the program's folder; always ends in a separator.
QString RememberedFolder();

/// Puts `text` into the main status bar's first panel, then lets pending window events run.
void SetStatusText(const QString& text);

/// The main progress bar's minimum, then its maximum.
void SetProgressRange(double min, double max);
void SetProgressValue(double value);

/// "Error: " and `why` in the status bar, with the system beep.
void ReportFailure(const QString& why);

/// A name a QString could not hold cannot be opened through one: when `path` is such a name, the
/// user is told which it was (status bar and message box) and this returns true.
bool RefuseInvalidName(const QString& path);

}  // namespace zelvane
