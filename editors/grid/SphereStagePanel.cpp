/*
 * A side panel for one sphere grid: a read-only box of counts, a picture-scale list, five buttons,
 * and Copy and Paste keys that work anywhere inside `scope`. SetGrid ties the counts to the grid's
 * CodesChanged signal, so every edit refreshes them. Export and Copy run only through HasLayout,
 * which needs all 1024 codes. Import and Paste turn their cells into one history step through
 * TakeLayout and SphereTools::Replace, then report any codes the grid cannot draw. StageFromMime
 * reads the clipboard in the panel's own format first and falls back to text.
 */
#include "editors/grid/SphereStagePanel.h"

#include "editors/core/StageFiles.h"
#include "editors/core/StagePicture.h"
#include "editors/grid/SphereGrid.h"
#include "editors/grid/SphereTools.h"
#include "fields/SphereGridCodec.h"
#include "ui/SharedHelpers.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace zelvane {
namespace {

// Each entry becomes a list item whose data is the scale and whose caption gives the picture
// width, 384 times the scale; for example, 2 gives "2× (768 pixels)".
constexpr int kScales[] = {1, 2, 4};

// The save or open dialog, starting in the remembered folder; an empty text when cancelled.
QString AskForFile(const QString& title, const QString& filter, const QString& name, bool save) {
  FileDialog dialog;
  dialog.DialogTitle = title;
  dialog.Filter = filter;
  dialog.FileTitle = name;
  PrepareFileDialog(dialog);
  // Opening needs an existing file, and saving asks before it replaces one; the folder must exist
  // in both cases.
  dialog.FileMustExist = !save;
  dialog.PathMustExist = true;
  dialog.ConfirmReplace = save;
  if (!(save ? dialog.ShowSave() : dialog.ShowOpen())) return {};
  // Only a chosen file updates the remembered folder; a cancel returns the empty text before this
  // point.
  RememberFileFolder(dialog);
  return dialog.FileName;
}

// Description and pattern pairs separated by "|"; export and import both use this filter.
const QString kLayoutFilter = QStringLiteral("Layout Files (*.bin)|*.bin|All Files (*.*)|*.*");

}  // namespace

SphereStagePanel::SphereStagePanel(SphereTools& tools, QWidget* scope, QWidget* parent)
    : QWidget(parent), tools_(tools) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(QStringLiteral("Counts:"));
  txtCounts = new QPlainTextEdit;
  txtCounts->setObjectName(QStringLiteral("txtCounts"));
  txtCounts->setReadOnly(true);
  txtCounts->setTabChangesFocus(true);
  txtCounts->setFrameShape(QFrame::NoFrame);
  // With both scroll bars off, the fixed height below must hold every line of ShowCounts.
  txtCounts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtCounts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtCounts->setAccessibleName(QStringLiteral("Counts"));
  // Six line spacings for the six count lines, plus 12 pixels of room for the frame and margins.
  txtCounts->setFixedHeight(6 * txtCounts->fontMetrics().lineSpacing() + 12);
  title->setBuddy(txtCounts);
  column->addWidget(title);
  column->addWidget(txtCounts);

  auto* scaleLabel = new QLabel(QStringLiteral("Picture &scale:"));
  cboPictureScale = new QComboBox;
  cboPictureScale->setObjectName(QStringLiteral("cboPictureScale"));
  for (const int scale : kScales) {
    cboPictureScale->addItem(QString::fromUtf8("%1\u00D7 (%2 pixels)").arg(scale).arg(384 * scale),
                             scale);
  }
  scaleLabel->setBuddy(cboPictureScale);
  column->addWidget(scaleLabel);
  column->addWidget(cboPictureScale);
  // AddButton creates each button as a child of the panel and connects its click to the matching
  // member; the layout order below decides where it appears.
  cmdExportPicture =
      AddButton("cmdExportPicture", "Export &picture...", &SphereStagePanel::ExportPicture);
  cmdExportLayout =
      AddButton("cmdExportLayout", "E&xport layout...", &SphereStagePanel::ExportLayout);
  cmdImportLayout =
      AddButton("cmdImportLayout", "&Import layout...", &SphereStagePanel::ImportLayout);
  cmdCopyStage = AddButton("cmdCopyStage", "&Copy stage", &SphereStagePanel::CopyStage);
  cmdPasteStage = AddButton("cmdPasteStage", "P&aste stage", &SphereStagePanel::PasteStage);
  column->addWidget(cmdExportPicture);
  column->addSpacing(6);
  column->addWidget(cmdExportLayout);
  column->addWidget(cmdImportLayout);
  column->addSpacing(6);
  column->addWidget(cmdCopyStage);
  column->addWidget(cmdPasteStage);
  column->addStretch(1);
  // The shortcuts belong to `scope`, not to the panel, so Ctrl+C and Ctrl+V also work while the
  // focus is on the grid itself.
  AddClipboardKeys(scope);
  // No grid is set yet, so this counts an empty code list and the box shows its lines from the
  // start.
  ShowCounts();
}

