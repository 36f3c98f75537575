#pragma once
// The component's run-time face: the four standard entry points, the class factory they hand out,
// and the object a host holds for each control it creates. Hosts include this header only and
// resolve the entry points at run time; nothing here needs linking against the library.

#include <tolvar/PropertyBag.h>
#include <tolvar/ToolbarSite.h>
#include <tolvar/__asxToolbar.h>
#include <tolvar/_asxToolbar.h>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <cstdint>

class QWidget;

namespace tolvar {

using HResult = int32_t;
inline constexpr HResult kS_OK = 0;
inline constexpr HResult kS_FALSE = 1;
inline constexpr HResult kE_FAIL = static_cast<HResult>(0x80004005);
inline constexpr HResult kE_POINTER = static_cast<HResult>(0x80004003);
inline constexpr HResult kE_NOINTERFACE = static_cast<HResult>(0x80004002);
inline constexpr HResult kCLASS_E_CLASSNOTAVAILABLE = static_cast<HResult>(0x80040111);
inline constexpr HResult kSELFREG_E_CLASS = static_cast<HResult>(0x80040201);

/// One created control, as its host holds it. The widget owns the control: deleting the widget
/// (or its parent window) ends the control.
class IToolbarControl {
 public:
  virtual ~IToolbarControl() = default;

  virtual _asxToolbar* Toolbar() = 0;
  virtual QWidget* Widget() = 0;
  /// A null site means stand-alone defaults (DefaultToolbarSite).
  virtual void SetSite(IToolbarSite* site) = 0;
  virtual void Advise(__asxToolbar* sink) = 0;
  virtual void Unadvise(__asxToolbar* sink) = 0;

  virtual void InitProperties() = 0;
  virtual void ReadProperties(const PropertyBag& bag) = 0;
  virtual void WriteProperties(PropertyBag& bag) = 0;
  /// Reads a stored-properties file (pictures beside it); throws StoredPropertiesError.
  virtual void LoadStoredProperties(const QString& path) = 0;
  /// Writes the control's stored properties to a file, pictures beside it.
  virtual void SaveStoredProperties(const QString& path) = 0;
};

class IClassFactory {
 public:
  virtual ~IClassFactory() = default;
  /// Creates a control as a child of `parent`; *control receives it.
  virtual HResult CreateInstance(QWidget* parent, IToolbarControl** control) = 0;
  virtual HResult LockServer(bool lock) = 0;
};

/// Where the per-user registration records live: class identity -> library path.
inline QString RegistrationFilePath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("tolvar/registry.ini"));
}

/// The record's key that holds a class's library path.
inline QString RegistrationKey(const QString& clsid) {
  return QStringLiteral("CLSID/%1/InprocServer32").arg(clsid.toUpper());
}

/// The library registered for a class identity, or an empty text.
inline QString RegisteredLibraryPath(const QString& clsid) {
  const QSettings record(RegistrationFilePath(), QSettings::IniFormat);
  return record.value(RegistrationKey(clsid)).toString();
}

/// The interface identity DllGetClassObject hands out a factory for (a null iid means the same).
inline constexpr const char* kIidIClassFactory = "{00000001-0000-0000-C000-000000000046}";

extern "C" {
using DllRegisterServerFn = HResult (*)();
using DllUnregisterServerFn = HResult (*)();
/// clsid and iid in registry text form ("{...}"); *ppv receives an IClassFactory*.
using DllGetClassObjectFn = HResult (*)(const char* clsid, const char* iid, void** ppv);
/// S_OK when no control and no server lock is alive, S_FALSE otherwise.
using DllCanUnloadNowFn = HResult (*)();
}

}  // namespace tolvar
