/*
 * The second game's editor window: six tabs, named from frmS2Texts::kTabs and filled in order by
 * the Build methods, under a busy pointer. Most bound widgets get a "Tag" property taken from
 * their layout field's offset: four hex digits for the two-player texts, and an offset relative to
 * the playlist base for the playlists. ProcessInitialValues runs once every tab is built.
 */
#include "editors/windows/frmS2.h"

#include "common/Hex.h"
#include "editors/core/Sonic2Layout.h"
#include "editors/windows/frmS2Texts.h"
#include "fields/RomStore.h"
#include "ui/ScrollPanel.h"
#include "ui/platform/QtText.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelvane {
namespace {

constexpr int kRowHeight = 28;
// Playlist bases. Each label's Tag is its field offset minus the base, in decimal; a field at
// 0x3EA5 gives "5".
constexpr std::uint64_t kOnePlayerPlaylist = 0x3EA0;
constexpr std::uint64_t kTwoPlayerPlaylist = 0x3EB2;

// The busy pointer over the whole screen while the lists are filled.
class ScreenBusy {
 public:
  ScreenBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~ScreenBusy() { QApplication::restoreOverrideCursor(); }
  ScreenBusy(const ScreenBusy&) = delete;
  ScreenBusy& operator=(const ScreenBusy&) = delete;
};

}  // namespace

frmS2::frmS2(QWidget* parent)
    : EditorWindow(Sonic2Layout(), Sonic2InitialValues(),
                   QStringLiteral(":/editors/toolbar/frmS2.tlbToolbar.tolvar"), parent) {
  UseStoreOpener(OpenRomStore);
  // Lives until the constructor ends, so the pointer comes back even if building throws.
  ScreenBusy busy;
  // `tab` indexes kTabs; the frames are added in the order 0 to 5 below.
  const auto frame = [this](int tab) {
    return AddFrame(QStringLiteral("fraSonic2"), QString::fromUtf8(frmS2Texts::kTabs[tab]));
  };
  BuildTwoPlayerTexts(frame(0));
  BuildPlaylists(frame(1));
  BuildLevelIcons(frame(2));
  BuildCopyright(frame(3));
  BuildCheats(frame(4));
  BuildWavImporter(frame(5));
  ProcessInitialValues();
  SetDesignSize(QSize(620, 400));
}

QComboBox* frmS2::AddList(const QString& name) {
  auto* list = new QComboBox;
  list->setObjectName(name);
  list->setMaxVisibleItems(16);
  Bind(list);
  return list;
}

void frmS2::BuildTwoPlayerTexts(QWidget* frame) {
  auto* panel = new ScrollPanel(QStringLiteral("picLevelSelect2"), QStringLiteral("picLevelSelect"),
                                QStringLiteral("vscLevelSelect"), frame);
  (new QVBoxLayout(frame))->addWidget(panel);
  auto* column = new QVBoxLayout(panel->Content());
  column->setSpacing(2);
  // A fixed-width font, so the width of 15 'M's fits any 15 characters.
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int row = 0; row < 13; ++row) {
    auto* text = new QLineEdit;
    text->setObjectName(Indexed("txtLevelSelect", row));
    text->setFont(fixed);
    text->setFixedWidth(QFontMetrics(fixed).horizontalAdvance(QString(15, QLatin1Char('M'))));
    // The Tag holds the bound field's offset as four hex digits.
    text->setProperty(
        "Tag", QString::fromStdString(HexDigits(Model().Layout().fields[IndexOf(text)].offset, 4)));
    column->addWidget(text);
    Bind(text);
  }
  column->addStretch(1);
  // Thirteen rows of 28 pixels plus 8 gives a content height of 372.
  panel->SetContentHeight(13 * kRowHeight + 8);
}

void frmS2::BuildPlaylists(QWidget* frame) {
  auto* outer = new QHBoxLayout(frame);
  auto* one = new QGroupBox(QString::fromUtf8(frmS2Texts::kOnePlayerFrame));
  one->setObjectName(QStringLiteral("fraLevelMusic1P"));
  auto* panel = new ScrollPanel(QStringLiteral("pic1PZones1"), QStringLiteral("pic1PZones"),
                                QStringLiteral("vsc1PZones"), one);
  (new QVBoxLayout(one))->addWidget(panel);
  auto* grid = new QGridLayout(panel->Content());
  grid->setVerticalSpacing(2);
  for (int row = 0; row < 12; ++row) {
    auto* label = new QLabel(QString::fromUtf8(frmS2Texts::kOnePlayerRows[row]));
    label->setObjectName(Indexed("lbl1PZones", row));
    QComboBox* list = AddList(Indexed("cbo1PZones", row));
    label->setProperty(
        "Tag", QString::number(Model().Layout().fields[IndexOf(list)].offset - kOnePlayerPlaylist));
    label->setBuddy(list);
    grid->addWidget(label, row, 0);
    grid->addWidget(list, row, 1);
  }
  // The empty row after the last one takes the spare height, which keeps the twelve rows at the
  // top.
  grid->setRowStretch(12, 1);
  panel->SetContentHeight(12 * kRowHeight + 8);

  auto* two = new QGroupBox(QString::fromUtf8(frmS2Texts::kTwoPlayerFrame));
  two->setObjectName(QStringLiteral("fraLevelMusic2P"));
  // Only three rows, so this side has a plain widget instead of a scroll panel.
  auto* rows = new QWidget;
  rows->setObjectName(QStringLiteral("pic2PZones"));
  (new QVBoxLayout(two))->addWidget(rows);
  auto* grid2 = new QGridLayout(rows);
  for (int row = 0; row < 3; ++row) {
    auto* label = new QLabel(QString::fromUtf8(frmS2Texts::kTwoPlayerRows[row]));
    label->setObjectName(Indexed("lbl2PZones", row));
    QComboBox* list = AddList(Indexed("cbo2PZones", row));
    label->setProperty(
        "Tag", QString::number(Model().Layout().fields[IndexOf(list)].offset - kTwoPlayerPlaylist));
    label->setBuddy(list);
    grid2->addWidget(label, row, 0);
    grid2->addWidget(list, row, 1);
  }
  grid2->setRowStretch(3, 1);
  outer->addWidget(one, 1);
  // Both boxes share the width equally; the short two-player box stays at the top.
  outer->addWidget(two, 1, Qt::AlignTop);
}

}  // namespace zelvane
