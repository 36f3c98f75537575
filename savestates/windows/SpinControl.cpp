/*
 * Builds an up-down control on QAbstractSlider. Two auto-repeating arrow buttons trigger the
 * slider's single-step actions, so range, clamping, keyboard stepping and valueChanged all come
 * from QAbstractSlider. The control itself takes the keyboard focus and paints nothing but a focus
 * frame.
 */
#include "savestates/windows/SpinControl.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvane {
namespace {

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  // Holding an arrow repeats `clicked`, which steps the value once each time.
  button->setAutoRepeat(true);
  // The control takes the focus, not each arrow, so Tab visits it once.
  button->setFocusPolicy(Qt::NoFocus);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  button->setFixedWidth(16);
  return button;
}

}  // namespace

SpinControl::SpinControl(QWidget* parent) : QAbstractSlider(parent) {
  setOrientation(Qt::Vertical);
  setSingleStep(1);
  setFocusPolicy(Qt::StrongFocus);
  up_ = ArrowButton(Qt::UpArrow, this);
  down_ = ArrowButton(Qt::DownArrow, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);  // room for the focus frame
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  // triggerAction clamps the value to the range and emits valueChanged, the same as a key press.
  connect(up_, &QToolButton::clicked, this, [this] { triggerAction(SliderSingleStepAdd); });
  connect(down_, &QToolButton::clicked, this, [this] { triggerAction(SliderSingleStepSub); });
}

QSize SpinControl::sizeHint() const {
  return {18, 26};
}

void SpinControl::paintEvent(QPaintEvent*) {
  // Without focus nothing is drawn; the arrow buttons paint themselves.
  if (!hasFocus()) return;
  QPainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

}  // namespace zelvane
