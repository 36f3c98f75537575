// The IPS patcher window: applying a patch to a copy, and its Create mode making one.
#include "catalog/RomChecksum.h"
#include "tests/support/KeyboardReach.h"
#include "tests/utilities/core/UpsTestPatch.h"
#include "tests/utilities/ui/UtilityUiSupport.h"
#include "ui/platform/Settings.h"
#include "utilities/core/IpsCreate.h"
#include "utilities/windows/PatchList.h"
#include "utilities/windows/frmIPS.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

namespace zelvane::test {
namespace {

using test::HexCrc;
using test::ReferenceCrc32;
using test::UpsPatchOf;

// The fixture writes a 0x1000-byte rom.bin and opens the patcher through the "IPS" key.
class IpsWindow : public UtilityWindowTest {
 protected:
  IpsWindow() {
    WriteFile(Path("rom.bin"), rom);
    window = Press<frmIPS>("IPS");
  }
  const Bytes rom = Pattern(0x1000);
  frmIPS* window = nullptr;
};

TEST_F(IpsWindow, ShowsItsTextsAndBrowsesForTheRomAndThePatch) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("IPS Patcher"));
  EXPECT_EQ(ShownText(window->fraROM->title()), QStringLiteral("Select ROM"));
  EXPECT_EQ(ShownText(window->fraIPS->title()), QStringLiteral("Select IPS Patch"));
  EXPECT_EQ(window->cmdPatch->text().remove(QLatin1Char('&')), QStringLiteral("Patch ROM"));
  EXPECT_TRUE(window->lblDescription->text().startsWith(
      QStringLiteral("Many people hack ROM images. However, due to legal reasons")));
  EXPECT_TRUE(window->fraIPS->isVisibleTo(window));
  EXPECT_FALSE(window->fraModified->isVisibleTo(window));

  // The two queued answers are used in order, one for each browse click.
  host.fileAnswers = {{true, QPath("rom.bin")}, {true, QPath("p.ips")}};
  window->cmdBrowse->click();
  window->cmdBrowseIPS->click();
  ASSERT_EQ(host.fileDialogs.size(), 2u);
  EXPECT_EQ(host.fileDialogs[0].dialog.DialogTitle, QStringLiteral("Select ROM"));
  EXPECT_EQ(host.fileDialogs[0].dialog.Filter, QStringLiteral("Binary ROM Images (*.BIN)|*.BIN"));
  EXPECT_EQ(host.fileDialogs[1].dialog.DialogTitle, QStringLiteral("Select IPS Patch"));
  EXPECT_EQ(host.fileDialogs[1].dialog.Filter,
            QStringLiteral(
                "IPS Patches (*.IPS)|*.IPS|BPS Patches (*.BPS)|*.BPS|UPS Patches (*.UPS)|*.UPS"));
  EXPECT_EQ(host.fileDialogs[1].mode, FileDialogMode::Open);
  EXPECT_EQ(window->txtROM->text(), QPath("rom.bin"));
  EXPECT_EQ(window->txtIPS->text(), QPath("p.ips"));
}

TEST_F(IpsWindow, PatchesACopyThroughTheOutputDialog) {
  // The patch holds one record that writes 0x4E 0x71 at offset 0x200, which `expected` repeats
  // further down.
  WriteFile(Path("p.ips"), {'P', 'A', 'T', 'C', 'H', 0, 2, 0, 0, 2, 0x4E, 0x71, 'E', 'O', 'F'});
  window->txtROM->setText(QPath("rom.bin"));
  window->txtIPS->setText(QPath("p.ips"));
  // A cancelled output dialog must end the run before any task starts.
  host.fileAnswers = {{false, {}}};
  window->cmdPatch->click();
  EXPECT_FALSE(window->Task().IsRunning()) << "a cancelled output dialog ends it";

  host.fileDialogs.clear();
  host.fileAnswers = {{true, QPath("out.bin")}};
  window->cmdPatch->click();
  // The button stays disabled while the patch is being applied.
  EXPECT_FALSE(window->cmdPatch->isEnabled());
  Finish(*window);
  ASSERT_EQ(host.fileDialogs.size(), 1u);
  const FileDialog& output = host.fileDialogs[0].dialog;
  EXPECT_EQ(output.DialogTitle, QStringLiteral("Output ROM"));
  EXPECT_EQ(output.Filter, QStringLiteral("Binary ROM Images (*.BIN)|*.BIN"));
  EXPECT_TRUE(output.ConfirmReplace);
  EXPECT_EQ(host.fileDialogs[0].mode, FileDialogMode::Save);
  Bytes expected = rom;
  expected[0x200] = 0x4E, expected[0x201] = 0x71;
  EXPECT_EQ(ReadFile(Path("out.bin")), expected);
  EXPECT_EQ(ReadFile(Path("rom.bin")), rom);
  EXPECT_EQ(StatusText(), QStringLiteral("ROM Patched."));
  EXPECT_TRUE(ProgressAtRest());
  EXPECT_TRUE(window->cmdPatch->isEnabled());
}

