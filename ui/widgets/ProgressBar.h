#pragma once
// A progress bar whose minimum, maximum and value are floating-point numbers, as long file
// operations report byte positions beyond what an int bar holds. The bar shows the share done.

#include <QProgressBar>

namespace zelvane {

class ProgressBar : public QProgressBar {
  Q_OBJECT

 public:
  explicit ProgressBar(QWidget* parent = nullptr);

  [[nodiscard]] double Min() const { return min_; }
  [[nodiscard]] double Max() const { return max_; }
  [[nodiscard]] double Value() const { return value_; }
  void SetMin(double min);
  void SetMax(double max);
  void SetValue(double value);

  /// Steps of the underlying bar from empty to full.
  static constexpr int kSteps = 10000;

 private:
  void Redraw();

  double min_ = 0;
  double max_ = 100;
  double value_ = 0;
};

}  // namespace zelvane
