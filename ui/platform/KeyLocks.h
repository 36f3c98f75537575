#pragma once
// The keyboard's Num Lock, Caps Lock and Scroll Lock lights, where the platform can tell them.

namespace zelvane {

struct LockStates {
  bool known = false;  // false where the platform gives no way to read the lights
  bool num = false;
  bool caps = false;
  bool scroll = false;
};

LockStates ReadLockStates();

}  // namespace zelvane