TEST_F(IpsWindow, CreateModeWritesThePatchTheCoreMakesAndRefusesAnInputAsTarget) {
  // The modified ROM has one flipped byte and is grown to 0x1800 bytes with 0xAB.
  Bytes modified = rom;
  modified[0x10] ^= 0xFF;
  modified.resize(0x1800, 0xAB);
  WriteFile(Path("mod.bin"), modified);
  window->optMode[1]->click();
  EXPECT_EQ(window->CurrentMode(), frmIPS::Mode::Create);
  EXPECT_FALSE(window->fraIPS->isVisibleTo(window));
  EXPECT_TRUE(window->fraModified->isVisibleTo(window));
  EXPECT_EQ(window->cmdPatch->text().remove(QLatin1Char('&')), QStringLiteral("Create Patch"));

  window->txtROM->setText(QPath("rom.bin"));
  window->txtModified->setText(QPath("mod.bin"));
  host.fileAnswers = {{true, QPath("new.ips")}, {true, QPath("mod.bin")}};
  window->cmdPatch->click();
  Finish(*window);
  EXPECT_EQ(host.fileDialogs[0].dialog.Filter,
            QStringLiteral("IPS Patches (*.IPS)|*.IPS|BPS Patches (*.BPS)|*.BPS"));
  EXPECT_EQ(StatusText(), QStringLiteral("IPS Patch created."));
  Bytes patch;
  SilentProgress quiet;
  ASSERT_TRUE(MakeIpsPatch(rom, modified, patch, quiet).ok());
  EXPECT_EQ(ReadFile(Path("new.ips")), patch);

  window->cmdPatch->click();  // the output named is the modified ROM
  Finish(*window);
  EXPECT_TRUE(StatusText().startsWith(QStringLiteral("Error: ")));
  // The refused run must leave mod.bin unchanged.
  EXPECT_EQ(ReadFile(Path("mod.bin")), modified);
  // No file is left beyond the two inputs and the first patch.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"mod.bin", "new.ips", "rom.bin"}));
}

// Builds an IPS patch with one record: a three-byte offset whose top byte is 0, a size of 1,
// `value`, then "EOF". Only the low 16 bits of `offset` reach the record, so callers keep offsets
// below 0x10000.
Bytes OneByteIps(std::uint32_t offset, std::uint8_t value) {
  return {'P',
          'A',
          'T',
          'C',
          'H',
          0,
          static_cast<std::uint8_t>(offset >> 8),
          static_cast<std::uint8_t>(offset),
          0,
          1,
          value,
          'E',
          'O',
          'F'};
}

// Returns the list's paths in their current order.
QStringList Listed(const frmIPS& window) {
  return window.fraPatches->Paths();
}

