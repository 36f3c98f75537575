// The main window's Savestate button: the filter entry picks the layout (the third: the file's
// first bytes), the marker the editor.
#include "app/frmMain.h"
#include "editors/grid/SphereGrid.h"
#include "savestates/SavestateWindows.h"
#include "savestates/core/RzipStream.h"
#include "savestates/windows/frmS123Save.h"
#include "savestates/windows/frmSKSave.h"
#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/savestates/support/EmulatorStateImages.h"
#include "tests/support/RomImages.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiTestSupport.h"
#include "ui/WindowRegistry.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// Each test starts with a window registry holding only the savestate windows, so LoadSaveState can
// open nothing else, and the destructor empties it again so no entries leak into later tests. The
// members below are built in declaration order, so the isolated settings, the fake dialog host and
// the temporary folder exist before main_ is constructed.
class SavestateOpening : public ::testing::Test {
 protected:
  SavestateOpening() {
    ClearWindowRegistry();
    RegisterSavestateWindows();
    main_.resize(900, 700);
    main_.show();
  }
  ~SavestateOpening() override { ClearWindowRegistry(); }

  // The sub-windows now in main_'s workspace: an empty list means the file was refused, and one
  // entry means an editor opened.
  QList<QMdiSubWindow*> Children() const { return main_.Workspace()->subWindowList(); }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  test::TempFolder folder_;
  frmMain main_;
};

TEST_F(SavestateOpening, FilterEntryChoosesTheLayoutAndMarkerTheEditor) {
  // kgenFile builds the file in the KGen layout, and filterIndex is the dialog entry the fake host
  // reports (1 or 2). Refusals come when the marker is unknown ("INIT" is not matched as "init")
  // or when the layout behind the chosen entry does not fit the file, as with knuckles.gs4 opened
  // through entry 2.
  struct {
    const char* name;
    const char* marker;
    bool kgenFile;
    int filterIndex;
    const char* caption;  // null: not recognised
  } const cases[] = {
      {"classic.gs0", "init", false, 1, "Sonic 1/2/3 Savestate Hacking - classic.gs0"},
      {"classic.ks0", "init", true, 2, "Sonic 1/2/3 Savestate Hacking - classic.ks0"},
      {"genecyst.ks1", "init", false, 2, nullptr},  // probed at the KGen place
      {"other.gs2", "INIT", false, 1, nullptr},
      {"knuckles.gs0", "SM&K", false, 1, "Sonic K Savestate Hacking - knuckles.gs0"},
      {"knuckles.ks3", "SM&K", true, 2, "Sonic K Savestate Hacking - knuckles.ks3"},
      {"knuckles.gs4", "SM&K", false, 2, nullptr},
  };
  for (const auto& c : cases) {
    // Clear the windows and messages left by the previous case, so the counts below see only this
    // case's results.
    for (QMdiSubWindow* child : Children()) delete child;
    host_.messages.clear();
    Bytes state = test::MakeSavestate(c.marker, c.kgenFile);
    // The KGen layout puts this field 0x3E0 bytes earlier, at 0x117F8 instead of 0x11BD8. Writing
    // 06 00 there lets the check at the end prove that the editor read from the place its layout
    // implies, by showing 600 in txtMisc[0].
    const std::uint64_t speed = c.kgenFile ? 0x11BD8 - 0x3E0 : 0x11BD8;
    state[speed] = 0x06;
    state[speed + 1] = 0x00;
    const std::string path = folder_.Path(c.name);
    test::WriteFile(path, state);
    // The next file dialog answers accepted, with this path and filter entry; LoadSaveState then
    // either opens one editor or shows one "Unrecognized Savestate" message.
    host_.fileAnswers.push_back({true, QString::fromStdString(path), c.filterIndex});
    main_.LoadSaveState();
    if (c.caption == nullptr) {
      EXPECT_TRUE(Children().isEmpty()) << c.name;
      ASSERT_EQ(host_.messages.size(), 1u) << c.name;
      EXPECT_EQ(host_.messages[0].title, QStringLiteral("Unrecognized Savestate"));
      continue;
    }
    ASSERT_EQ(Children().size(), 1) << c.name;
    if (std::string(c.marker) == "init") {
      EXPECT_TRUE(qobject_cast<frmS123Save*>(Children()[0]->widget())) << c.name;
    }
    QWidget* editor = Children()[0]->widget();
    EXPECT_EQ(editor->windowTitle(), QLatin1String(c.caption));
    if (auto* classic = qobject_cast<frmS123Save*>(editor)) {
      // The editor takes the KGen layout exactly when entry 2 was chosen.
      EXPECT_EQ(classic->KGenLayout(), c.filterIndex == 2);
      EXPECT_EQ(classic->FilePath(), QString::fromStdString(path));
      EXPECT_EQ(classic->txtMisc[0]->text(), QStringLiteral("600")) << c.name;
    } else {
      auto* knuckles = qobject_cast<frmSKSave*>(editor);
      ASSERT_NE(knuckles, nullptr) << c.name;
      EXPECT_EQ(std::string(c.marker), "SM&K");
      EXPECT_EQ(knuckles->KGenLayout(), c.filterIndex == 2);
      EXPECT_EQ(knuckles->FilePath(), QString::fromStdString(path));
      // The first code of the bonus-round grid must match the fixture's sphere layout 2, so the
      // Knuckles data was read from the right place.
      EXPECT_EQ(knuckles->picBonusRound->Code(0), test::SphereLayout(2)[0]) << c.name;
    }
    EXPECT_TRUE(host_.messages.empty());
  }
}

