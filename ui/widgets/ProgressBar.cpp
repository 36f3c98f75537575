#include "ui/widgets/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace zelvane {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
  setRange(0, kSteps);
  setTextVisible(false);
  Redraw();
}

void ProgressBar::SetMin(double min) {
  min_ = min;
  Redraw();
}

void ProgressBar::SetMax(double max) {
  max_ = max;
  Redraw();
}

void ProgressBar::SetValue(double value) {
  value_ = value;
  Redraw();
}

void ProgressBar::Redraw() {
  const double span = max_ - min_;
  double share = span > 0 ? (value_ - min_) / span : 0.0;
  if (!std::isfinite(share)) share = 0.0;
  // A value outside the range shows as an empty or a full bar.
  share = std::clamp(share, 0.0, 1.0);
  setValue(static_cast<int>(std::lround(share * kSteps)));
}

}  // namespace zelvane
