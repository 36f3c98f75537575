// Renders every tool window offscreen to PNG for looking them over: utility-screenshots OUT_DIR.
// Built as the target utility-screenshots (not part of the program).
#include "app/frmMain.h"
#include "ui/WindowRegistry.h"
#include "ui/widgets/StatusBar.h"
#include "utilities/UtilityWindows.h"
#include "utilities/windows/PatchList.h"
#include "utilities/windows/frmAbout.h"
#include "utilities/windows/frmBINtoSMD.h"
#include "utilities/windows/frmHexConvert.h"
#include "utilities/windows/frmIPS.h"
#include "utilities/windows/frmLockOn.h"
#include "utilities/windows/frmSMDtoBIN.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Sizes the widget to its layout's hint before grabbing, so windows that were never shown still
// come out at their natural size; the PNG goes to folder/name.png.
void Save(QWidget& widget, const QString& folder, const char* name) {
  widget.adjustSize();
  widget.grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// A ROM image with only a cartridge header, enough to be recognised.
QString MakeRom(const QTemporaryDir& dir, const char* name, const char* serial, const char* title) {
  // The image is 0x10000 zero bytes; the title is space-padded to 48 bytes and written twice,
  // filling 0x120 to 0x17F, and the serial follows at 0x180.
  QByteArray rom(0x10000, '\0');
  QByteArray titles = QByteArray(title).leftJustified(48, ' ');
  titles += titles;
  rom.replace(0x120, titles.size(), titles);
  // Both serials passed in are 14 characters, so this overwrites in place and the image keeps its
  // 0x10000 bytes; a longer or shorter serial would change the size.
  rom.replace(0x180, 14, QByteArray(serial));
  const QString path = dir.filePath(QLatin1String(name));
  QFile file(path);
  // A file that cannot be opened is skipped without a word; the path is returned either way.
  if (file.open(QIODevice::WriteOnly)) file.write(rom);
  return path;
}

// Two IPS patches that both change the byte at 0x18000.
QString MakePatch(const QTemporaryDir& dir, const char* name, char value) {
  // The length 10 keeps the zero bytes that strlen would stop at. One record: offset bytes 01 80
  // 00 give 0x18000, size bytes 00 02 give two bytes, both set to value, then the EOF marker.
  const QByteArray patch = QByteArray("PATCH\x01\x80\x00\x00\x02", 10) + value + value + "EOF";
  const QString path = dir.filePath(QLatin1String(name));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(patch);
  return path;
}

// The patcher with two patches in its list, and the question their clash asks.
void SavePatcherWithClash(const QTemporaryDir& roms, const QString& out) {
  zelvane::frmIPS ips;
  ips.txtROM->setText(
      MakeRom(roms, "s3.bin", "GM MK-1079 -00", "SONIC THE             HEDGEHOG 3"));
  for (const char* name : {"level-edits.ips", "new-music.ips"}) {
    // Each patch writes its file name's first letter, 'l' or 'n', so the two patches put different
    // bytes at the same place.
    ips.txtIPS->setText(MakePatch(roms, name, name[0]));
    ips.AddPatch();
  }
  ips.show();
  // Lets the pending show and layout events run before the grab.
  QApplication::processEvents();
  Save(ips, out, "frmIPS-two-patches");
  // The question box is built from the same text the patcher asks with and is only grabbed, never
  // executed, so the run does not stop for an answer.
  QMessageBox question(
      QMessageBox::Question, ips.windowTitle(),
      zelvane::frmIPS::ClashQuestion({"level-edits.ips", "new-music.ips", 0x18000}),
      QMessageBox::Yes | QMessageBox::No);
  Save(question, out, "frmIPS-clash");
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QApplication, which picks its platform when it is constructed; a platform
  // already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Without OUT_DIR the exit status is 2 and nothing is written.
  if (argc < 2) return 2;
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  // Registers the tool commands that ToolCommandFor looks up further down.
  zelvane::RegisterUtilityWindows();
  zelvane::frmMain main;
  // The made-up ROMs and patches are written here and removed when the program ends.
  QTemporaryDir roms;

  zelvane::frmSMDtoBIN smd;
  // Only the text box is filled; no file at that path is read.
  smd.txtROM[0]->setText(QStringLiteral("/home/user/roms/Sonic2.smd"));
  Save(smd, out, "frmSMDtoBIN");
  zelvane::frmBINtoSMD bin;
  Save(bin, out, "frmBINtoSMD");
  zelvane::frmIPS ips;
  Save(ips, out, "frmIPS");
  ips.SetMode(zelvane::frmIPS::Mode::Create);
  Save(ips, out, "frmIPS-create");
  SavePatcherWithClash(roms, out);
  zelvane::frmHexConvert hex;
  hex.txtValue->setText(QStringLiteral("1B0"));
  Save(hex, out, "frmHexConvert");
  zelvane::frmAbout about;
  Save(about, out, "frmAbout");
  about.AnimationStep();
  Save(about, out, "frmAbout-frame2");

  zelvane::frmLockOn lockOn;
  Save(lockOn, out, "frmLockOn-empty");
  lockOn.TakeRom(0, MakeRom(roms, "sk.bin", "GM MK-1563 -00", "SONIC & KNUCKLES"));
  // Writes s3.bin again, with the same header it already had.
  lockOn.TakeRom(1, MakeRom(roms, "s3.bin", "GM MK-1079 -00", "SONIC THE             HEDGEHOG 3"));
  Save(lockOn, out, "frmLockOn-s3");

  main.resize(1000, 700);
  main.show();
  for (const char* key : {"Combine", "SMDtoBIN", "IPS", "HexConvert"})
    (*zelvane::ToolCommandFor(QLatin1String(key)))(main);
  main.Arrange(zelvane::WindowArrangement::Cascade);
  main.sbStatus->SetPanelText(1, QStringLiteral("ROM Patched."));
  main.grab().save(out + QStringLiteral("/frmMain-with-tools.png"));
  return 0;
}
