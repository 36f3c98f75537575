#include "ui/platform/FileDialog.h"

#include "ui/platform/DialogHost.h"

namespace zelvane {

// One dialog serves lists of different meaning: the ROM list's second entry is no KGen choice.
void FileDialog::PresetFilterIndex() {
  if (acceptedIndex_ == 0 || FilterIndex != acceptedIndex_ || Filter == acceptedFilter_) return;
  FilterIndex = chosenEntries_.value(Filter, 1);
}

bool FileDialog::ShowOpen() {
  PresetFilterIndex();
  return CurrentDialogHost().RunFileDialog(*this, FileDialogMode::Open);
}

bool FileDialog::ShowSave() {
  PresetFilterIndex();
  return CurrentDialogHost().RunFileDialog(*this, FileDialogMode::Save);
}

void FileDialog::Accept(const QString& path, int filterIndex) {
  FileName = path;
  const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
  FileTitle = cut < 0 ? path : path.mid(cut + 1);
  FilterIndex = filterIndex;
  chosenEntries_.insert(Filter, filterIndex);
  acceptedFilter_ = Filter;
  acceptedIndex_ = filterIndex;
}

QStringList QtNameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList result;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    // Qt reads the patterns from the trailing parentheses, so they must be the real ones.
    QString pattern = parts[i + 1];
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString tail = QStringLiteral(" (%1)").arg(pattern);
    // Qt's own dialog matches patterns without regard to case.
    result << (description.endsWith(tail, Qt::CaseInsensitive) ? description : description + tail);
  }
  return result;
}

}  // namespace zelvane
