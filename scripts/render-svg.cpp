// Renders SVG files to PNG at their own size on the toolbar's magenta mask colour, so the pictures
// need no alpha channel: render-svg OUT_DIR FILE.svg...
// Built and run by make-main-toolbar-icons.py; not part of the program.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3) return 2;
  const QString outDir = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const QString path = QString::fromLocal8Bit(argv[i]);
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return 1;
    QImage drawn(renderer.defaultSize(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    // Every pixel either fully the picture or fully the mask colour: blended edges would turn
    // into purple fringes once the mask colour is taken out.
    QImage image(drawn.size(), QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        const QColor c = drawn.pixelColor(x, y);
        image.setPixelColor(
            x, y,
            c.alpha() >= 128 ? QColor(c.red(), c.green(), c.blue()) : QColor(0xFF, 0x00, 0xFF));
      }
    }
    if (!image.save(outDir + QLatin1Char('/') + QFileInfo(path).completeBaseName() +
                    QStringLiteral(".png")))
      return 1;
  }
  return 0;
}