TEST_F(SavestateOpening, ThirdFilterEntryTakesTheLayoutFromTheFirstBytes) {
  // Dropping the last byte of a valid BlastEm state makes one of its sections run past the end of
  // the file. That case is refused with the reason shown below.
  Bytes cut = test::BlastEmState(test::GameRam());
  cut.pop_back();
  Bytes genecyst = test::MakeSavestate("init", false);
  // With "GST" as its first three bytes, the file is detected as Genecyst under entry 3, and the
  // rings bytes 56 78 must show as 5678.
  std::copy_n("GST", 3, genecyst.begin());
  genecyst[0x12299] = 0x56;  // rings
  genecyst[0x1229A] = 0x78;
  struct {
    const char* name;
    Bytes bytes;
    SavestateLayout layout;
    const char* shown;    // rings of the first games, or null for the Knuckles grid
    const char* refusal;  // the message's second line; null when the editor opens
  } const cases[] = {
      {"blastem.state", test::BlastEmState(test::GameRam()), SavestateLayout::OtherEmulator, "1234",
       nullptr},
      {"retroarch.state3",
       test::RzipState(test::RaState(test::GpgxState(test::GameRam("SM&K"))), 0x40000),
       SavestateLayout::OtherEmulator, nullptr, nullptr},
      {"written.gst", genecyst, SavestateLayout::Genecyst, "5678", nullptr},
      {"cut.state", cut, SavestateLayout::OtherEmulator, nullptr,
       "a section of the BlastEm state runs past the end of the file"},
      {"plain.state", test::MakeSavestate("init", false), SavestateLayout::OtherEmulator, nullptr,
       ""},
  };
  for (const auto& c : cases) {
    for (QMdiSubWindow* child : Children()) delete child;
    host_.messages.clear();
    const std::string path = folder_.Path(c.name);
    test::WriteFile(path, c.bytes);
    // Entry 3 leaves the layout to the file's first bytes instead of the chosen filter.
    host_.fileAnswers.push_back({true, QString::fromStdString(path), 3});
    main_.LoadSaveState();
    if (c.refusal != nullptr) {
      EXPECT_TRUE(Children().isEmpty()) << c.name;
      ASSERT_EQ(host_.messages.size(), 1u) << c.name;
      EXPECT_EQ(host_.messages[0].title, QStringLiteral("Unrecognized Savestate"));
      QString text = QStringLiteral("The savestate file selected is unrecognized.");
      // An empty refusal string means the message has only its first line. Otherwise a second line
      // follows with the path and the reason, as in "<path>: a section ... runs past the end of
      // the file".
      if (*c.refusal != 0)
        text +=
            QStringLiteral("\n%1: %2").arg(QString::fromStdString(path), QLatin1String(c.refusal));
      EXPECT_EQ(host_.messages[0].text, text) << c.name;
      // A refused file must be left byte for byte as it was written.
      EXPECT_EQ(test::ReadFile(path), c.bytes) << c.name;
      continue;
    }
    ASSERT_EQ(Children().size(), 1) << c.name;
    EXPECT_TRUE(host_.messages.empty()) << c.name;
    QWidget* editor = Children()[0]->widget();
    if (c.shown != nullptr) {
      auto* classic = qobject_cast<frmS123Save*>(editor);
      ASSERT_NE(classic, nullptr) << c.name;
      EXPECT_EQ(classic->StateLayout(), c.layout) << c.name;
      EXPECT_EQ(classic->txtMisc[7]->text(), QLatin1String(c.shown)) << c.name;
    } else {
      auto* knuckles = qobject_cast<frmSKSave*>(editor);
      ASSERT_NE(knuckles, nullptr) << c.name;
      EXPECT_EQ(knuckles->StateLayout(), c.layout);
      // The RetroArch case is Rzip-compressed with 0x40000-byte chunks and wraps a Genesis Plus GX
      // state of Knuckles RAM. The grid reading RAM byte 0xF100 shows that all three wrappings
      // were unpacked.
      EXPECT_EQ(knuckles->picBonusRound->Code(0), test::GameRam()[0xF100]);
    }
  }
}

TEST_F(SavestateOpening, StateOnTheCommandLineOpensAndSavesCompressedAgain) {
  const std::string path = folder_.Path("sonic.state");
  const Bytes ram = test::GameRam();
  test::WriteFile(path, test::RzipState(test::GpgxState(ram), 0x40000));
  // The command-line path opens the state directly, with no file dialog involved.
  main_.RunCommandLine(
      CommandLineAction{CommandLineKind::OtherEmulatorState, QString::fromStdString(path)});
  ASSERT_EQ(Children().size(), 1);
  auto* classic = qobject_cast<frmS123Save*>(Children()[0]->widget());
  ASSERT_NE(classic, nullptr);
  EXPECT_EQ(classic->windowTitle(), QStringLiteral("Sonic 1/2/3 Savestate Hacking - sonic.state"));
  test::MaybeScreenshot(*Children()[0], QStringLiteral("frmS123Save-other-emulator"));
  classic->txtMisc[5]->setText(QStringLiteral("1F"));  // lives
  classic->SaveFile();
  EXPECT_TRUE(host_.messages.empty());
  Bytes content;
  std::uint32_t chunkSize = 0;
  // The saved file must still be Rzip data; inflating it yields the whole emulator state.
  ASSERT_TRUE(InflateRzip(test::ReadFile(path), content, chunkSize).ok());
  Bytes changed = ram;
  // Setting lives to 1F changes only RAM byte 0xFE12. The rebuilt state must equal a fresh Genesis
  // Plus GX state of that RAM, so no other byte of the file may differ.
  changed[0xFE12] = 0x1F;
  EXPECT_EQ(content, test::GpgxState(changed));
}

}  // namespace
}  // namespace zelvane
