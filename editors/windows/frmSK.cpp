/*
 * Builds this editor's window as three tabs. The cleaner tab shows whether the loaded image is
 * clean and offers a clean-up. The level-select tab holds fixed-font text boxes, and the
 * one-player music tab holds one drop-down per act; both are bound to the model. Loading fills the
 * fields and then reads the clean state, which is kept in loadedClean_ so that a failed clean can
 * show it again. After PrepareCombined, the Three key opens a third game editor on the same file
 * through the main window and switches it to the combined base with EnableSK. Every other toolbar
 * key goes to EditorWindow.
 */
#include "editors/windows/frmSK.h"

#include "editors/core/KnucklesLayout.h"
#include "editors/windows/frmS3.h"
#include "editors/windows/frmSKTexts.h"
#include "fields/RomStore.h"
#include "ui/IMainWindow.h"
#include "ui/ScrollPanel.h"
#include "ui/SharedHelpers.h"
#include "ui/WindowRegistry.h"
#include "ui/platform/DialogHost.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/SharedWidthList.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tolvar/Component.h>

#include <algorithm>
#include <exception>

namespace zelvane {
namespace {

using namespace frmSKTexts;

// The height of each row when either scroll panel's content is sized.
constexpr int kRowHeight = 26;

}  // namespace

frmSK::frmSK(IMainWindow* main, QWidget* parent)
    : EditorWindow(KnucklesLayout(), KnucklesInitialValues(),
                   QStringLiteral(":/editors/toolbar/frmSK.tlbToolbar.tolvar"), parent),
      main_(main) {
  UseStoreOpener(OpenRomStore);
  setCursor(Qt::WaitCursor);  // filling the 24 lists of 256 items
  BuildCleaner(AddFrame(QStringLiteral("fraSonicK"), QLatin1String(kCleanerTab),
                        QLatin1String(kCleanerTabTip)));
  BuildLevelSelect(AddFrame(QStringLiteral("fraSonicK"), QLatin1String(kLevelSelectTab)));
  BuildPlaylist(AddFrame(QStringLiteral("fraSonicK"), QLatin1String(kPlaylistTab)));
  // Initial values are applied only after all three tabs' widgets exist and are bound.
  ProcessInitialValues();
  unsetCursor();
  SetDesignSize(QSize(520, 420));
}

void frmSK::BuildCleaner(QWidget* frame) {
  auto* layout = new QVBoxLayout(frame);
  lblSKClean = new QLabel(QLatin1String(kKnucklesIs));
  lblSKClean->setObjectName(QStringLiteral("lblSKClean"));
  lblCleanDirty = new QLabel;
  lblCleanDirty->setObjectName(QStringLiteral("lblCleanDirty"));
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(fixed.pointSize() * 2);
  fixed.setBold(true);
  lblCleanDirty->setFont(fixed);
  cmdClean = new QPushButton(QLatin1String(kCleanButton));
  cmdClean->setObjectName(QStringLiteral("cmdClean"));
  // Hidden until a load finds the image dirty; ShowCleanState decides its visibility from then on.
  cmdClean->hide();
  connect(cmdClean, &QPushButton::clicked, this, &frmSK::Clean);
  layout->addWidget(lblSKClean);
  layout->addWidget(lblCleanDirty);
  layout->addWidget(cmdClean, 0, Qt::AlignLeft);
  layout->addStretch(1);
}

void frmSK::BuildLevelSelect(QWidget* frame) {
  auto* panel = new ScrollPanel(QStringLiteral("picLevelSelect2"), QStringLiteral("picLevelSelect"),
                                QStringLiteral("vscLevelSelect"), frame);
  auto* outer = new QVBoxLayout(frame);
  outer->addWidget(panel);
  auto* grid = new QGridLayout(panel->Content());
  grid->setVerticalSpacing(2);
  grid->addWidget(new QLabel(QLatin1String(kLevelSelectLabel)), 0, 0);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Box number box takes its Tag from fields[box], so the layout's first kKnucklesLevelTexts
  // fields must be these texts, in order.
  const EditorLayout& layout = Model().Layout();
  for (int box = 0; box < kKnucklesLevelTexts; ++box) {
    auto* text = new QLineEdit;
    text->setObjectName(Indexed("txtLevelSelect", box));
    text->setFont(fixed);
    // The offset is written in upper-case hex without a prefix; for example, 0x3C2F0 becomes
    // "3C2F0".
    text->setProperty("Tag", QString::number(layout.fields[box].offset, 16).toUpper());
    // The box is at least as wide as 16 "M" glyphs in the fixed font.
    text->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(16, QLatin1Char('M'))));
    grid->addWidget(text, box + 1, 0);
    Bind(text);
  }
  grid->setColumnStretch(1, 1);
  panel->SetContentHeight((kKnucklesLevelTexts + 1) * kRowHeight + 8);
}

