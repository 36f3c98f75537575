// The IPS patcher window: applying a patch to a copy, and its Create mode making one.
#include "tests/utilities/ui/UtilityUiSupport.h"
#include "utilities/core/IpsCreate.h"
#include "utilities/windows/frmIPS.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zelvane::test {
namespace {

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
  EXPECT_EQ(window->fraROM->title(), QStringLiteral("Select ROM"));
  EXPECT_EQ(window->fraIPS->title(), QStringLiteral("Select IPS Patch"));
  EXPECT_EQ(window->cmdPatch->text().remove(QLatin1Char('&')), QStringLiteral("Patch ROM"));
  EXPECT_TRUE(window->lblDescription->text().startsWith(
      QStringLiteral("Many people hack ROM images. However, due to legal reasons")));
  EXPECT_TRUE(window->fraIPS->isVisibleTo(window));
  EXPECT_FALSE(window->fraModified->isVisibleTo(window));

  host.fileAnswers = {{true, QPath("rom.bin")}, {true, QPath("p.ips")}};
  window->cmdBrowse->click();
  window->cmdBrowseIPS->click();
  ASSERT_EQ(host.fileDialogs.size(), 2u);
  EXPECT_EQ(host.fileDialogs[0].dialog.DialogTitle, QStringLiteral("Select ROM"));
  EXPECT_EQ(host.fileDialogs[0].dialog.Filter, QStringLiteral("Binary ROM Images (*.BIN)|*.BIN"));
  EXPECT_EQ(host.fileDialogs[1].dialog.DialogTitle, QStringLiteral("Select IPS Patch"));
  EXPECT_EQ(host.fileDialogs[1].dialog.Filter,
            QStringLiteral("IPS Patches (*.IPS)|*.IPS|BPS Patches (*.BPS)|*.BPS"));
  EXPECT_EQ(host.fileDialogs[1].mode, FileDialogMode::Open);
  EXPECT_EQ(window->txtROM->text(), QPath("rom.bin"));
  EXPECT_EQ(window->txtIPS->text(), QPath("p.ips"));
}

TEST_F(IpsWindow, PatchesACopyThroughTheOutputDialog) {
  WriteFile(Path("p.ips"), {'P', 'A', 'T', 'C', 'H', 0, 2, 0, 0, 2, 0x4E, 0x71, 'E', 'O', 'F'});
  window->txtROM->setText(QPath("rom.bin"));
  window->txtIPS->setText(QPath("p.ips"));
  host.fileAnswers = {{false, {}}};
  window->cmdPatch->click();
  EXPECT_FALSE(window->Task().IsRunning()) << "a cancelled output dialog ends it";

  host.fileDialogs.clear();
  host.fileAnswers = {{true, QPath("out.bin")}};
  window->cmdPatch->click();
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
  EXPECT_EQ(ReadFile(Path("mod.bin")), modified);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"mod.bin", "new.ips", "rom.bin"}));
}

}  // namespace
}  // namespace zelvane::test
