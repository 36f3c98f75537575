// frmMain: the Window menu, the placement kept between runs, and closing.
#include "app/frmMain.h"

#include "app/WindowPlacement.h"
#include "common/TextHelpers.h"
#include "ui/CloseGuard.h"
#include "ui/platform/Twips.h"
#include "ui/widgets/MdiArrange.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace zelvane {
namespace {

// Indexed by WindowArrangement value. BuildWindowMenu casts each index to the enum, so this order
// must follow the enum's order and the cases in Arrange.
const char* const kArrangementCaptions[] = {"&Cascade", "Tile &Horizontally", "Tile &Vertically",
                                            "&Arrange Icons"};

QString MenuText(int number, QString title) {
  // Doubling each ampersand makes it show as itself, not as a mnemonic. Windows 1 to 9 also get a
  // digit accelerator: number 3 with title "A&B" gives "&3 A&&B", shown as "3 A&B". Number 10
  // gives the bare title.
  title.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(title) : title;
}

}  // namespace

// Only the arrangement items are built here. RefreshWindowList appends the window entries below
// them each time the menu opens.
void frmMain::BuildWindowMenu() {
  mnuWindow = new QMenu(QStringLiteral("Window"), this);
  for (int i = 0; i < static_cast<int>(mnuWindowArrangement.size()); ++i) {
    QAction* item = mnuWindow->addAction(QLatin1String(kArrangementCaptions[i]));
    // The index is captured by value, so each item keeps its own arrangement.
    connect(item, &QAction::triggered, this,
            [this, i] { Arrange(static_cast<WindowArrangement>(i)); });
    mnuWindowArrangement[i] = item;
  }
  // The window list is rebuilt on every opening, so titles and the checked entry match the
  // workspace at that moment.
  connect(mnuWindow, &QMenu::aboutToShow, this, &frmMain::RefreshWindowList);
}

void frmMain::RefreshWindowList() {
  // Only actions added by the last refresh are held in windowList_, the separator included.
  // Deleting them drops them from the menu and leaves the arrangement items alone.
  qDeleteAll(windowList_);
  windowList_.clear();
  const QList<QMdiSubWindow*> children = workspace_->subWindowList(QMdiArea::CreationOrder);
  int number = 0;
  for (QMdiSubWindow* child : children) {
    // Hidden windows are left out, but minimised ones are still listed.
    if (!child->isVisible() && !child->isMinimized()) continue;
    // The separator is added only once a window is listed. It goes into windowList_ so the next
    // refresh removes it too.
    if (windowList_.isEmpty()) windowList_ << mnuWindow->addSeparator();
    QAction* item = mnuWindow->addAction(MenuText(++number, child->windowTitle()));
    item->setCheckable(true);
    item->setChecked(child == workspace_->activeSubWindow());
    connect(item, &QAction::triggered, this, [this, child] {
      // The stored pointer is checked against the current list first, so clicking the entry of a
      // window closed since the menu opened does nothing.
      if (workspace_->subWindowList().contains(child)) workspace_->setActiveSubWindow(child);
    });
    windowList_ << item;
  }
}

void frmMain::PopupWindowMenu() {
  PopupWindowMenu(QCursor::pos());
}

void frmMain::PopupWindowMenu(const QPoint& globalPos) {
  mnuWindow->popup(globalPos);
}

void frmMain::Arrange(WindowArrangement arrangement) {
  switch (arrangement) {
    case WindowArrangement::Cascade:
      CascadeChildren(*workspace_);
      break;
    case WindowArrangement::TileHorizontal:
      TileChildren(*workspace_, true);
      break;
    case WindowArrangement::TileVertical:
      TileChildren(*workspace_, false);
      break;
    case WindowArrangement::Icons:
      ArrangeIcons(*workspace_);
      break;
  }
}

