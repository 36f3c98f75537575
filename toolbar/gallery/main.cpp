// tolvar-gallery: shows the toolbar's looks; "--screenshot FILE" saves the window as PNG and ends.
#include "toolbar/gallery/GalleryWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <cstdio>

// Without --screenshot the gallery runs as an ordinary window until the user closes it.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCommandLineParser options;
  options.setApplicationDescription(QStringLiteral("Every look of the Tolvar toolbar."));
  options.addHelpOption();
  const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                      QStringLiteral("Save the window to FILE (PNG) and quit."),
                                      QStringLiteral("FILE"));
  const QCommandLineOption zoom(QStringLiteral("zoom"),
                                QStringLiteral("Enlarge the screenshot N times, pixel for pixel."),
                                QStringLiteral("N"), QStringLiteral("1"));
  options.addOption(screenshot);
  options.addOption(zoom);
  options.process(app);

  gallery::GalleryWindow window;
  window.show();
  if (!options.isSet(screenshot)) return app.exec();

  // Stays 1 when the event loop ends before the timer fires, so the process then reports failure.
  int result = 1;
  // The 200 ms wait lets the shown window paint before grab() copies it; capturing by reference
  // holds because main stays inside app.exec() until quit.
  QTimer::singleShot(200, &app, [&] {
    const QString file = options.value(screenshot);
    QImage image = window.grab().toImage();
    // toInt gives 0 for text that is not a number, which the clamp turns into 1; "--zoom 20"
    // becomes 8.
    const int n = std::clamp(options.value(zoom).toInt(), 1, 8);
    // Fast scaling repeats each pixel, so at zoom 3 a 100x50 grab becomes 300x150 with hard edges.
    image = image.scaled(image.size() * n, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    result = image.save(file, "PNG") ? 0 : 1;
    if (result != 0) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    app.quit();
  });
  app.exec();
  return result;
}
