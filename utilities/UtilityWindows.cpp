/*
 * Registers the tool commands and command-line file kinds with the main window. Most tools open a
 * fresh window each time through OpenNew. Combine, SMD files, and IPS and BPS files go through
 * OpenShared, which keeps one window per class in a QPointer slot of the main window; once that
 * window is destroyed the pointer reads null, and the next use makes a new one. About is a modal
 * dialog parented to the main widget, kept in its own slot and run with exec each time.
 */
#include "utilities/UtilityWindows.h"

#include "ui/IMainWindow.h"
#include "ui/WindowRegistry.h"
#include "utilities/windows/ToolWindow.h"
#include "utilities/windows/frmAbout.h"
#include "utilities/windows/frmBINtoSMD.h"
#include "utilities/windows/frmHexConvert.h"
#include "utilities/windows/frmIPS.h"
#include "utilities/windows/frmLockOn.h"
#include "utilities/windows/frmSMDtoBIN.h"

#include <QLineEdit>

namespace zelvane {
namespace {

template <typename Window>
Window* OpenNew(IMainWindow& main) {
  auto* window = new Window;
  main.AddChildWindow(window);
  FitChildFrame(*window);
  return window;
}

// Shows the one window of its kind that the Combine button and the command line reuse, making
// it on first use, and brings it forward. The main window owns the slot.
template <typename Window>
Window* OpenShared(IMainWindow& main) {
  // The key is the class's meta-object name, so each window type has its own slot, whichever
  // command opens it.
  QPointer<QWidget>& shared =
      main.SharedWindow(QLatin1String(Window::staticMetaObject.className()));
  if (shared.isNull()) {
    shared = OpenNew<Window>(main);
  } else {
    main.ActivateChildWindow(shared);
  }
  return static_cast<Window*>(shared.data());
}

void ShowAbout(IMainWindow& main) {
  QPointer<QWidget>& about = main.SharedWindow(QStringLiteral("frmAbout"));
  if (about.isNull()) about = new frmAbout(main.Widget());
  static_cast<frmAbout*>(about.data())->exec();
}

}  // namespace

void RegisterUtilityWindows() {
  RegisterToolCommand(QStringLiteral("Combine"),
                      [](IMainWindow& main) { OpenShared<frmLockOn>(main); });
  RegisterToolCommand(QStringLiteral("SMDtoBIN"), OpenNew<frmSMDtoBIN>);
  RegisterToolCommand(QStringLiteral("BINtoSMD"), OpenNew<frmBINtoSMD>);
  RegisterToolCommand(QStringLiteral("IPS"), OpenNew<frmIPS>);
  RegisterToolCommand(QStringLiteral("HexConvert"), OpenNew<frmHexConvert>);
  RegisterToolCommand(QStringLiteral("About"), ShowAbout);
  RegisterFileCommand(QStringLiteral("SMD"), [](IMainWindow& main, const QString& path) {
    // An SMD file given on the command line fills the first ROM field of the shared converter.
    OpenShared<frmSMDtoBIN>(main)->txtROM[0]->setText(path);
  });
  // The patcher applies either kind of patch.
  for (const QString& kind : {QStringLiteral("IPS"), QStringLiteral("BPS")}) {
    RegisterFileCommand(kind, [](IMainWindow& main, const QString& path) {
      frmIPS* window = OpenShared<frmIPS>(main);
      // The mode is set before the path goes in, so a reused patcher is switched to applying
      // whatever mode it was left in.
      window->SetMode(frmIPS::Mode::Apply);
      window->txtIPS->setText(path);
    });
  }
}

}  // namespace zelvane
