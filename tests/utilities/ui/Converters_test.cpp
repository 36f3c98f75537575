// The two SMD/BIN converter windows: their texts and dialogs, conversions run from the window
// giving the same bytes as the core tools, and failures on the status bar.
#include "tests/support/KeyboardReach.h"
#include "tests/utilities/ui/UtilityUiSupport.h"
#include "ui/SharedHelpers.h"
#include "utilities/core/SmdBin.h"
#include "utilities/windows/frmBINtoSMD.h"
#include "utilities/windows/frmSMDtoBIN.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelvane::test {
namespace {

// One browse dialog as a converter is expected to open it.
struct DialogRow {
  const char* title;
  const char* filter;
  FileDialogMode mode;
};

// One converter window's expected texts, keyed by the name its window is opened with.
struct ConverterRow {
  const char* key;
  const char* caption;
  const char* frames[2];
  const char* descriptionStart;
  DialogRow dialogs[2];
};

// Row i of `frames` and `dialogs` belongs to the source (0) and target (1) boxes.
const ConverterRow kConverters[] = {
    {"SMDtoBIN",
     "SMD -> BIN Converter",
     {"SMD ROM to use", "Binary ROM to create"},
     "Zelvane requires binary format ROMs.",
     {{"Select SMD ROM", "SMD ROM Files (*.SMD)|*.SMD", FileDialogMode::Open},
      {"Save Binary File", "Binary ROM Files (*.BIN)|*.BIN", FileDialogMode::Save}}},
    {"BINtoSMD",
     "BIN -> SMD Converter",
     {"Binary ROM to use", "SMD ROM to create"},
     "Sometimes, you may want to convert Binary format ROMs",
     {{"Select Binary ROM", "Binary ROM Files (*.BIN)|*.BIN", FileDialogMode::Open},
      {"Save SMD File", "SMD ROM Files (*.SMD)|*.SMD", FileDialogMode::Save}}},
};

class Converters : public UtilityWindowTest {};

TEST_F(Converters, ShowTheirTextsAndBrowseWithTheirDialogs) {
  for (const ConverterRow& row : kConverters) {
    SCOPED_TRACE(row.key);
    // Both converters are reached through their shared `ConverterWindow` type.
    auto* window = Press<ConverterWindow>(row.key);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QLatin1String(row.caption));
    EXPECT_TRUE(window->lblDescription->text().startsWith(QLatin1String(row.descriptionStart)));
    EXPECT_EQ(window->cmdConvert->text().remove(QLatin1Char('&')), QStringLiteral("Convert ROM"));
    for (int i = 0; i < 2; ++i) {
      const DialogRow& d = row.dialogs[i];
      EXPECT_EQ(ShownText(window->fraROM[i]->title()), QLatin1String(row.frames[i]));
      EXPECT_EQ(ShownText(window->cmdBrowse[i]->text()), QStringLiteral("Browse..."));
      host.fileDialogs.clear();
      // The first click takes the accepted answer and the second click the cancelled one.
      host.fileAnswers = {{true, QPath("chosen/rom.x")}, {false, {}}};
      window->cmdBrowse[i]->click();
      ASSERT_EQ(host.fileDialogs.size(), 1u);
      const SeenFileDialog& seen = host.fileDialogs[0];
      EXPECT_EQ(seen.mode, d.mode);
      EXPECT_EQ(seen.dialog.DialogTitle, QLatin1String(d.title));
      EXPECT_EQ(seen.dialog.Filter, QLatin1String(d.filter));
      // Open dialogs require the file to exist, and Save dialogs ask before replacing.
      EXPECT_EQ(seen.dialog.FileMustExist, d.mode == FileDialogMode::Open);
      EXPECT_EQ(seen.dialog.ConfirmReplace, d.mode == FileDialogMode::Save);
      EXPECT_EQ(window->txtROM[i]->text(), QPath("chosen/rom.x"));
      // The folder of the chosen file is remembered for the next dialog.
      EXPECT_EQ(RememberedFolder(), QPath("chosen/"));
      window->cmdBrowse[i]->click();  // cancelled
      // Cancelling leaves the box's earlier text untouched.
      EXPECT_EQ(window->txtROM[i]->text(), QPath("chosen/rom.x"));
    }
  }
}

