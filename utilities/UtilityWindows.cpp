#include "utilities/UtilityWindows.h"

#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"
#include "utilities/windows/ToolWindow.h"
#include "utilities/windows/frmAbout.h"
#include "utilities/windows/frmBINtoSMD.h"
#include "utilities/windows/frmHexConvert.h"
#include "utilities/windows/frmIPS.h"
#include "utilities/windows/frmLockOn.h"
#include "utilities/windows/frmSMDtoBIN.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace zelvane {
namespace {

// The one instance of each kind that the Combine and About buttons and the command line reuse.
QPointer<frmLockOn> sharedLockOn;
QPointer<frmSMDtoBIN> sharedSmdToBin;
QPointer<frmIPS> sharedIps;
QPointer<frmAbout> sharedAbout;

template <typename Window>
Window* OpenNew(frmMain& main) {
  auto* window = new Window;
  main.AddChildWindow(window);
  FitChildFrame(*window);
  return window;
}

// Shows the shared window of its kind, making it on first use, and brings it forward.
template <typename Window>
Window* OpenShared(frmMain& main, QPointer<Window>& shared) {
  if (shared.isNull()) {
    shared = OpenNew<Window>(main);
    return shared;
  }
  if (auto* frame = qobject_cast<QMdiSubWindow*>(shared->parentWidget())) {
    if (frame->isMinimized()) frame->showNormal();
    frame->show();
    main.Workspace()->setActiveSubWindow(frame);
  }
  return shared;
}

void ShowAbout(frmMain& main) {
  if (sharedAbout.isNull()) sharedAbout = new frmAbout(&main);
  sharedAbout->exec();
}

}  // namespace

void RegisterUtilityWindows() {
  RegisterToolCommand(QStringLiteral("Combine"),
                      [](frmMain& main) { OpenShared(main, sharedLockOn); });
  RegisterToolCommand(QStringLiteral("SMDtoBIN"), OpenNew<frmSMDtoBIN>);
  RegisterToolCommand(QStringLiteral("BINtoSMD"), OpenNew<frmBINtoSMD>);
  RegisterToolCommand(QStringLiteral("IPS"), OpenNew<frmIPS>);
  RegisterToolCommand(QStringLiteral("HexConvert"), OpenNew<frmHexConvert>);
  RegisterToolCommand(QStringLiteral("About"), ShowAbout);
  RegisterFileCommand(QStringLiteral("SMD"), [](frmMain& main, const QString& path) {
    OpenShared(main, sharedSmdToBin)->txtROM[0]->setText(path);
  });
  // The patcher applies either kind of patch.
  for (const QString& kind : {QStringLiteral("IPS"), QStringLiteral("BPS")}) {
    RegisterFileCommand(kind, [](frmMain& main, const QString& path) {
      frmIPS* window = OpenShared(main, sharedIps);
      window->SetMode(frmIPS::Mode::Apply);
      window->txtIPS->setText(path);
    });
  }
}

}  // namespace zelvane
