#pragma once
// An up-down control: two small arrow buttons over a value with a minimum, a maximum and a step.
// It shows no number of its own; the text box beside it does. Up and Down, Page Up and Page Down,
// Home and End move it from the keyboard, as the arrows do with the mouse.

#include <QAbstractSlider>

class QToolButton;

namespace zelvane {

class SpinControl : public QAbstractSlider {
  Q_OBJECT

 public:
  explicit SpinControl(QWidget* parent = nullptr);

  [[nodiscard]] QToolButton* UpButton() const { return up_; }
  [[nodiscard]] QToolButton* DownButton() const { return down_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
};

}  // namespace zelvane
