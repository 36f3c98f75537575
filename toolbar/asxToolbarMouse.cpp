// Following the mouse: hot button, press and click, check groups, leave polling, tooltips.
#include "toolbar/asxToolbar.h"

#include "toolbar/ErrorReporting.h"
#include "toolbar/SoundPlayer.h"
#include "toolbar/frmTooltip.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

namespace tolvar {
namespace {

// Turns Qt mouse events into the toolbar's button tracking and events. Each handler runs inside
// Guard and converts Qt buttons and modifiers to codes with left or Shift 1, right or Ctrl 2,
// middle or Alt 4. The handlers share state: hotIndex_ is the button drawn raised under the
// pointer, pressedIndex_ and mouseIsDown_ hold a press, and indexUnderCursor_ drives hover. A
// press saves the hot button, re-enters the button at the press point and raises MouseDown. The
// release restores the hot button, raises MouseUp, clicks any button under the point and may raise
// the surface Click. tmrCheck_ polls for the pointer leaving the window, tmrTip_ delays the
// tooltip, and clicking a grouped button unchecks the others in its group.
int16_t ButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

// Pressed buttons are ORed together, so left and right held together give 3.
int16_t ButtonsCode(Qt::MouseButtons buttons) {
  return static_cast<int16_t>(((buttons & Qt::LeftButton) ? 1 : 0) |
                              ((buttons & Qt::RightButton) ? 2 : 0) |
                              ((buttons & Qt::MiddleButton) ? 4 : 0));
}

int16_t ShiftCode(Qt::KeyboardModifiers mods) {
  return static_cast<int16_t>(((mods & Qt::ShiftModifier) ? 1 : 0) |
                              ((mods & Qt::ControlModifier) ? 2 : 0) |
                              ((mods & Qt::AltModifier) ? 4 : 0));
}

}  // namespace

bool asxToolbar::CursorOverWindow() const {
  // When cursorProbe_ is set it replaces the real window hit test.
  if (cursorProbe_) return cursorProbe_();
  return QApplication::widgetAt(QCursor::pos()) == this;
}

void asxToolbar::mouseMoveEvent(QMouseEvent* event) {
  Guard(QStringLiteral("MouseMove"), [&] {
    const QPointF pos = event->position();
    MouseMoveSteps(ButtonsCode(event->buttons()), ShiftCode(event->modifiers()),
                   static_cast<float>(pos.x()), static_cast<float>(pos.y()));
  });
}

void asxToolbar::MouseMoveSteps(int16_t button, int16_t shift, float x, float y) {
  mouseX_ = x;
  mouseY_ = y;
  const int16_t b = IsWithinButton(x, y);
  // This is zero when the pointer is not over this window, as in a press made without a pointer,
  // so such a point never counts as hover.
  indexUnderCursor_ = CursorOverWindow() ? b : int16_t{0};
  // Outside every button, the hot button is released, leave polling and the tooltip stop, and only
  // here is the surface MouseMove raised.
  if (b == 0) {
    if (hotIndex_ != 0) {
      ReleaseHot(hotIndex_);
      hotIndex_ = 0;
      tmrCheck_.stop();
    }
    StopTip();
    Raise([&](__asxToolbar& s) { s.MouseMove(button, shift, x, y); });
    return;
  }
  // Moving within the hot button does nothing, so each button is entered and repainted once.
  if (b == hotIndex_) return;
  EnterButton(b);
}

// Enabled plain buttons are repainted raised, start leave polling, play a sound and raise
// ButtonMouseOver. Enabled buttons of other styles become hot silently. Disabled buttons of any
// style raise ButtonMouseOver without a repaint.
void asxToolbar::EnterButton(int16_t b) {
  const clsBSButton& btn = *buttons_[b - 1];
  const QString key = btn.Key;
  if (btn.Style == tbbsButton)
    ArmTip(btn.ToolTipText);
  else
    StopTip();
  // The previous hot button loses its look before the new one is drawn.
  ReleaseHot(hotIndex_);
  if (btn.Enabled) {
    if (btn.Style != tbbsButton) {
      hotIndex_ = b;
      return;
    }
    // mouseIsDown_ is passed as lowered, so a button the pointer enters while a mouse button is
    // held is drawn lowered.
    RefreshButton(b, mouseIsDown_, false);
    tmrCheck_.start();
    PlayResourceSound(QStringLiteral("BUTTON_MOUSEOVER"), playSounds_);
  }
  Raise([&](__asxToolbar& s) { s.ButtonMouseOver(b, key); });
  hotIndex_ = b;
}

void asxToolbar::mousePressEvent(QMouseEvent* event) {
  Guard(QStringLiteral("MouseDown"), [&] { PressSteps(event); });
}

void asxToolbar::PressSteps(QMouseEvent* event) {
  const QPointF pos = event->position();
  PressAt(ButtonCode(event->button()), ShiftCode(event->modifiers()), static_cast<float>(pos.x()),
          static_cast<float>(pos.y()));
}

void asxToolbar::PressAt(int16_t button, int16_t shift, float x, float y) {
  // The hot index is saved and zeroed so that MouseMoveSteps re-enters the button at the press
  // point, drawing it lowered now that mouseIsDown_ is true, even if it was already hot.
  hotIndexAtPress_ = hotIndex_;
  mouseIsDown_ = true;
  hotIndex_ = 0;
  releaseEndsDoubleClick_ = false;
  // A double click's second release clicks the button without a surface click to consume this.
  suppressNextClick_ = false;
  CancelTip();
  MouseMoveSteps(button, shift, x, y);
  // pressedIndex_ is 0 when the press lands outside every button.
  pressedIndex_ = hotIndex_;
  if (pressedIndex_) NotifyAccessible(QAccessible::StateChanged, pressedIndex_);
  Raise([&](__asxToolbar& s) { s.MouseDown(button, shift, x, y); });
}

void asxToolbar::mouseDoubleClickEvent(QMouseEvent* event) {
  Guard(QStringLiteral("DblClick"), [&] {
    // Any button other than left is handled on a double click as an ordinary press.
    if (event->button() != Qt::LeftButton) return PressSteps(event);
    // The second press of a double click raises DblClick instead of MouseDown and Click.
    releaseEndsDoubleClick_ = true;
    Raise([](__asxToolbar& s) { s.DblClick(); });
  });
}

void asxToolbar::mouseReleaseEvent(QMouseEvent* event) {
  Guard(QStringLiteral("MouseUp"), [&] { ReleaseSteps(event); });
}

void asxToolbar::ReleaseSteps(QMouseEvent* event) {
  const QPointF pos = event->position();
  MouseUpSteps(ButtonCode(event->button()), ShiftCode(event->modifiers()),
               static_cast<float>(pos.x()), static_cast<float>(pos.y()));
  // A surface Click needs a left release inside the widget's rectangle that does not end a double
  // click.
  const bool surfaceClick = event->button() == Qt::LeftButton && rect().contains(pos.toPoint()) &&
                            !releaseEndsDoubleClick_;
  releaseEndsDoubleClick_ = false;
  if (!surfaceClick) return;
  // ClickButton sets this after a left ButtonClick, so a click on a button does not also raise the
  // surface Click.
  if (suppressNextClick_) {
    suppressNextClick_ = false;
    return;
  }
  Raise([](__asxToolbar& s) { s.Click(); });
}

void asxToolbar::MouseUpSteps(int16_t button, int16_t shift, float x, float y) {
  mouseIsDown_ = false;
  if (const int16_t released = std::exchange(pressedIndex_, int16_t{0}))
    NotifyAccessible(QAccessible::StateChanged, released);
  // The hot index goes back to its value before the press, undoing the zeroing in PressAt.
  hotIndex_ = hotIndexAtPress_;
  CancelTip();
  Raise([&](__asxToolbar& s) { s.MouseUp(button, shift, x, y); });
  // Code 0, an unmapped Qt button, neither clicks a button nor raises RightClick.
  if (button != 0) {
    const int16_t a = IsWithinButton(x, y);
    if (a != 0)
      ClickButton(a, button);
    else if (button == 2)
      Raise([](__asxToolbar& s) { s.RightClick(); });
  }
  CancelTip();
}

// Code 1 raises BeforeButtonClick, whose handler may set cancel to stop. Otherwise it plays the
// click sound, applies the group check and raises ButtonClick. Any other code, middle included,
// raises ButtonRightClick and beeps unless the handler sets cancelBeep.
void asxToolbar::ClickButton(int16_t a, int16_t button) {
  RefreshButton(a, false, false);
  const clsBSButton& btn = *buttons_[a - 1];
  const QString key = btn.Key;
  // A disabled button or one of another style only loses its hot look.
  if (!btn.Enabled || btn.Style != tbbsButton) return ReleaseHot(a);
  if (button == 1) {
    bool cancel = false;
    Raise([&](__asxToolbar& s) { s.BeforeButtonClick(a, key, cancel); });
    if (cancel) return;
    PlayResourceSound(QStringLiteral("BUTTON_CLICK"), playSounds_);
    suppressNextClick_ = true;
    // The group is updated before ButtonClick, so its handlers see the new checked states.
    ApplyGroupCheck(a);
    Raise([&](__asxToolbar& s) { s.ButtonClick(a, key); });
    return;
  }
  bool cancelBeep = false;
  Raise([&](__asxToolbar& s) { s.ButtonRightClick(a, key, cancelBeep); });
  if (!cancelBeep) Beep();
}

void asxToolbar::ApplyGroupCheck(int16_t index) {
  if (!InRange(index)) return;  // a handler may have removed the button meanwhile
  const int16_t g = buttons_[index - 1]->GroupID;
  // GroupID 0 means no group, and the button's own checked state is left unchanged.
  if (g == 0) return;
  for (int i = 1; i <= ButtonCount(); ++i)
    if (i != index && buttons_[i - 1]->GroupID == g) SetButtonChecked(i, false);
  SetButtonChecked(index, true);
}

// Unlike a real click, BeforeButtonClick is not raised and no sound plays. ButtonClick comes
// before the group check, and the surface Click is not suppressed.
void asxToolbar::ForceClick(const QVariant& Index) {
  const int16_t i = KeyToIndex(Index);
  if (!InRange(i))
    return RaiseError(QStringLiteral("ForceClick"), kErrSubscript,
                      QStringLiteral("Invalid Key or Index value"));
  const QString key = buttons_[i - 1]->Key;
  Raise([&](__asxToolbar& s) { s.ButtonClick(i, key); });
  ApplyGroupCheck(i);
}

bool asxToolbar::ButtonPressed(int index) const {
  // True only while the mouse is down on that button; index 0 never counts.
  return mouseIsDown_ && index != 0 && index == pressedIndex_;
}

bool asxToolbar::AccessiblePress(int index) {
  // Returns false for a bad index, a disabled control, or a hidden, disabled or non-button entry.
  // Otherwise it simulates a left press and release at the button's centre, e.g. left 10 and width
  // 22 give x 21.
  if (!InRange(index) || !enabled_ || !isEnabled()) return false;
  const clsBSButton& b = *buttons_[index - 1];
  if (!b.Visible || !b.Enabled || b.Style != tbbsButton) return false;
  const float x = b.ClientLeft + b.ClientWidth / 2;
  const float y = b.ClientTop + b.ClientHeight / 2;
  // Called from the accessibility bridge's dispatch: handlers' failures are reported there too.
  Guard(QStringLiteral("AccessiblePress"), [&] {
    PressAt(1, 0, x, y);
    MouseUpSteps(1, 0, x, y);
  });
  // The press came without a pointer: no button stays raised as if the pointer rested on it.
  if (!CursorOverWindow()) {
    ReleaseHot(static_cast<int16_t>(index));
    hotIndex_ = 0;
    indexUnderCursor_ = 0;
  }
  return true;
}

// Empty text or tooltips turned off stop any tip. In design mode a valid tip leaves the tooltip
// state untouched.
void asxToolbar::ArmTip(const QString& text) {
  if (!text.isEmpty() && showToolTips_) {
    if (DesignMode()) return;
    tipTag_ = text;
    tmrTip_.start();
    return;
  }
  StopTip();
}

void asxToolbar::StopTip() {
  tmrTip_.stop();
  HideTooltip();
  Site().SetExtenderToolTipText({});
}

// Leave polling restarts, so a hot button is still released once the pointer goes.
void asxToolbar::CancelTip() {
  StopTip();
  tmrCheck_.start();
}

void asxToolbar::ReleaseHot(int16_t index) {
  // An out-of-range index, 0 included, does nothing. The button is otherwise repainted at rest
  // with its border forced off.
  if (!InRange(index)) return;
  try {
    RefreshButton(index, false, true);
  } catch (const std::exception&) {
    // Releasing the hot look never fails the mouse handling.
  }
  HideTooltip();
  Site().SetExtenderToolTipText({});
}

void asxToolbar::OnCheckTick() {
  // Nothing changes while the pointer is still over the window. Once it has left, the mouse
  // position resets, the hot button is released and both timers stop.
  if (CursorOverWindow()) return;
  mouseX_ = 0;
  mouseY_ = 0;
  ReleaseHot(hotIndex_);
  hotIndex_ = 0;
  tmrCheck_.stop();
  tmrTip_.stop();
}

void asxToolbar::OnTipTick() {
  // CancelTip stops tmrTip_, so each arming shows the tip at most once, and only if the pointer is
  // still over the window.
  CancelTip();
  if (!CursorOverWindow()) return;
  ShowTooltip(tipTag_, QApplication::activeWindow(), &toolTipFont_);
}

}  // namespace tolvar
