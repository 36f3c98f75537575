// Renders every tool window offscreen to PNG for looking them over: utility-screenshots OUT_DIR.
// Built as the target utility-screenshots (not part of the program).
#include "app/frmMain.h"
#include "ui/WindowRegistry.h"
#include "ui/widgets/StatusBar.h"
#include "utilities/UtilityWindows.h"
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
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

void Save(QWidget& widget, const QString& folder, const char* name) {
  widget.adjustSize();
  widget.grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// A ROM image with only a cartridge header, enough to be recognised.
QString MakeRom(const QTemporaryDir& dir, const char* name, const char* serial, const char* title) {
  QByteArray rom(0x10000, '\0');
  QByteArray titles = QByteArray(title).leftJustified(48, ' ');
  titles += titles;
  rom.replace(0x120, titles.size(), titles);
  rom.replace(0x180, 14, QByteArray(serial));
  const QString path = dir.filePath(QLatin1String(name));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(rom);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  zelvane::RegisterUtilityWindows();
  zelvane::frmMain main;
  QTemporaryDir roms;

  zelvane::frmSMDtoBIN smd;
  smd.txtROM[0]->setText(QStringLiteral("/home/user/roms/Sonic2.smd"));
  Save(smd, out, "frmSMDtoBIN");
  zelvane::frmBINtoSMD bin;
  Save(bin, out, "frmBINtoSMD");
  zelvane::frmIPS ips;
  Save(ips, out, "frmIPS");
  ips.SetMode(zelvane::frmIPS::Mode::Create);
  Save(ips, out, "frmIPS-create");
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
