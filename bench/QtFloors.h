#pragma once
// The floors of the window benchmarks: a bare window of three line edits and a list (as little as
// a window can be and still show a form) with its file read or written plainly, and a plain
// widget repainted over the same area.

#include "bench/Compare.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace zelvane::bench {

/// A bare window made, and shown and painted at `size` when it is not empty; the ROM read whole.
inline void BareWindowReading(const QString& romPath, QSize size = {}) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  for (int i = 0; i < 3; ++i) layout->addWidget(new QLineEdit(&window));
  layout->addWidget(new QListWidget(&window));
  QFile file(romPath);
  if (file.open(QIODevice::ReadOnly)) benchmark::DoNotOptimize(file.readAll().size());
  if (size.isEmpty()) return;
  window.resize(size);
  window.show();
  window.repaint();
}

/// `bytes` written whole into a new file at `path`.
inline void PlainWrite(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    benchmark::DoNotOptimize(file.write(bytes));
}

/// A plain widget of one size, shown, to be repainted in part or whole.
class PlainSurface {
 public:
  explicit PlainSurface(QSize size) {
    widget_.setAutoFillBackground(true);
    widget_.resize(size);
    widget_.show();
  }
  void Repaint(const QRect& area) { widget_.repaint(area); }
  void Repaint() { widget_.repaint(); }
  QWidget& widget() { return widget_; }

 private:
  QWidget widget_;
};

}  // namespace zelvane::bench
