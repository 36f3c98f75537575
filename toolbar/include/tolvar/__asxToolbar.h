#pragma once
// The control's events. A host implements the handlers it needs and subscribes with Advise.
// Arguments passed by reference may be changed by the handler; the control then uses them.

#include <QString>

#include <cstdint>

namespace tolvar {

class __asxToolbar {
 public:
  virtual ~__asxToolbar() = default;

  virtual void ButtonClick(int16_t ButtonIndex, const QString& ButtonKey) {}
  virtual void ButtonRightClick(int16_t ButtonIndex, const QString& ButtonKey, bool& CancelBeep) {}
  virtual void ButtonMouseOver(int16_t ButtonIndex, const QString& ButtonKey) {}
  virtual void BeforeButtonClick(int16_t ButtonIndex, const QString& ButtonKey, bool& Cancel) {}
  virtual void Click() {}
  virtual void DblClick() {}
  virtual void MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y) {}
  virtual void MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y) {}
  virtual void MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y) {}
  virtual void Resize(float NewWidth, float NewHeight) {}
  virtual void RightClick() {}
};

}  // namespace tolvar
