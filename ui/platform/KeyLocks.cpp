/*
 * Reads the Num, Caps and Scroll Lock lights through the X11 client library, and only under Qt's
 * xcb platform. The library's two functions are resolved once, and only from a copy already loaded
 * in the process. ReadLockStates takes the display from Qt's X11 native interface and reads each
 * named indicator in turn. If any piece is missing or any read fails, `known` stays false.
 */
#include "ui/platform/KeyLocks.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

#include <dlfcn.h>

namespace zelvane {
namespace {

// The X11 client library is already in the process on xcb; it is looked up at run time so the
// program neither links it nor needs it on other platforms.
using InternAtomFn = unsigned long (*)(Display*, const char*, int);
using GetNamedIndicatorFn = int (*)(Display*, unsigned long, int*, int*, void*, int*);

struct X11Functions {
  InternAtomFn internAtom = nullptr;
  GetNamedIndicatorFn getNamedIndicator = nullptr;
};

const X11Functions& X11() {
  static const X11Functions functions = [] {
    X11Functions f;
    // RTLD_NOLOAD gives a handle only if libX11 is already loaded and never loads it. The handle
    // is never closed, so the resolved pointers stay valid.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return f;
    f.internAtom = reinterpret_cast<InternAtomFn>(dlsym(library, "XInternAtom"));
    f.getNamedIndicator =
        reinterpret_cast<GetNamedIndicatorFn>(dlsym(library, "XkbGetNamedIndicator"));
    return f;
  }();
  return functions;
}

Display* X11Display() {
  // Every other platform gives no display, so the lights are reported as unknown.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* app =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return app != nullptr ? app->display() : nullptr;
}

bool ReadIndicator(Display* display, const char* name, bool& on) {
  const X11Functions& x = X11();
  // The last argument asks only for an existing atom: an unknown indicator name gives 0 instead of
  // creating a new atom.
  const unsigned long atom = x.internAtom(display, name, 1);
  int state = 0;
  // A zero return means the indicator could not be read; only its on/off state is asked for.
  if (atom == 0 || x.getNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr) == 0) {
    return false;
  }
  on = state != 0;
  return true;
}

}  // namespace

LockStates ReadLockStates() {
  LockStates states;
  Display* display = X11Display();
  if (display == nullptr || X11().internAtom == nullptr || X11().getNamedIndicator == nullptr) {
    return states;
  }
  // The && stops at the first failed read. Fields read before it keep their values, but `known`
  // stays false.
  states.known = ReadIndicator(display, "Num Lock", states.num) &&
                 ReadIndicator(display, "Caps Lock", states.caps) &&
                 ReadIndicator(display, "Scroll Lock", states.scroll);
  return states;
}

}  // namespace zelvane
