// The second game's window: its six tabs, lists and picture lists, through its widgets.
#include "editors/windows/frmS2.h"

#include "editors/core/Sonic2Layout.h"
#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/KeyboardReach.h"
#include "tests/support/RomImages.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// Builds the "name(index)" object names used for control arrays. For example, Indexed("fraSonic2",
// 3) gives "fraSonic2(3)".
QString Indexed(const char* control, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(index);
}

class frmS2Test : public test::EditorWindowTest<frmS2> {
 protected:
  frmS2Test() : EditorWindowTest("s2.bin") {}
  template <typename T = QWidget>
  T* Find(const QString& name) {
    T* found = window_.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  QComboBox* List(const char* name, int index) { return Find<QComboBox>(Indexed(name, index)); }
};

TEST_F(frmS2Test, StartsOnTheFirstOfSixTabs) {
  QTabBar* tabs = window_.TabStrip();
  EXPECT_EQ(tabs->objectName(), QStringLiteral("tabS2"));
  const QStringList captions = {
      QStringLiteral("2P Vs. Text Editing"), QStringLiteral("Level Playlist"),
      QStringLiteral("Level Icons"),         QStringLiteral("Copyright"),
      QStringLiteral("Cheat Codes"),         QStringLiteral("WAV Importer")};
  ASSERT_EQ(tabs->count(), 6);
  ASSERT_EQ(window_.Frames().size(), 6);
  for (int tab = 0; tab < 6; ++tab) {
    EXPECT_EQ(test::ShownText(tabs->tabText(tab)), captions[tab]);
    EXPECT_EQ(window_.Frames()[tab]->objectName(), Indexed("fraSonic2", tab));
    // Before any click, only the first tab's frame is visible.
    EXPECT_EQ(window_.Frames()[tab]->isVisible(), tab == 0) << tab;
  }
  // Tab 3 is clicked twice, so re-clicking the current tab must keep it shown. After each click,
  // exactly one frame is visible.
  for (const int tab : {3, 3, 5, 0}) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(window_.Frames()[i]->isVisible(), i == tab) << tab;
  }
}

TEST_F(frmS2Test, TextBoxesCarryTheirTagAndWidth) {
  // Each tuple gives a row, its Tag and its expected maxLength. The widths differ from row to row:
  // 12, 13, 11, 7 and 3.
  const std::tuple<int, const char*, int> rows[] = {
      {0, "874B", 12}, {3, "8772", 13}, {4, "8780", 11}, {9, "87AD", 7}, {12, "87BE", 3}};
  for (const auto& [row, tag, width] : rows) {
    auto* box = Find<QLineEdit>(Indexed("txtLevelSelect", row));
    EXPECT_EQ(box->property("Tag").toString(), QLatin1String(tag));
    EXPECT_EQ(box->maxLength(), width);
    EXPECT_TRUE(test::EqualAdvances(box->font()));
    EXPECT_TRUE(box->text().isEmpty());
  }
  auto* date = Find<QLineEdit>(QStringLiteral("txtCopyrightDate"));
  EXPECT_EQ(date->maxLength(), 11);
  EXPECT_TRUE(test::EqualAdvances(date->font()));
}

TEST_F(frmS2Test, ListsAreFilledAndPreselectedOnCreation) {
  struct Row {
    const char* list;
    int index;
    const char* shown;
    const char* label;  // "" for lists without one
    const char* tag;    // the label's tag, or the list's own
  };
  // Each row gives the text shown on creation, the buddy label's caption, and a tag. Cheat lists
  // have no label and carry the tag themselves. Level-icon lists also hold their own tag, checked
  // on the list rather than on the label.
  const Row rows[] = {
      {"cbo1PZones", 0, "02", "Emerald Hill:", "0"},
      {"cbo1PZones", 1, "0E", "Chemical Plant:", "13"},
      {"cbo1PZones", 7, "05", "Metropolis:", "4"},
      {"cbo1PZones", 11, "10", "Hidden Palace:", "8"},
      {"cbo2PZones", 0, "0C", "Emerald Hill:", "0"},
      {"cbo2PZones", 1, "03", "Mystic Cave:", "11"},
      {"cbo2PZones", 2, "08", "Casino Night:", "12"},
      {"cboCheat", 0, "00", "", "B|0097B2"},
      {"cboCheat", 4, "00", "", "B|0097BF"},
      {"cboCheat", 7, "00", "", "B|0097BC"},
      {"cboCheat", 11, "00", "", "B|0097C3"},
      {"cboLevelIcons", 0, "EHZ", "Emerald Hill:", "0|2"},
      {"cboLevelIcons", 7, "MZ", "Metropolis:", "14|3"},
      {"cboLevelIcons", 12, "ST", "Sound Test:", "21|1"},
  };
  for (const Row& row : rows) {
    QComboBox* list = List(row.list, row.index);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(test::Shown(list), QLatin1String(row.shown)) << row.list << row.index;
    const QString prefix =
        QString::fromLatin1(row.list).replace(QStringLiteral("cbo"), QStringLiteral("lbl"));
    if (*row.label == '\0') {
      EXPECT_EQ(list->property("Tag").toString(), QLatin1String(row.tag));
      continue;
    }
    auto* label = window_.findChild<QLabel*>(prefix + QStringLiteral("(%1)").arg(row.index));
    ASSERT_NE(label, nullptr) << row.list << row.index;
    EXPECT_EQ(label->text(), QLatin1String(row.label));
    EXPECT_EQ(label->buddy(), list);
    const QString tag = row.list == std::string("cboLevelIcons")
                            ? list->property("Tag").toString()
                            : label->property("Tag").toString();
    EXPECT_EQ(tag, QLatin1String(row.tag)) << row.list << row.index;
  }
  QComboBox* hex = List("cboCheat", 5);
  // Cheat lists offer 128 hex entries, from "00" at index 0 to "7F" at index 0x7F.
  ASSERT_EQ(hex->count(), 128);
  EXPECT_EQ(hex->itemText(0), QStringLiteral("00"));
  EXPECT_EQ(hex->itemText(0x7F), QStringLiteral("7F"));
  QComboBox* icons = List("cboLevelIcons", 3);
  ASSERT_EQ(icons->count(), 14);
  // All 14 icon items have empty text. Each carries its kSonic2IconKeys entry as data and renders
  // a 32×24 picture.
  for (int item = 0; item < 14; ++item) {
    EXPECT_TRUE(icons->itemText(item).isEmpty()) << "an icon item shows only its picture";
    EXPECT_EQ(icons->itemData(item).toString(),
              QLatin1String(kSonic2IconKeys[static_cast<std::size_t>(item)].data()));
    EXPECT_EQ(icons->itemIcon(item).pixmap(QSize(32, 24)).size(), QSize(32, 24)) << item;
  }
  // Items 0 and 1 must render different images, so each entry has its own picture.
  EXPECT_NE(icons->itemIcon(0).pixmap(QSize(32, 24)).toImage(),
            icons->itemIcon(1).pixmap(QSize(32, 24)).toImage());
}

