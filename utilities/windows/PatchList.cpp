/*
 * Holds the ordered patch list with its Add, Remove, Move up and Move down buttons, plus a facts
 * label that the window places. The Add button only emits AddRequested; entries enter through Add,
 * which refuses duplicates. Removal, moves and row changes keep the buttons' enabled state current
 * through UpdateButtons. A row change also emits ChosenChanged, and ShowFacts then fills the label
 * from PatchFactsText, which reads a patch's facts and, given a ROM path, adds whether the patch
 * fits.
 */
#include "utilities/windows/PatchList.h"

#include "ui/SharedHelpers.h"
#include "utilities/core/PatchInfo.h"
#include "utilities/windows/ToolTask.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zelvane {
namespace {

QPushButton* MakeButton(const char* text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setAccessibleName(QString::fromLatin1(name));
  return button;
}

}  // namespace

PatchList::PatchList(QWidget* parent)
    : QGroupBox(QStringLiteral("Pa&tches, applied in this order"), parent) {
  auto* row = new QHBoxLayout(this);
  auto* buttons = new QVBoxLayout;
  lstPatches = new QListWidget(this);
  lstPatches->setAccessibleName(QStringLiteral("Patches"));
  cmdAdd = MakeButton("A&dd", "Add the patch box's file", this);
  cmdRemove = MakeButton("&Remove", "Remove the chosen patch", this);
  cmdUp = MakeButton("Move &up", "Move the chosen patch up", this);
  cmdDown = MakeButton("Move do&wn", "Move the chosen patch down", this);
  // Laid out by the window under the frame: wrapped text inside a frame's nested layout gets too
  // little height.
  lblFacts = new QLabel;
  lblFacts->setWordWrap(true);
  lblFacts->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblFacts->setAccessibleName(QStringLiteral("What the patch is"));
  row->addWidget(lstPatches, 1);
  for (QPushButton* button : {cmdAdd, cmdRemove, cmdUp, cmdDown}) buttons->addWidget(button);
  // As tall as its buttons, whatever their style makes them.
  lstPatches->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  row->addLayout(buttons);
  connect(cmdAdd, &QPushButton::clicked, this, &PatchList::AddRequested);
  connect(cmdRemove, &QPushButton::clicked, this, [this] {
    // For row -1, takeItem returns null and deleting null does nothing.
    delete lstPatches->takeItem(lstPatches->currentRow());
    UpdateButtons();
  });
  connect(cmdUp, &QPushButton::clicked, this, [this] { Move(-1); });
  connect(cmdDown, &QPushButton::clicked, this, [this] { Move(1); });
  connect(lstPatches, &QListWidget::currentRowChanged, this, [this] {
    UpdateButtons();
    emit ChosenChanged();
  });
  UpdateButtons();
}

bool PatchList::Add(const QString& path) {
  // canonicalFilePath is empty for a file that does not exist, so a missing path matches only by
  // its exact text. An existing file also matches another spelling of it, such as dir/../a.ips
  // against a.ips.
  const QString canonical = QFileInfo(path).canonicalFilePath();
  for (const QString& listed : Paths()) {
    if (listed == path ||
        (!canonical.isEmpty() && QFileInfo(listed).canonicalFilePath() == canonical)) {
      ReportFailure(path + QStringLiteral(" is in the patch list already"));
      return false;
    }
  }
  lstPatches->addItem(path);
  // Selecting the new row changes the current row, so ChosenChanged fires and the facts follow the
  // added patch.
  lstPatches->setCurrentRow(lstPatches->count() - 1);
  UpdateButtons();
  return true;
}

QStringList PatchList::Paths() const {
  QStringList paths;
  for (int i = 0; i < lstPatches->count(); ++i) paths << lstPatches->item(i)->text();
  return paths;
}

void PatchList::Move(int step) {
  const int row = lstPatches->currentRow();
  const int to = row + step;
  // Example: with 3 items at row 2, Move(1) aims at row 3, which is out of range, so nothing
  // moves.
  if (row < 0 || to < 0 || to >= lstPatches->count()) return;
  // The same item object is taken and reinserted. Taking it moves the selection, so the current
  // row is set again.
  lstPatches->insertItem(to, lstPatches->takeItem(row));
  lstPatches->setCurrentRow(to);
}

void PatchList::UpdateButtons() {
  const int row = lstPatches->currentRow();
  cmdRemove->setEnabled(row >= 0);
  cmdUp->setEnabled(row > 0);
  // Down needs a row below the current one: at row 1 of 2 items, 2 < 2 is false.
  cmdDown->setEnabled(row >= 0 && row + 1 < lstPatches->count());
}

void PatchList::ShowFacts(const QString& fallback, const QString& rom) {
  const QListWidgetItem* chosen = lstPatches->currentItem();
  // With nothing chosen, the fallback path is described, so an empty list still shows facts for
  // that file.
  lblFacts->setText(PatchFactsText(chosen != nullptr ? chosen->text() : fallback, rom));
}

QString PatchFactsText(const QString& patch, const QString& rom) {
  // A blank path gives empty text, which clears the label.
  if (patch.trimmed().isEmpty()) return QString();
  PatchFacts facts;
  // A read failure replaces the whole text with its reason.
  if (Status read = ReadPatchFacts(PathForCore(patch), facts); !read.ok())
    return TextFromCore(read.error());
  QStringList parts;
  for (const auto& [label, value] : DescribePatch(facts))
    parts << TextFromCore(label) + QStringLiteral(": ") + TextFromCore(value);
  QString text = parts.join(QStringLiteral("; "));
  PatchFit fit;
  // A failed fit check adds nothing, and the facts stand alone.
  if (!rom.trimmed().isEmpty() && CheckPatchFits(facts, PathForCore(rom), fit).ok())
    text += QStringLiteral("\n") + TextFromCore(fit.text);
  return text;
}

}  // namespace zelvane