QPushButton* SphereStagePanel::AddButton(const char* name, const char* caption,
                                         void (SphereStagePanel::*run)()) {
  auto* button = new QPushButton(QString::fromUtf8(caption), this);
  button->setObjectName(QLatin1String(name));
  connect(button, &QPushButton::clicked, this, run);
  return button;
}

void SphereStagePanel::AddClipboardKeys(QWidget* scope) {
  const auto add = [&](QKeySequence::StandardKey keys, void (SphereStagePanel::*run)()) {
    // A platform can bind several sequences to one standard key, so each gets its own shortcut.
    for (const QKeySequence& key : QKeySequence::keyBindings(keys)) {
      auto* shortcut = new QShortcut(key, scope);
      // Limits the shortcut to the time the focus is on `scope` or one of its children.
      shortcut->setContext(Qt::WidgetWithChildrenShortcut);
      connect(shortcut, &QShortcut::activated, this, run);
    }
  };
  add(QKeySequence::Copy, &SphereStagePanel::CopyStage);
  add(QKeySequence::Paste, &SphereStagePanel::PasteStage);
}

void SphereStagePanel::SetGrid(SphereGrid* grid) {
  // Drops the old grid's connection first; otherwise a replaced grid's edits would still rewrite
  // these counts. Disconnecting a connection that was never made does nothing.
  disconnect(watch_);
  grid_ = grid;
  // A null grid stays unwatched. `grid_` is a QPointer, so a destroyed grid later reads as null.
  if (grid_)
    watch_ = connect(grid_, &SphereGrid::CodesChanged, this, &SphereStagePanel::ShowCounts);
  ShowCounts();
}

void SphereStagePanel::ShowCounts() {
  // Without a grid, an empty list is counted rather than reading through null.
  const SphereCounts counts = CountSpheres(grid_ ? grid_->Codes() : Bytes());
  txtCounts->setPlainText(QStringLiteral("Blue spheres: %1\nRed spheres: %2\nBumpers: %3\n"
                                         "Rings: %4\nYellow spheres: %5\nUndrawn codes: %6")
                              .arg(counts.blue)
                              .arg(counts.red)
                              .arg(counts.bumpers)
                              .arg(counts.rings)
                              .arg(counts.yellow)
                              .arg(counts.undrawn));
}

bool SphereStagePanel::HasLayout() const {
  // A grid that was never loaded holds fewer than kSphereGridCells codes and fails here with a
  // message, so callers only need to return.
  if (grid_ && grid_->Codes().size() == kSphereGridCells) return true;
  ReportFailure(QStringLiteral("No special stage is loaded yet."));
  return false;
}

void SphereStagePanel::ExportPicture() {
  if (!HasLayout()) return;
  const QString path =
      AskForFile(QStringLiteral("Export Picture"), QStringLiteral("PNG Pictures (*.png)|*.png"),
                 stageName + QStringLiteral(".png"), true);
  if (path.isEmpty()) return;
  std::optional<StageArrow> arrow;
  // The arrow goes into the picture only when the grid shows it, at its cell and facing.
  if (grid_->ArrowShown()) arrow = StageArrow{grid_->ArrowCell(), grid_->ArrowFacing()};
  // The item data set in the constructor: 1, 2 or 4.
  const int scale = cboPictureScale->currentData().toInt();
  const Status wrote = WriteStagePng(NativePath(path), DrawStage(grid_->Codes(), scale, arrow));
  if (!wrote.ok()) return ReportFailure(FromNative(wrote.error()));
  SetStatusText(QStringLiteral("The picture of %1 is in %2.").arg(stageName, path));
}

void SphereStagePanel::ExportLayout() {
  if (!HasLayout()) return;
  std::optional<Bytes> trailer;
  // The tail is read before the dialog opens, so a failed read stops the export before the user
  // picks a file. Without `readTrailer`, `trailer` stays empty and the file gets no tail.
  if (readTrailer) {
    Bytes tail;
    if (const Status read = readTrailer(tail); !read.ok())
      return ReportFailure(FromNative(read.error()));
    trailer = tail;
  }
  const QString path = AskForFile(QStringLiteral("Export Layout"), kLayoutFilter,
                                  stageName + QStringLiteral(".bin"), true);
  if (path.isEmpty()) return;
  const Status wrote = WriteStageFile(NativePath(path), grid_->Codes(), trailer);
  if (!wrote.ok()) return ReportFailure(FromNative(wrote.error()));
  SetStatusText(QStringLiteral("The layout of %1 is in %2.").arg(stageName, path));
}