TEST_F(frmS2Test, EditsFromTheKeyboardSaveByteExactly) {
  const Bytes rom = test::MakeSonic2Rom();
  Load(rom);
  EXPECT_EQ(test::Shown(Find(QStringLiteral("txtCopyrightDate"))),
            QStringLiteral("\u00A91992 SEGA "));
  EXPECT_EQ(test::Shown(Find(QStringLiteral("txtLevelSelect(0)"))), QStringLiteral("EMERALD HILL"));
  EXPECT_EQ(test::Shown(List("cboLevelIcons", 1)), QStringLiteral("CPZ")) << "icon code 7";

  window_.TabStrip()->setCurrentIndex(1);
  QComboBox* metropolis = List("cbo1PZones", 7);
  metropolis->setFocus();
  // Home selects index 0, then 16 Down presses select index 0x10.
  QTest::keyClick(metropolis, Qt::Key_Home);
  for (int i = 0; i < 0x10; ++i) QTest::keyClick(metropolis, Qt::Key_Down);
  window_.TabStrip()->setCurrentIndex(2);
  QComboBox* icon = List("cboLevelIcons", 7);
  icon->setFocus();
  // Home selects the first icon entry.
  QTest::keyClick(icon, Qt::Key_Home);  // "EHZ"
  window_.TabStrip()->setCurrentIndex(0);
  auto* vs = Find<QLineEdit>(QStringLiteral("txtLevelSelect(11)"));
  vs->setFocus();
  // selectAll makes the typed "vs" replace the whole text.
  vs->selectAll();
  QTest::keyClicks(vs, QStringLiteral("vs"));
  // One Ctrl+S saves all three edits, made on three different tabs.
  QTest::keyClick(vs, Qt::Key_S, Qt::ControlModifier);

  // Only the bytes set below may differ from the loaded image after the save.
  Bytes expected = rom;
  expected[0x3EA4] = expected[0x3EA5] = 0x90;
  expected[0x96E6] = expected[0x96E7] = expected[0x96E8] = 0x00;
  expected[0x87BA] = 0x33;
  expected[0x87BB] = 0x30;
  expected[0x87BC] = 0x00;
  EXPECT_EQ(Saved(), expected);
  // After saving, the box shows "vs " with a trailing space.
  EXPECT_EQ(vs->text(), QStringLiteral("vs "));
}

TEST_F(frmS2Test, TabbingToTheLastIconRowScrollsItIntoView) {
  Load(test::MakeSonic2Rom());
  // At 640×400 the icon rows are taller than the view, so the bar's maximum must be above 0.
  window_.parentWidget()->resize(640, 400);
  window_.TabStrip()->setCurrentIndex(2);
  auto* bar = Find<QScrollBar>(QStringLiteral("vscLevelIcons"));
  EXPECT_GT(bar->maximum(), 0);
  List("cboLevelIcons", 12)->setFocus();
  EXPECT_GT(bar->value(), 0);
  // The picture panel is moved by the scroll value, so its y is the negated bar value.
  EXPECT_EQ(Find(QStringLiteral("picLevelIcons"))->y(), -bar->value());
}

TEST_F(frmS2Test, EveryTabShowsTheFilesValues) {
  Load(test::MakeSonic2Rom());
  QWidget& frame = *window_.parentWidget();
  frame.resize(640, 460);
  const char* const names[] = {"frmS2-2p-texts",  "frmS2-playlist", "frmS2-level-icons",
                               "frmS2-copyright", "frmS2-cheats",   "frmS2-wav-importer"};
  // Each tab is made current in turn and must show its frame before its screenshot.
  for (int tab = 0; tab < 6; ++tab) {
    window_.TabStrip()->setCurrentIndex(tab);
    EXPECT_TRUE(window_.Frames()[tab]->isVisible());
    test::MaybeScreenshot(frame, QString::fromLatin1(names[tab]));
  }
  EXPECT_EQ(test::Shown(List("cbo2PZones", 1)), QStringLiteral("17")) << "0x81 + 2 x 11 = 0x97";
  EXPECT_EQ(test::Shown(List("cboCheat", 4)), QStringLiteral("51")) << "0x10 + 5 x 13 at 0x97BF";
}

}  // namespace
}  // namespace zelvane
