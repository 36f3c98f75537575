#pragma once
// The monitors of the desktop and the extent of the virtual desktop they span, in pixels.

#include <QRect>
#include <QtGlobal>

#include <vector>

class QWidget;

namespace tolvar {

/// One monitor: its rectangle and work area in virtual-desktop pixels (right and bottom exclusive).
class clsMonitor {
 public:
  [[nodiscard]] qintptr Handle() const { return handle_; }
  void SetHandle(qintptr value) { handle_ = value; }
  [[nodiscard]] int Left() const { return left_; }
  void SetLeft(int value) { left_ = value; }
  [[nodiscard]] int Top() const { return top_; }
  void SetTop(int value) { top_ = value; }
  [[nodiscard]] int Right() const { return right_; }
  void SetRight(int value) { right_ = value; }
  [[nodiscard]] int Bottom() const { return bottom_; }
  void SetBottom(int value) { bottom_ = value; }
  [[nodiscard]] int WorkLeft() const { return workLeft_; }
  void SetWorkLeft(int value) { workLeft_ = value; }
  [[nodiscard]] int WorkTop() const { return workTop_; }
  void SetWorkTop(int value) { workTop_ = value; }
  [[nodiscard]] int WorkRight() const { return workRight_; }
  void SetWorkRight(int value) { workRight_ = value; }
  [[nodiscard]] int WorkBottom() const { return workBottom_; }
  void SetWorkBottom(int value) { workBottom_ = value; }
  [[nodiscard]] int Width() const { return right_ - left_; }
  [[nodiscard]] int Height() const { return bottom_ - top_; }

 private:
  qintptr handle_ = 0;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  int workLeft_ = 0, workTop_ = 0, workRight_ = 0, workBottom_ = 0;
};

/// What GetMonitorFrom... return when no monitor holds the point or window.
enum MonitorDefault : int {
  kMonitorDefaultToNull = 0,
  kMonitorDefaultToPrimary = 1,
  kMonitorDefaultToNearest = 2
};

/// The monitors, filled on creation and by Refresh, keyed by handle.
class clsMonitors {
 public:
  clsMonitors();

  [[nodiscard]] int DesktopLeft() const;
  [[nodiscard]] int DesktopTop() const;
  [[nodiscard]] int DesktopWidth() const;
  [[nodiscard]] int DesktopHeight() const;

  [[nodiscard]] int Count() const { return static_cast<int>(monitors_.size()); }
  /// The monitor at 1-based position `index`, or null.
  [[nodiscard]] const clsMonitor* Item(int index) const;
  [[nodiscard]] const clsMonitor* ItemByHandle(qintptr handle) const;

  /// The monitor of the window's centre; -1 without any screen.
  [[nodiscard]] qintptr GetMonitorFromWindow(const QWidget* window, int dwFlags) const;
  /// The monitor holding the pixel (X, Y); -1 without any screen.
  [[nodiscard]] qintptr GetMonitorFromXYPoint(int X, int Y, int dwFlags) const;
  /// Centres the form on the monitor of `referenceForm`, or of the point (1, 1) without one.
  void CenterFormOnMonitor(QWidget* formToCenter, const QWidget* referenceForm = nullptr) const;
  void Refresh();

 private:
  [[nodiscard]] QRect Desktop() const;
  [[nodiscard]] qintptr Resolve(const QPoint& point, int dwFlags) const;

  std::vector<clsMonitor> monitors_;
};

}  // namespace tolvar
