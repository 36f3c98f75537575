#pragma once
// What goes with a sphere grid beside it: the live counts of what the stage holds, a picture of
// the stage, layout files in and out, and the whole stage through the clipboard. Imports and
// pastes are edits on the tools' history, one undo step each, saved by Save like any edit.

#include "common/Status.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QMimeData;
class QPlainTextEdit;
class QPushButton;

namespace zelvane {

class SphereGrid;
class SphereTools;

class SphereStagePanel : public QWidget {
  Q_OBJECT

 public:
  /// The clipboard format of a whole stage: its 1024 codes.
  static constexpr const char* kMimeType = "application/x-zelvane-sphere-layout";

  /// The copy and paste keys work while the focus is inside `scope`.
  SphereStagePanel(SphereTools& tools, QWidget* scope, QWidget* parent = nullptr);

  /// The grid shown, whose stage the panel counts and exports.
  void SetGrid(SphereGrid* grid);
  [[nodiscard]] SphereGrid* Grid() const { return grid_; }

  /// The eight bytes the file keeps after the shown layout, for a layout file's tail; unset for
  /// a layout with nothing of its own after it (a savestate's).
  std::function<Status(Bytes&)> readTrailer;
  /// The stage's name, the first part of the file names offered.
  QString stageName = QStringLiteral("Special stage");

  void ExportPicture();
  void ExportLayout();
  void ImportLayout();
  void CopyStage();
  void PasteStage();
  /// The stage a clipboard holds: our own format first, else the text of 32 rows.
  static std::optional<Bytes> StageFromMime(const QMimeData* mime, QString& why);

  QPlainTextEdit* txtCounts = nullptr;
  QComboBox* cboPictureScale = nullptr;
  QPushButton* cmdExportPicture = nullptr;
  QPushButton* cmdExportLayout = nullptr;
  QPushButton* cmdImportLayout = nullptr;
  QPushButton* cmdCopyStage = nullptr;
  QPushButton* cmdPasteStage = nullptr;

 private:
  QPushButton* AddButton(const char* name, const char* caption, void (SphereStagePanel::*run)());
  void AddClipboardKeys(QWidget* scope);
  void ShowCounts();
  [[nodiscard]] bool HasLayout() const;
  void TakeLayout(const Bytes& cells, const QString& step, const QString& done);

  SphereTools& tools_;
  QPointer<SphereGrid> grid_;
  QMetaObject::Connection watch_;
};

}  // namespace zelvane
