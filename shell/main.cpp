// Zelvane: the desktop program. Placeholder main until the main window lands.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Zelvane"));
  label.show();
  return app.exec();
}
