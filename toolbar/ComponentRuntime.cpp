// Class factory, registration record and unload check of the component.
#include "toolbar/ComponentRuntime.h"

#include <tolvar/Identity.h>
#include "toolbar/asxToolbar.h"

#include <QApplication>
#include <QFileInfo>

#include <dlfcn.h>

#include <atomic>

namespace tolvar {
namespace {

// Server locks taken through LockServer; DllCanUnloadNow refuses to unload while any is held.
std::atomic<int> g_locks{0};

// Takes exactly s.size() bytes, so the view need not end in a null byte.
QString Text(std::string_view s) {
  return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// Compares ignoring case; a null `a` never matches, so a null clsid gives
// CLASS_E_CLASSNOTAVAILABLE in DllGetClassObject.
bool SameId(const char* a, std::string_view b) {
  return a && QString::fromLatin1(a).compare(Text(b), Qt::CaseInsensitive) == 0;
}

class ToolbarFactory final : public IClassFactory {
 public:
  // *control is nulled before any failure, so the caller never reads a stale pointer. An exception
  // from the constructor becomes E_FAIL instead of reaching the host.
  HResult CreateInstance(QWidget* parent, IToolbarControl** control) override {
    if (!control) return kE_POINTER;
    *control = nullptr;
    // A widget needs a running QApplication; refuse rather than abort the host.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return kE_FAIL;
    try {
      *control = new asxToolbar(parent);
      return kS_OK;
    } catch (...) {
      return kE_FAIL;
    }
  }

  // An unlock lowers the count only while it is above zero, so with 0 locks it stays 0.
  // compare_exchange_weak reloads n when another thread changed the count, so the loop retries
  // with the current value.
  HResult LockServer(bool lock) override {
    if (lock) {
      ++g_locks;
    } else {
      int n = g_locks.load();
      while (n > 0 && !g_locks.compare_exchange_weak(n, n - 1)) {
      }
    }
    return kS_OK;
  }
};

// One factory for the whole library, built on first use; DllGetClassObject hands out its address.
ToolbarFactory& Factory() {
  static ToolbarFactory factory;
  return factory;
}

}  // namespace

// dladdr on an exported function of this library finds the file it was mapped from. The canonical
// path resolves symlinks; when it is empty, the absolute path is used. The result is empty when
// the loader gives no file name.
QString ThisLibraryPath() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&DllGetClassObject), &info) || !info.dli_fname) return {};
  const QFileInfo file(QString::fromLocal8Bit(info.dli_fname));
  const QString canonical = file.canonicalFilePath();
  return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

}  // namespace tolvar

using namespace tolvar;

// Fails when the library's own path cannot be found. sync writes the file before status() is read,
// so a write error is reported.
extern "C" HResult DllRegisterServer() {
  const QString path = ThisLibraryPath();
  if (path.isEmpty()) return kSELFREG_E_CLASS;
  const QString clsid = Text(kClsidAsxToolbar);
  QSettings record(RegistrationFilePath(), QSettings::IniFormat);
  record.setValue(RegistrationKey(clsid), path);
  record.setValue(QStringLiteral("CLSID/%1/ProgID").arg(clsid), Text(kProgIdAsxToolbar));
  record.sync();
  return record.status() == QSettings::NoError ? kS_OK : kSELFREG_E_CLASS;
}

extern "C" HResult DllUnregisterServer() {
  QSettings record(RegistrationFilePath(), QSettings::IniFormat);
  record.remove(QStringLiteral("CLSID/%1").arg(Text(kClsidAsxToolbar)));
  record.sync();
  return record.status() == QSettings::NoError ? kS_OK : kSELFREG_E_CLASS;
}

// A null iid counts as asking for the class factory. *ppv is nulled first, so every failure leaves
// it null.
extern "C" HResult DllGetClassObject(const char* clsid, const char* iid, void** ppv) {
  if (!ppv) return kE_POINTER;
  *ppv = nullptr;
  if (!SameId(clsid, kClsidAsxToolbar)) return kCLASS_E_CLASSNOTAVAILABLE;
  if (iid && !SameId(iid, kIidIClassFactory)) return kE_NOINTERFACE;
  *ppv = static_cast<IClassFactory*>(&Factory());
  return kS_OK;
}

extern "C" HResult DllCanUnloadNow() {
  return asxToolbar::InstanceCount() == 0 && g_locks.load() == 0 ? kS_OK : kS_FALSE;
}
