#pragma once
// The patcher's ordered list of patches: added from the patch box or by dropping files, removed,
// moved up and down, with the facts of the chosen patch (and whether it fits the ROM) below.

#include <QGroupBox>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace zelvane {

class PatchList : public QGroupBox {
  Q_OBJECT

 public:
  explicit PatchList(QWidget* parent = nullptr);

  /// Adds `path` at the end; false, with the reason in the status bar, when it is there already.
  bool Add(const QString& path);
  [[nodiscard]] QStringList Paths() const;
  /// Shows the facts of the chosen patch, or of `fallback` when the list is empty, against `rom`.
  void ShowFacts(const QString& fallback, const QString& rom);

  QListWidget* lstPatches = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdRemove = nullptr;
  QPushButton* cmdUp = nullptr;
  QPushButton* cmdDown = nullptr;
  QLabel* lblFacts = nullptr;  // placed by the window, under the frame

 signals:
  void AddRequested();
  void ChosenChanged();

 private:
  void Move(int step);
  void UpdateButtons();
};

/// The facts of the patch at `patch` on one line each, and with `rom` whether it fits.
QString PatchFactsText(const QString& patch, const QString& rom);

}  // namespace zelvane