// The list starts empty, so Remove is disabled until an entry is chosen.
TEST_F(IpsWindow, TheListTakesTheBoxsPathMovesAndRemoves) {
  PatchList& list = *window->fraPatches;
  EXPECT_TRUE(list.isVisibleTo(window));
  EXPECT_FALSE(list.cmdRemove->isEnabled());
  for (const char* name : {"a.ips", "b.ips", "c.ips"}) {
    WriteFile(Path(name), OneByteIps(0x10, 1));
    window->txtIPS->setText(QPath(name));
    // Adding takes the path from the box and clears it.
    list.cmdAdd->click();
    EXPECT_TRUE(window->txtIPS->text().isEmpty());
  }
  EXPECT_EQ(Listed(*window), (QStringList{QPath("a.ips"), QPath("b.ips"), QPath("c.ips")}));
  // A path already in the list is refused.
  window->txtIPS->setText(QPath("b.ips"));
  list.cmdAdd->click();
  EXPECT_EQ(StatusText(), QStringLiteral("Error: ") + QPath("b.ips") +
                              QStringLiteral(" is in the patch list already"));
  EXPECT_EQ(window->txtIPS->text(), QPath("b.ips")) << "the refused path stays in the box";
  // After adding, the newest entry is chosen, so Down is disabled.
  EXPECT_FALSE(list.cmdDown->isEnabled()) << "the last one is chosen";
  // Two moves up take c.ips from the last row to the first, after which Up is disabled.
  list.cmdUp->click();
  list.cmdUp->click();
  EXPECT_FALSE(list.cmdUp->isEnabled());
  EXPECT_EQ(Listed(*window), (QStringList{QPath("c.ips"), QPath("a.ips"), QPath("b.ips")}));
  // Down moves c.ips back to the second row.
  list.cmdDown->click();
  // Remove deletes the chosen entry, c.ips.
  list.cmdRemove->click();
  EXPECT_EQ(Listed(*window), (QStringList{QPath("a.ips"), QPath("b.ips")}));
  // Each list control must carry an accessible name.
  for (QWidget* w : std::initializer_list<QWidget*>{list.lstPatches, list.cmdAdd, list.cmdRemove,
                                                    list.cmdUp, list.cmdDown})
    EXPECT_FALSE(w->accessibleName().isEmpty());

  // Create mode hides both the patch list and the checksum box.
  window->optMode[1]->click();
  EXPECT_FALSE(list.isVisibleTo(window));
  EXPECT_FALSE(window->chkFixChecksum->isVisibleTo(window));
}

// The window must accept the drag before the drop can add files.
TEST_F(IpsWindow, FilesDroppedOnTheWindowJoinTheList) {
  WriteFile(Path("a.ips"), OneByteIps(0x10, 1));
  WriteFile(Path("b.bps"), {'B', 'P', 'S', '1'});
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QPath("a.ips")), QUrl::fromLocalFile(QPath("b.bps"))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  // The window accepted the drag.
  EXPECT_TRUE(enter.isAccepted());
  // Dropped files join the list in the order of their URLs, whatever their format.
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  EXPECT_EQ(Listed(*window), (QStringList{QPath("a.ips"), QPath("b.bps")}));
}

// a.ips sets 0x120 to 0x01. b.ups sets 0x120 to 0x02 and 0x300 to 0x03. The two patches clash only
// at 0x120.
TEST_F(IpsWindow, AppliesEveryListedPatchAndAsksAtAClash) {
  WriteFile(Path("a.ips"), OneByteIps(0x120, 0x01));
  // The UPS patch is built against `rom` from a copy with the two bytes changed.
  WriteFile(Path("b.ups"), UpsPatchOf(rom, [&] {
              Bytes b = rom;
              b[0x120] = 0x02;
              b[0x300] = 0x03;
              return b;
            }()));
  window->txtROM->setText(QPath("rom.bin"));
  for (const char* name : {"a.ips", "b.ups"}) {
    window->txtIPS->setText(QPath(name));
    window->fraPatches->cmdAdd->click();
  }
  host.fileAnswers = {{true, QPath("out.bin")}};
  // Answering No at the clash must stop the run before anything is written.
  host.messageAnswers = {MessageAnswer::No};
  window->cmdPatch->click();
  Finish(*window);
  // The clash is asked about exactly once, naming both patches and the offset.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(
      host.messages[0].text,
      QStringLiteral("The patches \"a.ips\" and \"b.ups\" set the byte at 0x120\nto different "
                     "values.\n\nLet the later patch, \"b.ups\", win there?\nNo stops; "
                     "nothing is written."));
  EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(StatusText(), QStringLiteral("Stopped at the clash; nothing was written."));
  // Only the three inputs remain: no out.bin.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"rom.bin", "a.ips", "b.ups"}));

  host.fileAnswers = {{true, QPath("out.bin")}};
  // Yes lets the later patch win, so 0x120 ends as 0x02 and b.ups's write at 0x300 is kept too.
  host.messageAnswers = {MessageAnswer::Yes};
  window->cmdPatch->click();
  Finish(*window);
  Finish(*window);  // the second run, with the later patch winning
  Bytes expected = rom;
  expected[0x120] = 0x02;
  expected[0x300] = 0x03;
  EXPECT_EQ(ReadFile(Path("out.bin")), expected);
  EXPECT_EQ(StatusText(), QStringLiteral("ROM Patched."));
  EXPECT_TRUE(window->cmdPatch->isEnabled());
}

