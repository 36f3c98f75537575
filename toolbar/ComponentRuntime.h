#pragma once
// The library's own small component runtime behind the four exported entry points.

#include <tolvar/Component.h>

#define TOLVAR_EXPORT __attribute__((visibility("default")))

extern "C" {
/// Records this library's absolute path for its class identity in RegistrationFilePath().
TOLVAR_EXPORT tolvar::HResult DllRegisterServer();
/// Removes the record again.
TOLVAR_EXPORT tolvar::HResult DllUnregisterServer();
/// *ppv receives the IClassFactory of `clsid`; other classes give CLASS_E_CLASSNOTAVAILABLE.
TOLVAR_EXPORT tolvar::HResult DllGetClassObject(const char* clsid, const char* iid, void** ppv);
/// S_OK when no control lives and no server lock is held, else S_FALSE.
TOLVAR_EXPORT tolvar::HResult DllCanUnloadNow();
}

namespace tolvar {

/// The absolute path of this library file, as the dynamic loader mapped it.
QString ThisLibraryPath();

}  // namespace tolvar
