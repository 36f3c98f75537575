/*
 * Builds the main window: a workspace of child windows in the centre, a band container across the
 * top holding a placeholder for the toolbar and a progress bar, and a status bar below. The first
 * window built becomes the one that frmMain::Instance returns, until it is destroyed. Start must
 * follow construction: it records the command line, restores the window's placement and only then
 * puts the loaded toolbar into the placeholder's band. When the toolbar cannot be loaded, a
 * message says why and the placeholder stays.
 */
#include "shell/frmMain.h"

#include "shell/Coolbar.h"
#include "shell/DialogHost.h"
#include "shell/MdiArrange.h"
#include "shell/ProgressBar.h"
#include "shell/StatusBar.h"
#include "shell/Twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#if __has_include("shell/ToolbarLoader.h")
#include "shell/ToolbarLoader.h"
// Set only when the loader's header is found at build time; without it the toolbar band keeps its
// placeholder.
#define ZELVANE_HAS_TOOLBAR_LOADER 1
#endif

#include <tolvar/Component.h>

namespace zelvane {
namespace {

frmMain* gInstance = nullptr;

constexpr int kRomPictureSize = 48;
const QString kButtonsBand = QStringLiteral("Buttons");

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  // A second main window leaves the first one registered.
  if (gInstance == nullptr) gInstance = this;
  setWindowTitle(QStringLiteral("Zelvane"));
  workspace_ = new QMdiArea(this);
  workspace_->setBackground(palette().brush(QPalette::Dark));
  workspace_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  workspace_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(workspace_);
  BuildCoolbar();
  sbStatus = new StatusBar(this);
  setStatusBar(sbStatus);
  imgSonic = MakeRomPictures(kRomPictureSize);
  setWindowIcon(QIcon(imgSonic.Picture(QStringLiteral("S2"))));
  BuildWindowMenu();
}

frmMain::~frmMain() {
  // Clears the pointer only when it refers to this window.
  if (gInstance == this) gInstance = nullptr;
}

frmMain* frmMain::Instance() {
  return gInstance;
}

void frmMain::BuildCoolbar() {
  clbCoolbar = new Coolbar(this);
  auto* buttons = new QWidget;
  // Stands in the Buttons band until AttachToolbar swaps in the control's widget.
  buttons->setObjectName(QStringLiteral("tlbToolbarPlaceholder"));
  clbCoolbar->AddBand(
      BandSpec{kButtonsBand, buttons, 0, TwipsToPixelsY(705), TwipsToPixelsX(2850), false});
  pbProgress = new ProgressBar;
  pbProgress->setObjectName(QStringLiteral("pbProgress"));
  clbCoolbar->AddBand(BandSpec{QStringLiteral("ProgressBar"), pbProgress, TwipsToPixelsX(1140),
                               TwipsToPixelsY(375), TwipsToPixelsX(1200), true});
  // The band container takes the place of a menu bar: across the top, above the workspace.
  setMenuWidget(clbCoolbar);
}

void frmMain::Start(const QString& commandLine) {
  commandLine_ = commandLine;
  RestorePlacement();
  InstallToolbar();
}

void frmMain::InstallToolbar() {
#ifdef ZELVANE_HAS_TOOLBAR_LOADER
  QString error;
  tolvar::IToolbarControl* control = CreateToolbar(clbCoolbar->Band(kButtonsBand), &error);
  AttachToolbar(control, error);
#endif
}

void frmMain::AttachToolbar(tolvar::IToolbarControl* control, const QString& error) {
  // A control without a widget counts as a failure too; tlbToolbar is then left unset.
  if (control == nullptr || control->Widget() == nullptr) {
    QString text = QStringLiteral("The main toolbar could not be created.");
    if (!error.isEmpty()) text += QLatin1Char('\n') + error;
    ShowMessageBox(QStringLiteral("Zelvane"), text, MessageIcon::Exclamation);
    return;
  }
  tlbToolbar = control;
  clbCoolbar->ReplaceBandChild(kButtonsBand, control->Widget());
}

QMdiSubWindow* frmMain::AddChildWindow(QWidget* child) {
  QMdiSubWindow* window = workspace_->addSubWindow(child);
  // Shown explicitly, since a sub-window added to a workspace that is already visible would stay
  // hidden.
  window->show();
  return window;
}

}  // namespace zelvane
