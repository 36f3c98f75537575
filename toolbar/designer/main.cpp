// tolvar-designer [FILE] [--screenshot OUT.png [--page N]]: designs a toolbar's stored properties.
#include "toolbar/designer/DesignerWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTabWidget>

#include <cstdio>

// Opens the optional file and then either shows the window interactively or, with --screenshot,
// saves a PNG of it and exits without running the event loop.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolvar"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Designs a Tolvar toolbar's stored properties."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A .tolvar file to open."));
  const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                      QStringLiteral("Save the window as a PNG file and quit."),
                                      QStringLiteral("out.png"));
  const QCommandLineOption page(QStringLiteral("page"),
                                QStringLiteral("The page shown, counted from 0."),
                                QStringLiteral("n"), QStringLiteral("0"));
  parser.addOptions({screenshot, page});
  // QCommandLineParser::process handles --help itself and exits on unknown options.
  parser.process(app);

  tolvar::DesignerWindow window;
  const QStringList files = parser.positionalArguments();
  // A file that fails to open ends the program with 1 only in screenshot mode. Otherwise the
  // window still appears, after the failure message, with whatever the document holds.
  if (!files.isEmpty() && !window.OpenFile(files.first()) && parser.isSet(screenshot)) return 1;
  // QString::toInt gives 0 for text that is not a number, so a bad --page value shows the first
  // tab.
  window.Pages()->setCurrentIndex(parser.value(page).toInt());
  window.show();
  if (parser.isSet(screenshot)) {
    // Lets the newly shown window lay out and paint before grab() captures it.
    QApplication::processEvents();
    if (!window.grab().save(parser.value(screenshot), "PNG")) {
      std::fprintf(stderr, "tolvar-designer: cannot write %s\n",
                   qUtf8Printable(parser.value(screenshot)));
      return 1;
    }
    return 0;
  }
  return QApplication::exec();
}
