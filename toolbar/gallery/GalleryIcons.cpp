// The gallery's pictures. Shapes are laid out on a 16-unit grid and rounded to whole pixels of
// the target size, drawn without antialiasing so every edge stays crisp.
#include "toolbar/gallery/GalleryIcons.h"

#include <QPainter>

#include <cmath>
#include <functional>
#include <map>

namespace gallery {
namespace {

// The background every picture starts from. HoverIcon leaves pixels of exactly this colour
// untouched, so empty areas keep the mask colour.
const QColor kMask(255, 0, 255);
const QColor kInk(32, 32, 40);

// Scales drawing from the 16-unit design grid to the image's pixel size, rounding every coordinate
// to a whole pixel.
class Pen {
 public:
  Pen(QPainter& p, int size) : p_(p), size_(size) {}
  // Rounds units × size / 16 to the nearest pixel, with halves rounded away from zero. At size 24,
  // At(3) = lround(4.5) = 5. At size 16 the value is unchanged.
  int At(double units) const { return static_cast<int>(std::lround(units * size_ / 16.0)); }
  // A filled box in grid units, with a one-pixel outline when `edge` is valid.
  void Box(double x, double y, double w, double h, QColor fill, QColor edge = {}) const {
    // The width and height come from the rounded far edge minus the rounded near edge, so boxes
    // that touch in grid units also touch in pixels, with at least one pixel each way. At size 24,
    // Box(2, 3, 12, 11) becomes a rectangle at (3, 5) of size 18×16.
    const QRect r(At(x), At(y), std::max(1, At(x + w) - At(x)), std::max(1, At(y + h) - At(y)));
    // With an edge, the whole rectangle is first filled in the edge colour and then its inside in
    // the fill, leaving a one-pixel border. Boxes two pixels or less across stay entirely
    // edge-coloured.
    p_.fillRect(r, edge.isValid() ? edge : fill);
    if (edge.isValid() && r.width() > 2 && r.height() > 2)
      p_.fillRect(r.adjusted(1, 1, -1, -1), fill);
  }
  void Poly(std::initializer_list<QPointF> units, QColor fill, QColor edge) const {
    QPolygon poly;
    // Each vertex is rounded separately, so fractional grid points such as 5.5 land on the nearest
    // pixel.
    for (const QPointF& u : units) poly << QPoint(At(u.x()), At(u.y()));
    // Leaves this pen and brush set on the painter. Box uses fillRect, which ignores them, and
    // Ring sets its own.
    p_.setPen(edge);
    p_.setBrush(fill);
    p_.drawPolygon(poly);
  }
  // The diameter d is in grid units, but width is already in pixels.
  void Ring(double x, double y, double d, QColor color, int width) const {
    p_.setPen(QPen(color, width));
    p_.setBrush(Qt::NoBrush);
    p_.drawEllipse(QRect(At(x), At(y), At(d), At(d)));
  }

