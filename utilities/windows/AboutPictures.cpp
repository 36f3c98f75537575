/*
 * Draws the About box's checkpoint-post pictures with QPainter on a transparent square pixmap: a
 * base plate, a shaded pole and a ball lamp, laid out on a 32-unit grid that is scaled to the
 * requested size. Index 1 is drawn lit, with a halo; any other index is drawn dark.
 */
#include "utilities/windows/AboutPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace zelvane {

QPixmap MakeStarPostPicture(int index, int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // One grid unit in pixels: at size 64 each unit is 2 pixels, so the pole's 3 units become 6
  // pixels.
  const double s = size / 32.0;
  // Base and pole.
  p.setPen(QPen(QColor(30, 30, 60), 0.8 * s));
  p.setBrush(QColor(70, 80, 160));
  p.drawRoundedRect(QRectF(10 * s, 28 * s, 12 * s, 3 * s), 1 * s, 1 * s);
  QLinearGradient pole(QPointF(14.5 * s, 0), QPointF(17.5 * s, 0));
  pole.setColorAt(0, QColor(90, 100, 200));
  pole.setColorAt(1, QColor(40, 45, 120));
  p.setBrush(pole);
  p.drawRect(QRectF(14.5 * s, 12 * s, 3 * s, 16 * s));
  // The lamp: blue while dark, red with a glow once passed.
  const bool lit = index == 1;
  if (lit) {
    // The halo is painted before the ball so that the ball covers its centre; its alpha falls to 0
    // at 8 units.
    QRadialGradient glow(QPointF(16 * s, 7 * s), 8 * s);
    glow.setColorAt(0, QColor(255, 220, 120, 200));
    glow.setColorAt(1, QColor(255, 220, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(16 * s, 7 * s), 8 * s, 8 * s);
  }
  // The gradient's centre is offset up and left of the ball's centre (16, 7), which gives the ball
  // a highlight.
  QRadialGradient ball(QPointF(14.5 * s, 5.5 * s), 5 * s);
  ball.setColorAt(0, lit ? QColor(255, 200, 200) : QColor(200, 220, 255));
  ball.setColorAt(1, lit ? QColor(210, 20, 30) : QColor(30, 60, 190));
  p.setPen(QPen(QColor(20, 20, 40), 0.8 * s));
  p.setBrush(ball);
  p.drawEllipse(QPointF(16 * s, 7 * s), 4.5 * s, 4.5 * s);
  return picture;
}

}  // namespace zelvane