TEST_F(IpsWindow, FixesTheChecksumWhenTheRememberedBoxIsTicked) {
  EXPECT_FALSE(window->chkFixChecksum->isChecked()) << "off by default";
  EXPECT_EQ(ShownText(window->chkFixChecksum->text()), QStringLiteral("Fix the header checksum"));
  // Ticking the box stores "1" under "IPS Patcher"/"FixChecksum".
  window->chkFixChecksum->setChecked(true);
  EXPECT_EQ(GetSetting(QStringLiteral("IPS Patcher"), QStringLiteral("FixChecksum")),
            QStringLiteral("1"));
  // A window built later reads the stored setting when it is constructed.
  frmIPS later;
  EXPECT_TRUE(later.chkFixChecksum->isChecked()) << "remembered";

  // The patch changes one byte at 0x300, so the header checksum must be recomputed for the output.
  WriteFile(Path("p.ips"), OneByteIps(0x300, 0x44));
  window->txtROM->setText(QPath("rom.bin"));
  window->txtIPS->setText(QPath("p.ips"));
  host.fileAnswers = {{true, QPath("out.bin")}};
  window->cmdPatch->click();
  Finish(*window);
  // The output must carry a valid header checksum, while rom.bin stays unpatched.
  RomChecksum checksum;
  ASSERT_TRUE(ReadRomChecksum(Path("out.bin").c_str(), checksum).ok());
  EXPECT_TRUE(checksum.ok());
  EXPECT_TRUE(StatusText().startsWith(QStringLiteral("ROM Patched; header checksum set to ")))
      << StatusText().toStdString();
  EXPECT_EQ(ReadFile(Path("rom.bin")), rom);
}

// The ROM's CRC32 appears once the ROM box is set. The facts label describes whichever patch is in
// the box or chosen in the list.
TEST_F(IpsWindow, ShowsTheRomsCrc32AndWhatTheChosenPatchIs) {
  const Bytes target = [&] {
    Bytes b = rom;
    b[0x10] = 0;
    return b;
  }();
  // The UPS patch is made for `rom`, so its facts must report a match.
  WriteFile(Path("p.ups"), UpsPatchOf(rom, target));
  window->txtROM->setText(QPath("rom.bin"));
  EXPECT_EQ(window->lblRomCrc->text(),
            QStringLiteral("CRC32 ") + QString::fromStdString(HexCrc(ReferenceCrc32(rom))));
  window->txtIPS->setText(QPath("p.ups"));
  // 0x1000 is shown as 4,096, with a thousands separator.
  const QString facts = window->fraPatches->lblFacts->text();
  EXPECT_TRUE(facts.startsWith(QStringLiteral("format: UPS; source size: 4,096 bytes; ")))
      << facts.toStdString();
  // The facts end by naming the ROM the patch was made for and whether the chosen ROM matches it.
  EXPECT_TRUE(facts.endsWith(QStringLiteral("\nmade for a ROM of 4,096 bytes, CRC32 ") +
                             QString::fromStdString(HexCrc(ReferenceCrc32(rom))) +
                             QStringLiteral("; yours matches")))
      << facts.toStdString();
  // Adding q.ips makes it the chosen row, so the label switches to IPS.
  window->fraPatches->cmdAdd->click();
  WriteFile(Path("q.ips"), OneByteIps(0x10, 1));
  window->txtIPS->setText(QPath("q.ips"));
  window->fraPatches->cmdAdd->click();
  EXPECT_TRUE(window->fraPatches->lblFacts->text().startsWith(QStringLiteral("format: IPS")));
  // Choosing the first row again brings back the UPS facts.
  window->fraPatches->lstPatches->setCurrentRow(0);
  EXPECT_TRUE(window->fraPatches->lblFacts->text().startsWith(QStringLiteral("format: UPS")));
}

}  // namespace
}  // namespace zelvane::test
