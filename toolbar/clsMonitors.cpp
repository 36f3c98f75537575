// Monitors over Qt's screens. A screen's handle is its QScreen address, stable while it exists.
#include "toolbar/clsMonitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace tolvar {
namespace {

// Without an application instance QGuiApplication::screens() cannot be asked, so this returns no
// screens and every caller takes its no-screen path.
QList<QScreen*> Screens() {
  return QGuiApplication::instance() ? QGuiApplication::screens() : QList<QScreen*>{};
}

qintptr HandleOf(const QScreen* screen) {
  return reinterpret_cast<qintptr>(screen);
}

// QRect::right() is inclusive, so right and bottom are computed as left + width and top + height
// to make them exclusive: a 1920-wide screen at 0 gets Right 1920.
clsMonitor MonitorOf(const QScreen* screen) {
  const QRect r = screen->geometry();
  const QRect w = screen->availableGeometry();
  clsMonitor m;
  m.SetHandle(HandleOf(screen));
  m.SetLeft(r.left());
  m.SetTop(r.top());
  m.SetRight(r.left() + r.width());
  m.SetBottom(r.top() + r.height());
  m.SetWorkLeft(w.left());
  m.SetWorkTop(w.top());
  m.SetWorkRight(w.left() + w.width());
  m.SetWorkBottom(w.top() + w.height());
  return m;
}

// Distance from the point to the nearest pixel of the rectangle, zero inside; for the rectangle
// 0,0 100x100 and the point (150, 50), dx = 150 - 99 = 51 and dy = 0, giving 2601.
int DistanceSquared(const QRect& r, const QPoint& p) {
  const int dx = std::max({r.left() - p.x(), 0, p.x() - r.right()});
  const int dy = std::max({r.top() - p.y(), 0, p.y() - r.bottom()});
  return dx * dx + dy * dy;
}

}  // namespace

clsMonitors::clsMonitors() {
  Refresh();
}

// The union of every screen's geometry; with no screens it stays an empty QRect, so the Desktop
// getters report zero sizes.
QRect clsMonitors::Desktop() const {
  QRect all;
  for (const QScreen* s : Screens()) all |= s->geometry();
  return all;
}

int clsMonitors::DesktopLeft() const {
  return Desktop().left();
}
int clsMonitors::DesktopTop() const {
  return Desktop().top();
}
int clsMonitors::DesktopWidth() const {
  return Desktop().width();
}
int clsMonitors::DesktopHeight() const {
  return Desktop().height();
}

// Positions are 1-based: Item(1) is monitors_[0], and 0 or Count() + 1 give null.
const clsMonitor* clsMonitors::Item(int index) const {
  return index >= 1 && index <= Count() ? &monitors_[index - 1] : nullptr;
}

const clsMonitor* clsMonitors::ItemByHandle(qintptr handle) const {
  for (const clsMonitor& m : monitors_)
    if (m.Handle() == handle) return &m;
  return nullptr;
}

// Handles come from screen addresses, so the lookup before each push keeps a screen listed twice
// from being added twice.
void clsMonitors::Refresh() {
  monitors_.clear();
  QList<QScreen*> screens = Screens();
  // Left to right, then top to bottom: the order a sweep over the desktop meets them.
  std::stable_sort(screens.begin(), screens.end(), [](const QScreen* a, const QScreen* b) {
    const QPoint pa = a->geometry().topLeft(), pb = b->geometry().topLeft();
    return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
  });
  for (const QScreen* s : screens)
    if (!ItemByHandle(HandleOf(s))) monitors_.push_back(MonitorOf(s));
}

// The containing screen is searched in Qt's screen order, not the sorted order of monitors_.
// Default-to-null, and any flag other than primary or nearest, yields 0.
qintptr clsMonitors::Resolve(const QPoint& point, int dwFlags) const {
  const QList<QScreen*> screens = Screens();
  if (screens.isEmpty()) return -1;
  for (const QScreen* s : screens)
    if (s->geometry().contains(point)) return HandleOf(s);
  if (dwFlags == kMonitorDefaultToPrimary) return HandleOf(QGuiApplication::primaryScreen());
  if (dwFlags != kMonitorDefaultToNearest) return 0;
  const QScreen* nearest = nullptr;
  int best = std::numeric_limits<int>::max();
  for (const QScreen* s : screens) {
    const int d = DistanceSquared(s->geometry(), point);
    // Only a strictly smaller distance replaces the best, so on a tie the earlier screen wins.
    if (d < best) best = d, nearest = s;
  }
  return HandleOf(nearest);
}

qintptr clsMonitors::GetMonitorFromXYPoint(int X, int Y, int dwFlags) const {
  return Resolve(QPoint(X, Y), dwFlags);
}

qintptr clsMonitors::GetMonitorFromWindow(const QWidget* window, int dwFlags) const {
  if (Screens().isEmpty()) return -1;
  if (!window)
    return dwFlags == kMonitorDefaultToNull ? 0 : HandleOf(QGuiApplication::primaryScreen());
  // The centre of the top-level window's frame decides, so a child widget resolves to the monitor
  // of the window it sits in.
  return Resolve(window->window()->frameGeometry().center(), dwFlags);
}

void clsMonitors::CenterFormOnMonitor(QWidget* formToCenter, const QWidget* referenceForm) const {
  if (!formToCenter) return;
  const qintptr handle = referenceForm
                             ? GetMonitorFromWindow(referenceForm, kMonitorDefaultToNearest)
                             : GetMonitorFromXYPoint(1, 1, kMonitorDefaultToPrimary);
  // The handle is looked up in the list from the last Refresh; a screen added since is not there,
  // and the form is then centred on the whole desktop.
  const clsMonitor* m = ItemByHandle(handle);
  // The full monitor rectangle is used, not its work area.
  const QRect area = m ? QRect(m->Left(), m->Top(), m->Width(), m->Height()) : Desktop();
  const QSize size = formToCenter->frameGeometry().size();
  formToCenter->move(area.left() + (area.width() - size.width()) / 2,
                     area.top() + (area.height() - size.height()) / 2);
}

}  // namespace tolvar