 private:
  QPainter& p_;
  int size_;
};

void Rom(const Pen& g) {
  g.Box(2, 3, 12, 11, QColor(120, 120, 130), kInk);
  g.Box(4, 5, 8, 5, QColor(230, 60, 50), kInk);
  // Four one-unit pins start at x = 4, 6.2, 8.4 and 10.6, each position rounded by At.
  for (int i = 0; i < 4; ++i) g.Box(4 + i * 2.2, 12, 1, 2, QColor(220, 180, 40));
}

void Savestate(const Pen& g) {
  g.Box(2, 2, 12, 12, QColor(40, 90, 190), kInk);
  g.Box(4, 2, 8, 5, QColor(235, 235, 235), kInk);
  g.Box(9, 3, 2, 3, QColor(40, 90, 190));
  g.Box(4, 9, 8, 5, QColor(60, 60, 70));
}

void Grid(const Pen& g) {
  g.Box(1, 1, 14, 14, QColor(40, 120, 230), kInk);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if ((r + c) % 2 == 0) g.Box(2.5 + c * 4, 2.5 + r * 4, 3, 3, QColor(240, 60, 60));
}

void Ring(const Pen& g) {
  // The thick dark ring is drawn first and the thinner light ring over it, leaving a dark rim. At
  // size 24 the widths are At(3) = 5 and At(2) = 3 pixels.
  g.Ring(2, 2, 12, QColor(150, 110, 0), g.At(3));
  g.Ring(2, 2, 12, QColor(250, 210, 40), std::max(1, g.At(2)));
}

void Emerald(const Pen& g) {
  g.Poly({{8, 1}, {15, 8}, {8, 15}, {1, 8}}, QColor(30, 180, 90), kInk);
  g.Poly({{8, 4}, {11, 8}, {8, 12}, {5, 8}}, QColor(150, 240, 170), QColor(30, 180, 90));
}

void Convert(const Pen& g) {
  g.Poly({{1, 4}, {10, 4}, {10, 1}, {15, 5.5}, {10, 10}, {10, 7}, {1, 7}}, QColor(40, 160, 60),
         kInk);
  g.Poly({{15, 12}, {6, 12}, {6, 15}, {1, 10.5}, {6, 6}, {6, 9}, {15, 9}}, QColor(220, 120, 30),
         kInk);
}

void Patch(const Pen& g) {
  g.Poly({{1, 10}, {10, 1}, {15, 6}, {6, 15}}, QColor(240, 200, 150), kInk);
  g.Box(6, 6, 4, 4, QColor(250, 235, 210));
}

void Help(const Pen& g) {
  g.Box(1, 1, 14, 14, QColor(40, 110, 220), kInk);
  const QColor w(255, 255, 255);
  g.Box(5, 3, 6, 2, w);
  g.Box(10, 4, 2, 4, w);
  g.Box(7, 7, 4, 2, w);
  g.Box(7, 8, 2, 3, w);
  g.Box(7, 12, 2, 2, w);
}

void Exit(const Pen& g) {
  g.Box(2, 1, 8, 14, QColor(150, 90, 40), kInk);
  g.Box(7, 8, 1, 1, QColor(250, 220, 80));
  g.Poly({{9, 6}, {12, 6}, {12, 3}, {15, 8}, {12, 13}, {12, 10}, {9, 10}}, QColor(220, 40, 40),
         kInk);
}

// Built once on first use. Keys are the same names IconNames returns.
const std::map<QString, std::function<void(const Pen&)>>& Painters() {
  static const std::map<QString, std::function<void(const Pen&)>> painters = {
      {QStringLiteral("rom"), Rom},         {QStringLiteral("savestate"), Savestate},
      {QStringLiteral("grid"), Grid},       {QStringLiteral("ring"), Ring},
      {QStringLiteral("emerald"), Emerald}, {QStringLiteral("convert"), Convert},
      {QStringLiteral("patch"), Patch},     {QStringLiteral("help"), Help},
      {QStringLiteral("exit"), Exit},
  };
  return painters;
}

QImage Draw(const QString& name, int size) {
  // RGB32 carries no alpha, so the mask colour is the only marker of an empty pixel.
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(kMask);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  const auto it = Painters().find(name);
  // An unknown name draws nothing, giving an image entirely in the mask colour.
  if (it != Painters().end()) it->second(Pen(p, size));
  return image;
}

}  // namespace

QStringList IconNames() {
  return {QStringLiteral("rom"),   QStringLiteral("savestate"), QStringLiteral("grid"),
          QStringLiteral("ring"),  QStringLiteral("emerald"),   QStringLiteral("convert"),
          QStringLiteral("patch"), QStringLiteral("help"),      QStringLiteral("exit")};
}

tolvar::PicturePtr Icon(const QString& name, int size) {
  return tolvar::MakePicture(Draw(name, size));
}

// Brightens each non-mask pixel with QColor::lighter(125), which makes it 25% brighter.
tolvar::PicturePtr HoverIcon(const QString& name, int size) {
  QImage image = Draw(name, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (image.pixelColor(x, y) != kMask)
        image.setPixelColor(x, y, image.pixelColor(x, y).lighter(125));
  return tolvar::MakePicture(image);
}

}  // namespace gallery