void frmSK::BuildPlaylist(QWidget* frame) {
  auto* outer = new QVBoxLayout(frame);
  auto* box = new QGroupBox(QLatin1String(kZonesFrame));
  box->setObjectName(QStringLiteral("fraLevelMusic1P"));
  outer->addWidget(box);
  auto* inner = new QVBoxLayout(box);
  auto* panel = new ScrollPanel(QStringLiteral("pic1PZones1"), QStringLiteral("pic1PZones"),
                                QStringLiteral("vsc1PZones"), box);
  inner->addWidget(panel);
  auto* grid = new QGridLayout(panel->Content());
  grid->setVerticalSpacing(2);
  int row = 0;
  QList<QComboBox*> lists;
  // Each zone row gives its label, its number of lists and the number of its first list. The grid
  // row counts labels, not lists.
  for (const ZoneRow& zone : kZoneRows) {
    auto* label = new QLabel(QLatin1String(zone.label));
    label->setObjectName(Indexed("lbl1PZones", row));
    grid->addWidget(label, row, 0);
    for (int act = 0; act < zone.lists; ++act) {
      const int number = zone.firstList + act;
      auto* list = new SharedWidthList;
      list->setObjectName(Indexed("cbo1PZones", number));
      // The Tag is KnucklesMusicByte of the list's number, in decimal.
      list->setProperty("Tag", QString::number(KnucklesMusicByte(number)));
      // List 19 gets a placeholder of its own. Otherwise the first act reads "Act 1" and any later
      // act reads "Act 2".
      list->setPlaceholderText(number == 19 ? QStringLiteral("Act 2/Hidden Palace")
                               : act == 0   ? QStringLiteral("Act 1")
                                            : QStringLiteral("Act 2"));
      // Alt on the label's letter goes to the row's first list.
      if (act == 0) label->setBuddy(list);
      grid->addWidget(list, row, 1 + act);
      lists << list;
      Bind(list);
    }
    ++row;
  }
  // Both acts' lists hold the same songs: one width, the widest any of them asks for.
  int widest = 0;
  for (const QComboBox* list : lists) widest = std::max(widest, list->sizeHint().width());
  for (QComboBox* list : lists) list->setFixedWidth(widest);
  // Column 3 takes the spare width, so the columns before it keep their natural widths.
  grid->setColumnStretch(3, 1);
  // The height counts label rows, not lists; for example, 10 rows give 10 × 26 + 8 = 268 pixels.
  panel->SetContentHeight(row * kRowHeight + 8);
}

void frmSK::ProcessRom() {
  // If the load fails, the state shown from the last load stays as it is.
  if (!LoadFields()) return;
  bool clean = false;
  // If the clean state cannot be read, loadedClean_ and the label both keep their previous values.
  if (!ReadLockOnClean(NativePath(FilePath()), clean).ok()) return;
  loadedClean_ = clean;
  ShowCleanState(clean);
}

void frmSK::ShowCleanState(std::optional<bool> clean) {
  // An empty value, which means no load has read the state yet, clears the label and hides the
  // button.
  if (!clean) {
    lblCleanDirty->clear();
    cmdClean->hide();
    return;
  }
  lblCleanDirty->setText(QLatin1String(*clean ? kClean : kDirty));
  QPalette colours = lblCleanDirty->palette();
  // Green for clean and red for dirty, set on the WindowText role that the label's text uses.
  colours.setColor(QPalette::WindowText, *clean ? QColor(0, 255, 0) : QColor(255, 0, 0));
  lblCleanDirty->setPalette(colours);
  // The button appears only for a dirty image.
  cmdClean->setVisible(!*clean);
}

void frmSK::Clean() {
  // Any answer other than Yes returns before anything is hidden or written.
  if (ShowMessageBox(QLatin1String(kCleaningTitle), QLatin1String(kCleaningQuestion),
                     MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes) {
    return;
  }
  // The button is hidden before the write. After a success it stays hidden; after a failure
  // ShowCleanState decides again.
  cmdClean->hide();
  setCursor(Qt::WaitCursor);
  SetStatusText(QLatin1String(kCleaning));
  const Status cleaned = CleanLockOn(NativePath(FilePath()));
  unsetCursor();
  if (!cleaned.ok()) {
    // Nothing was written: the window shows again what the last load found.
    ShowCleanState(loadedClean_);
    // The error is decoded with QFile::decodeName and shown after kCleanFailed.
    const QString why = QFile::decodeName(QByteArray::fromStdString(cleaned.error()));
    ReportFailure(why);
    ShowMessageBox(windowTitle(), QLatin1String(kCleanFailed) + why, MessageIcon::Critical);
    return;
  }
  // After a success the label reads kCleaned in green. loadedClean_ changes only at the next load.
  lblCleanDirty->setText(QLatin1String(kCleaned));
  QPalette colours = lblCleanDirty->palette();
  colours.setColor(QPalette::WindowText, QColor(0, 255, 0));
  lblCleanDirty->setPalette(colours);
  SetStatusText(QLatin1String(kCleanedStatus));
}

void frmSK::ButtonClick(const QString& key) {
  if (key == QLatin1String(kThreeKey)) {
    // Only a combined image has a third game to open; its key is hidden on any other.
    if (combined_) OpenThree();
    return;
  }
  // Every key other than Three keeps the base window's handling.
  EditorWindow::ButtonClick(key);
}

void frmSK::PrepareCombined() {
  combined_ = true;
  lblSKClean->setText(QLatin1String(kCombinedIs));
  // Without a toolbar only the label changes. combined_ is already set, so a Three key that
  // arrives still opens the editor.
  if (tlbToolbar == nullptr) return;
  try {
    tlbToolbar->Toolbar()->SetButtonVisible(QLatin1String(kThreeKey), true);
  } catch (const std::exception&) {
    // A toolbar file without the key: the window works without it.
  }
}

frmS3* frmSK::OpenThree() {
  // Without a main window nothing opens, and null is returned.
  if (main_ == nullptr) return nullptr;
  // The factory builds a frmS3, which starts on the plain base. The entry's last function calls
  // EnableSK on it so its offsets use the combined base.
  const EditorEntry entry{[](IMainWindow&) { return static_cast<IEditorWindow*>(new frmS3); },
                          QString(),
                          [](IEditorWindow& window) { static_cast<frmS3&>(window).EnableSK(); }};
  // The window opens on this file with this window's title and is cast back to frmS3, the type its
  // factory builds.
  return static_cast<frmS3*>(main_->OpenEditor(entry, FilePath(), windowTitle(), false));
}

}  // namespace zelvane
