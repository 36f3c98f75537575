#include "app/frmMain.h"

#include "app/MainToolbarEvents.h"
#include "ui/AppIcon.h"
#include "ui/WorkspaceFit.h"
#include "ui/platform/DialogHost.h"
#include "ui/platform/Twips.h"
#include "ui/widgets/Coolbar.h"
#include "ui/widgets/MdiArrange.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StatusBar.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

#include "ui/platform/ToolbarExtent.h"
#include "ui/platform/ToolbarLoader.h"

#include <tolvar/Component.h>
#include <tolvar/Error.h>

#include <algorithm>
#include <exception>

// The main toolbar's stored properties live in the library's resources; a static library's
// resources must be named once to be linked in.
static void InitToolbarResources() {
  Q_INIT_RESOURCE(toolbars);
}

namespace zelvane {
namespace {

constexpr int kRomPictureSize = 48;
constexpr int kButtonsBandWidth = 2850;  // twips
constexpr int kToolbarMargin = 16;       // pixels: gripper, band edges and a little air
const QString kButtonsBand = QStringLiteral("Buttons");
const QString kToolbarProperties = QStringLiteral(":/toolbars/frmMain.tlbToolbar.tolvar");
const QString kToolbarFailure = QStringLiteral("The main toolbar could not be created.");

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  if (CurrentMainWindow() == nullptr) SetCurrentMainWindow(this);
  InitToolbarResources();
  setWindowTitle(QStringLiteral("Zelvane"));
  setAcceptDrops(true);
  // Made top to bottom, so that the accessibility tree, which follows the order in which the
  // children were made, reads as the window does: toolbar, workspace, status bar.
  BuildCoolbar();
  workspace_ = new QMdiArea(this);
  workspace_->setBackground(palette().brush(QPalette::Dark));
  workspace_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  workspace_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(workspace_);
  sbStatus = new StatusBar(this);
  setStatusBar(sbStatus);
  // Drawn when first looked up: the badges' text would load fonts before the first frame.
  imgSonic = ImageList([] { return MakeRomPictures(kRomPictureSize); });
  setWindowIcon(StartingAppIcon());
  BuildWindowMenu();
}

frmMain::~frmMain() {
  if (toolbarWidget_ && toolbarEvents_) tlbToolbar->Unadvise(toolbarEvents_.get());
  if (CurrentMainWindow() == this) SetCurrentMainWindow(nullptr);
}

void frmMain::ShowStatusText(const QString& text) {
  sbStatus->SetPanelText(1, text);
}

void frmMain::ShowProgressRange(double min, double max) {
  pbProgress->SetMin(min);
  pbProgress->SetMax(max);
}

void frmMain::ShowProgressValue(double value) {
  pbProgress->SetValue(value);
}

void frmMain::BuildCoolbar() {
  clbCoolbar = new Coolbar(this);
  auto* buttons = new QWidget;
  buttons->setObjectName(QStringLiteral("tlbToolbarPlaceholder"));
  clbCoolbar->AddBand(
      BandLayout{kButtonsBand, buttons, 0, TwipsToPixelsY(705), TwipsToPixelsX(2850), false});
  pbProgress = new ProgressBar;
  pbProgress->setObjectName(QStringLiteral("pbProgress"));
  clbCoolbar->AddBand(BandLayout{QStringLiteral("ProgressBar"), pbProgress, TwipsToPixelsX(1140),
                                 TwipsToPixelsY(375), TwipsToPixelsX(1200), true});
  // The band container takes the place of a menu bar: across the top, above the workspace.
  setMenuWidget(clbCoolbar);
}

void frmMain::Start(const QStringList& arguments) {
  RestorePlacement();
  InstallToolbar();
  RunCommandLine(arguments);
}

void frmMain::InstallToolbar() {
  QString error;
  tolvar::IToolbarControl* control = CreateToolbar(clbCoolbar->Band(kButtonsBand), &error);
  if (control != nullptr) {
    try {
      control->LoadStoredProperties(kToolbarProperties);
    } catch (const std::exception& failure) {
      // The control still works without its buttons; the user learns why they are missing.
      ShowMessageBox(QStringLiteral("Zelvane"),
                     QStringLiteral("The main toolbar's buttons could not be loaded.\n") +
                         QString::fromLocal8Bit(failure.what()),
                     MessageIcon::Exclamation);
    }
  }
  AttachToolbar(control, error);
}

void frmMain::AttachToolbar(tolvar::IToolbarControl* control, const QString& error) {
  if (control == nullptr || control->Widget() == nullptr) {
    QString text = kToolbarFailure;
    if (!error.isEmpty()) text += QLatin1Char('\n') + error;
    ShowMessageBox(QStringLiteral("Zelvane"), text, MessageIcon::Exclamation);
    return;
  }
  tlbToolbar = control;
  toolbarWidget_ = control->Widget();
  toolbarEvents_ = std::make_unique<MainToolbarEvents>(*this);
  tlbToolbar->Advise(toolbarEvents_.get());
  clbCoolbar->ReplaceBandChild(kButtonsBand, control->Widget());
  // Every button stays in reach: the band grows past its usual width when the buttons need it.
  const int needed = ButtonsExtent(*control).width() + kToolbarMargin;
  clbCoolbar->SetBandWidth(kButtonsBand, std::max(TwipsToPixelsX(kButtonsBandWidth), needed));
}

void frmMain::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  if (wholeIcon_) return;
  wholeIcon_ = true;
  // The icon's larger sizes a moment after the first frame, when the window is idle: the first
  // questions of a screen reader come just after that frame.
  constexpr int kWholeIconDelayMs = 250;
  QTimer::singleShot(kWholeIconDelayMs, this, [this] {
    QApplication::setWindowIcon(AppIcon());
    setWindowIcon(AppIcon());
  });
}

QMdiSubWindow* frmMain::AddChildWindow(QWidget* child) {
  QMdiSubWindow* window = workspace_->addSubWindow(child);
  FitToWorkspace(*window);
  window->show();
  return window;
}

void frmMain::ActivateChildWindow(QWidget* child) {
  auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
  if (frame == nullptr) return;
  if (frame->isMinimized()) frame->showNormal();
  frame->show();
  workspace_->setActiveSubWindow(frame);
}

}  // namespace zelvane
