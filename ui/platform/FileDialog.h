#pragma once
// The standard open/save file dialog as the windows use it: properties set before showing it,
// the chosen file read back afterwards. Showing goes through the dialog host, so tests answer it.

#include <QHash>
#include <QString>
#include <QStringList>

namespace zelvane {

class FileDialog {
 public:
  QString DialogTitle;
  /// Pairs of description and pattern joined by "|": "Binary ROM Files (*.BIN)|*.BIN|...".
  QString Filter;
  /// The filter entry shown (before) and chosen (after), counted from 1. Left as the last
  /// choice, a show with another filter starts on the entry last chosen in that filter (else 1).
  int FilterIndex = 1;
  /// Full path; preset before showing, the chosen file afterwards.
  QString FileName;
  /// The chosen file's name without its folder; set when the user confirms.
  QString FileTitle;
  bool FileMustExist = false;
  bool PathMustExist = false;
  bool ConfirmReplace = false;

  /// Both return false when the user cancels; FileName, FileTitle and FilterIndex then stay.
  bool ShowOpen();
  bool ShowSave();

  /// Records what the user confirmed.
  void Accept(const QString& path, int filterIndex);

 private:
  void PresetFilterIndex();
  QHash<QString, int> chosenEntries_;  // by filter text
  QString acceptedFilter_;
  int acceptedIndex_ = 0;
};

/// The filter in Qt's form, one "Description (patterns)" entry per pair.
QStringList QtNameFilters(const QString& filter);

}  // namespace zelvane