// Placement is kept in twips. The primary screen goes to ReadStartPos in twips, and the result is
// turned back into pixels. With no primary screen, an empty rectangle is passed and no correction
// is made.
void frmMain::RestorePlacement() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QRect screen = primary != nullptr ? primary->geometry() : QRect();
  const StartPos pos =
      ReadStartPos(QRect(PixelsToTwipsX(screen.x()), PixelsToTwipsY(screen.y()),
                         PixelsToTwipsX(screen.width()), PixelsToTwipsY(screen.height())));
  QRect frame(TwipsToPixelsX(pos.left), TwipsToPixelsY(pos.top), TwipsToPixelsX(pos.width),
              TwipsToPixelsY(pos.height));
  bool broughtBack = false;
  if (primary != nullptr) {
    QList<QRect> screens;
    for (const QScreen* each : QGuiApplication::screens()) screens << each->availableGeometry();
    const QRect stored = frame;
    // Every screen's available area is offered, with the primary's as the fallback. A frame
    // changed here counts as brought back.
    frame = BringOntoScreens(frame, screens, primary->availableGeometry(), minimumSizeHint());
    broughtBack = frame != stored;
  }
  move(frame.topLeft());
  resize(frame.size());
  if (broughtBack) {
    // The toolbar, installed next, may widen the window past its minimum of now: a window that
    // was brought back stays whole on the screen once it has its real size.
    QTimer::singleShot(0, this, [this, area = primary->availableGeometry()] {
      // A maximised or minimised window is not moved, since its frame is not the placement being
      // corrected.
      if (!isMaximized() && !isMinimized()) {
        const QRect inside = FitInside(frameGeometry(), area);
        // Moving by the offset between the fitted and the current frame works whatever the
        // border's size. For example, a frame at x 1900 fitted to x 1700 moves the window 200
        // pixels left.
        move(this->pos() + inside.topLeft() - frameGeometry().topLeft());
      }
    });
  }
  // The window is shown only after its geometry is set, in the stored state.
  switch (pos.state) {
    case PlacementState::Minimised:
      showMinimized();
      break;
    case PlacementState::Maximised:
      showMaximized();
      break;
    case PlacementState::Normal:
      show();
      break;
  }
}

// The current pixel geometry is stored in twips, whatever the state, maximised included.
void frmMain::StorePlacement() const {
  StartPos pos;
  pos.state = isMinimized()   ? PlacementState::Minimised
              : isMaximized() ? PlacementState::Maximised
                              : PlacementState::Normal;
  pos.top = PixelsToTwipsY(y());
  pos.left = PixelsToTwipsX(x());
  pos.width = PixelsToTwipsX(width());
  pos.height = PixelsToTwipsY(height());
  StoreStartPos(pos);
}

namespace {

// Null when the child's widget is not a CloseGuard. Such windows are never asked and are simply
// closed.
CloseGuard* GuardOf(const QMdiSubWindow* child) {
  return dynamic_cast<CloseGuard*>(child->widget());
}

}  // namespace

// Guards are asked in creation order. The first refusal stops the round: guards that already
// agreed get CloseCancelled, and later ones are never asked.
bool frmMain::AgreeToCloseChildren() {
  QList<CloseGuard*> agreed;
  for (const QMdiSubWindow* child : workspace_->subWindowList(QMdiArea::CreationOrder)) {
    CloseGuard* guard = GuardOf(child);
    if (guard == nullptr) continue;
    if (!guard->AgreeToClose()) {
      for (CloseGuard* each : agreed) each->CloseCancelled();
      return false;
    }
    agreed << guard;
  }
  return true;
}

bool frmMain::CloseChildren() {
  // Every window is asked before any closes, so a Cancel anywhere leaves all of them as they were.
  if (!closingWithoutQuestions_ && !AgreeToCloseChildren()) return false;
  // QPointer turns null once a window is destroyed, so a child deleted while another closes is
  // skipped, not touched.
  QList<QPointer<QMdiSubWindow>> children;
  for (QMdiSubWindow* child : workspace_->subWindowList(QMdiArea::CreationOrder)) children << child;
  for (const QPointer<QMdiSubWindow>& child : children) {
    if (child) child->close();
  }
  bool allClosed = true;
  for (const QPointer<QMdiSubWindow>& child : children) {
    // A child still visible after close() refused. Its guard is told the close was cancelled, and
    // the result becomes false.
    if (!child || !child->isVisible()) continue;
    allClosed = false;
    if (CloseGuard* guard = GuardOf(child)) guard->CloseCancelled();
  }
  return allClosed;
}

void frmMain::CloseWithoutQuestions() {
  // The flag makes CloseChildren skip the question round. It is cleared after close() returns, so
  // later closes ask again.
  closingWithoutQuestions_ = true;
  for (const QMdiSubWindow* child : workspace_->subWindowList(QMdiArea::CreationOrder)) {
    CloseGuard* guard = GuardOf(child);
    if (guard == nullptr) continue;
    // Each guard gives up its changes and names what was lost. Non-empty names are escaped and
    // reported on stderr.
    const QString lost = guard->DiscardOnClose();
    if (!lost.isEmpty()) {
      std::fprintf(stderr, "zelvane: closed without saving: %s\n",
                   EscapeForDisplay(lost.toUtf8().toStdString()).c_str());
    }
  }
  // The reports are flushed before the window closes.
  std::fflush(stderr);
  close();
  closingWithoutQuestions_ = false;
}

void frmMain::closeEvent(QCloseEvent* event) {
  // A child window that refuses to close keeps the whole frame open.
  if (!CloseChildren()) {
    event->ignore();
    return;
  }
  // Placement is stored only once every child has closed. Closed is emitted last.
  StorePlacement();
  event->accept();
  emit Closed();
}

}  // namespace zelvane