TEST_F(Converters, ConvertBothWaysLikeTheCoreWithTheBarCountingBlocks) {
  // The ROM is 128 whole SMD blocks, so the conversion can succeed.
  const Bytes rom = Pattern(128 * kSmdBlockSize);
  WriteFile(Path("rom.bin"), rom);
  auto* toSmd = Press<frmBINtoSMD>("BINtoSMD");
  toSmd->txtROM[0]->setText(QPath("rom.bin"));
  toSmd->txtROM[1]->setText(QPath("rom.smd"));
  toSmd->cmdConvert->click();
  // The source box and the button stay disabled while the task runs, and return after it ends.
  EXPECT_FALSE(toSmd->fraROM[0]->isEnabled());
  EXPECT_FALSE(toSmd->cmdConvert->isEnabled());
  Finish(*toSmd);
  EXPECT_TRUE(toSmd->fraROM[0]->isEnabled());
  EXPECT_TRUE(toSmd->cmdConvert->isEnabled());
  EXPECT_EQ(StatusText(), QStringLiteral("BIN File converted successfully."));
  EXPECT_TRUE(ProgressAtRest());

  const Bytes smd = ReadFile(Path("rom.smd"));
  // The header is 512 bytes, and 512 + 128 × 16384 = 2097664.
  ASSERT_EQ(smd.size(), 2097664u);
  EXPECT_EQ(smd[0], 0x7F);
  EXPECT_EQ((Bytes{smd[1], smd[8], smd[9], smd[10]}), (Bytes{0x03, 0xAA, 0xBB, 0x06}));
  SilentProgress quiet;
  ASSERT_TRUE(ConvertBinToSmd(Path("rom.bin"), Path("core.smd"), quiet).ok());
  // The window must write exactly the bytes the core converter writes from the same file.
  EXPECT_EQ(smd, ReadFile(Path("core.smd")));

  auto* toBin = Press<frmSMDtoBIN>("SMDtoBIN");
  toBin->txtROM[0]->setText(QPath("rom.smd"));
  toBin->txtROM[1]->setText(QPath("back.bin"));
  toBin->cmdConvert->click();
  Finish(*toBin);
  EXPECT_EQ(StatusText(), QStringLiteral("SMD File converted successfully."));
  // Converting back must give the original BIN byte for byte.
  EXPECT_EQ(ReadFile(Path("back.bin")), rom);
}

TEST_F(Converters, FailuresEndOnTheStatusBarAndLeaveNoTarget) {
  struct Row {
    const char* key;
    std::size_t size;
    const char* source;
    const char* target;
    const char* status;
  };
  // The first two rows are one stray byte past whole blocks, one after a 512-byte header and one
  // without. The third row is an empty file, and the last names the source as its own target, so
  // only the "Error: " prefix is checked for it.
  const Row rows[] = {
      {"SMDtoBIN", 512 + 16384 * 3 + 1, "bad.smd", "out.bin", "Error: Invalid SMD File"},
      {"BINtoSMD", 16385, "bad.bin", "out.smd", "Error: Invalid Binary File"},
      {"BINtoSMD", 0, "empty.bin", "out.smd", "Error: Invalid Binary File"},
      {"BINtoSMD", 16384, "same.bin", "same.bin", nullptr},  // refused: the target is the source
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    const Bytes source = Pattern(row.size);
    WriteFile(Path(row.source), source);
    auto* window = Press<ConverterWindow>(row.key);
    window->txtROM[0]->setText(QPath(row.source));
    window->txtROM[1]->setText(QPath(row.target));
    window->cmdConvert->click();
    Finish(*window);
    if (row.status != nullptr) EXPECT_EQ(StatusText(), QLatin1String(row.status));
    EXPECT_TRUE(StatusText().startsWith(QStringLiteral("Error: ")));
    EXPECT_TRUE(ProgressAtRest());
    // The source must be left unchanged in every row, including the one naming it as the target.
    EXPECT_EQ(ReadFile(Path(row.source)), source);
    // When the target is the source, it exists already, so its absence is not checked.
    if (std::string(row.source) != row.target)
      EXPECT_FALSE(std::filesystem::exists(Path(row.target)));
  }
}

TEST_F(Converters, EmptyBoxesAreAnErrorAndEnterConverts) {
  auto* window = Press<frmBINtoSMD>("BINtoSMD");
  window->cmdConvert->click();
  EXPECT_TRUE(StatusText().startsWith(QStringLiteral("Error: ")));
  EXPECT_FALSE(window->Task().IsRunning());

  WriteFile(Path("rom.bin"), Pattern(kSmdBlockSize));
  window->txtROM[0]->setText(QPath("rom.bin"));
  window->txtROM[1]->setText(QPath("rom.smd"));
  // Enter in the target box starts a conversion, the same as the button.
  emit window->txtROM[1]->returnPressed();
  Finish(*window);
  EXPECT_EQ(StatusText(), QStringLiteral("BIN File converted successfully."));
}

}  // namespace
}  // namespace zelvane::test
