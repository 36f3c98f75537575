#pragma once
// The one process-wide tooltip window.

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace tolvar {

/// Shows `text` just below the cursor, kept inside the desktop; remembers `ownerWindow` and hides
/// itself when another window becomes active. Returns true.
bool ShowTooltip(const QString& text, QWidget* ownerWindow, const QFont* font);

/// Hides the tooltip window if there is one.
void HideTooltip();

/// The tooltip window while shown, else null (for tests).
QWidget* CurrentTooltipWindow();

/// The text as the tooltip label shows it: "&&" becomes "&", a lone access-key "&" is dropped.
QString TooltipDisplayText(const QString& text);

/// Where the tooltip window goes for a label of `label` size: at the cursor (-2, +18), the label
/// plus its frame, pulled back inside the right and bottom edges of `desktop` (not the left or
/// top).
QRect TooltipGeometry(const QPoint& cursor, const QSize& label, const QRect& desktop);

/// What the tooltip asks of the desktop. Tests replace it to drive the window offscreen; an empty
/// function falls back to the real cursor, active window or virtual desktop.
struct TooltipEnvironment {
  std::function<QPoint()> cursorPos;
  std::function<QWidget*()> activeWindow;
  std::function<QRect()> desktop;
};
void SetTooltipEnvironment(TooltipEnvironment environment);

/// The borderless, non-activating window itself: `lblTip` at (3, 2) and the 100 ms owner check.
class frmTooltip : public QWidget {
  Q_OBJECT

 public:
  frmTooltip(const QString& text, QWidget* ownerWindow, const QFont* font);

  [[nodiscard]] QLabel* Label() const { return lblTip; }
  [[nodiscard]] QTimer* CheckTimer() const { return tmrTip; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void CheckOwner();

  QLabel* lblTip;
  QTimer* tmrTip;
  QPointer<QWidget> owner_;
  bool hadOwner_;
};

}  // namespace tolvar