void SphereStagePanel::ImportLayout() {
  // Only a grid is needed, not a loaded layout: ReplaceCommand gives an unloaded grid empty cells
  // to undo back to.
  if (!grid_) return;
  const QString path = AskForFile(QStringLiteral("Import Layout"), kLayoutFilter, QString(), false);
  if (path.isEmpty()) return;
  StageFile layout;
  if (const Status read = ReadStageFile(NativePath(path), layout); !read.ok()) {
    return ReportFailure(FromNative(read.error()));
  }
  QString done =
      QStringLiteral("Imported %1 into %2; Save writes its 1024 cells.").arg(path, stageName);
  // There are three cases. With a file tail and nothing to compare it with, the note says the tail
  // is not written. With both tails, a note appears only when they differ and the stage's own tail
  // could be read. With no tail in the file, no note is added.
  if (layout.trailer && !readTrailer) {
    done += QStringLiteral(" Its last eight bytes are not written into a savestate.");
  } else if (layout.trailer) {
    Bytes own;
    if (readTrailer(own).ok() && own != *layout.trailer) {
      done += QStringLiteral(
                  " Its last eight bytes (%1) differ from the ROM's (%2) and are not "
                  "written.")
                  .arg(QString::fromStdString(SpacedHex(*layout.trailer)),
                       QString::fromStdString(SpacedHex(own)));
    }
  }
  // If Replace refuses the cells because there are not 1024 of them, TakeLayout returns without
  // any status text.
  TakeLayout(layout.cells, QStringLiteral("Import layout"), done);
}

void SphereStagePanel::CopyStage() {
  if (!HasLayout()) return;
  // setMimeData below gives the clipboard ownership of this object, so it is not deleted here.
  auto* mime = new QMimeData;
  const Bytes& cells = grid_->Codes();
  // The raw 1024 codes in the panel's own format, which a paste takes first.
  mime->setData(QLatin1String(kMimeType), QByteArray(reinterpret_cast<const char*>(cells.data()),
                                                     static_cast<qsizetype>(cells.size())));
  // The same stage also goes on as rows of text, for pastes into other programs and for pastes
  // back that lack the own format.
  mime->setText(QString::fromLatin1(SphereGridRows(cells)));
  QApplication::clipboard()->setMimeData(mime);
  SetStatusText(QStringLiteral("%1 is on the clipboard.").arg(stageName));
}

std::optional<Bytes> SphereStagePanel::StageFromMime(const QMimeData* mime, QString& why) {
  // When the own format is present its size decides the result; a wrong size fails here and does
  // not fall back to the text. For example, 1000 bytes gives "its stage has 1000 cells, not 1024".
  if (mime != nullptr && mime->hasFormat(QLatin1String(kMimeType))) {
    const QByteArray data = mime->data(QLatin1String(kMimeType));
    if (data.size() == static_cast<qsizetype>(kSphereGridCells))
      return Bytes(data.begin(), data.end());
    why = QStringLiteral("its stage has %1 cells, not 1024").arg(data.size());
    return std::nullopt;
  }
  // The clipboard can hand over null mime data, which is treated like a clipboard with no text.
  if (mime == nullptr || !mime->hasText()) {
    why = QStringLiteral("it holds no text");
    return std::nullopt;
  }
  std::string reason;
  // The parser fills `reason` when it fails, and that text becomes the user's explanation.
  if (auto cells = ParseSphereGridText(mime->text().toStdString(), reason)) return cells;
  why = QString::fromStdString(reason);
  return std::nullopt;
}

void SphereStagePanel::PasteStage() {
  if (!grid_) return;
  QString why;
  const std::optional<Bytes> cells = StageFromMime(QApplication::clipboard()->mimeData(), why);
  if (!cells) {
    // `why` completes the sentence, for example "…layout: it holds no text".
    return ReportFailure(QStringLiteral("The clipboard holds no special stage layout: ") + why);
  }
  TakeLayout(*cells, QStringLiteral("Paste stage"),
             QStringLiteral("Pasted a stage into %1.").arg(stageName));
}

// Codes the grid does not draw are kept, as a ROM's are; the user learns how many came.
void SphereStagePanel::TakeLayout(const Bytes& cells, const QString& step, const QString& done) {
  // Callers have already checked `grid_`. A false result means no step was pushed, so there is
  // nothing to report.
  if (!tools_.Replace(*grid_, cells, step)) return;
  QString text = done;
  // The singular and the plural get their own sentences; zero undrawn codes adds nothing.
  if (const int undrawn = CountSpheres(cells).undrawn; undrawn == 1) {
    text += QStringLiteral(
        " 1 cell holds a code the grid does not draw; it is kept and shown "
        "blank.");
  } else if (undrawn > 1) {
    text += QStringLiteral(
                " %1 cells hold codes the grid does not draw; they are kept and shown "
                "blank.")
                .arg(undrawn);
  }
  SetStatusText(text);
}

}  // namespace zelvane
