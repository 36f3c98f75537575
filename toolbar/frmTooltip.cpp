// The tooltip window: one at a time in the process, shown without taking the focus.
#include "toolbar/frmTooltip.h"

#include "toolbar/clsMonitors.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace tolvar {
namespace {

TooltipEnvironment& Environment() {
  static TooltipEnvironment environment;
  return environment;
}

QPointer<frmTooltip>& Current() {
  static QPointer<frmTooltip> current;
  return current;
}

QPoint CursorPos() {
  const auto& f = Environment().cursorPos;
  return f ? f() : QCursor::pos();
}

QWidget* ActiveWindow() {
  const auto& f = Environment().activeWindow;
  return f ? f() : QApplication::activeWindow();
}

QRect DesktopRect() {
  if (const auto& f = Environment().desktop) return f();
  const clsMonitors monitors;
  return {monitors.DesktopLeft(), monitors.DesktopTop(), monitors.DesktopWidth(),
          monitors.DesktopHeight()};
}

}  // namespace

QString TooltipDisplayText(const QString& text) {
  // Tooltip texts follow label rules: "&&" shows one ampersand, a lone "&" marks an access key.
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

QRect TooltipGeometry(const QPoint& cursor, const QSize& label, const QRect& desktop) {
  QRect r(cursor.x() - 2, cursor.y() + 18, label.width() + 8, label.height() + 5);
  // The desktop's own right and bottom edges, so a desktop reaching left of 0 still fills out.
  const int right = desktop.x() + desktop.width();
  const int bottom = desktop.y() + desktop.height();
  if (r.x() + r.width() > right) r.moveLeft(right - r.width());
  if (r.y() + r.height() > bottom) r.moveTop(bottom - r.height());
  return r;
}

void SetTooltipEnvironment(TooltipEnvironment environment) {
  Environment() = std::move(environment);
}

frmTooltip::frmTooltip(const QString& text, QWidget* ownerWindow, const QFont* font)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      lblTip(new QLabel(this)),
      tmrTip(new QTimer(this)),
      owner_(ownerWindow),
      hadOwner_(ownerWindow != nullptr) {
  setObjectName(QStringLiteral("frmTooltip"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setMouseTracking(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
  pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
  setPalette(pal);
  if (font) setFont(*font);

  lblTip->setObjectName(QStringLiteral("lblTip"));
  lblTip->setAttribute(Qt::WA_TransparentForMouseEvents);  // a move over it reaches the window
  lblTip->setTextFormat(Qt::PlainText);
  lblTip->setMargin(0);
  lblTip->setIndent(0);
  const QString shown = TooltipDisplayText(text);
  lblTip->setText(shown);
  const QFontMetrics metrics(lblTip->font());
  lblTip->setGeometry(3, 2, metrics.horizontalAdvance(shown), metrics.height());

  tmrTip->setInterval(100);
  connect(tmrTip, &QTimer::timeout, this, &frmTooltip::CheckOwner);
}

void frmTooltip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width(), h = height();
  p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
  const QColor light = palette().color(QPalette::Midlight);
  const QColor dark = palette().color(QPalette::Shadow);
  p.fillRect(0, 0, w, 1, light);     // top
  p.fillRect(0, 0, 1, h, light);     // left
  p.fillRect(w - 1, 0, 1, h, dark);  // right
  p.fillRect(0, h - 1, w, 1, dark);  // bottom
}

void frmTooltip::mouseMoveEvent(QMouseEvent*) {
  HideTooltip();
}

void frmTooltip::CheckOwner() {
  if ((hadOwner_ && !owner_) || ActiveWindow() != owner_.data()) HideTooltip();
}

bool ShowTooltip(const QString& text, QWidget* ownerWindow, const QFont* font) {
  try {
    const QPoint cursor = CursorPos();
    HideTooltip();
    auto* tip = new frmTooltip(text, ownerWindow, font);
    Current() = tip;
    const QSize label = tip->Label()->size();
    tip->setGeometry(TooltipGeometry(cursor, label, DesktopRect()));
    tip->CheckTimer()->stop();
    tip->CheckTimer()->start();
    tip->show();  // a tooltip window comes up on top
  } catch (...) {
    // A tooltip that cannot be shown is simply not shown.
  }
  return true;
}

void HideTooltip() {
  frmTooltip* tip = Current();
  Current() = nullptr;
  if (!tip) return;
  tip->CheckTimer()->stop();
  tip->hide();
  tip->deleteLater();  // may be inside one of its own handlers
}

QWidget* CurrentTooltipWindow() {
  return Current();
}

}  // namespace tolvar
