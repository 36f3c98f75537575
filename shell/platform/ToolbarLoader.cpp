// Finding and loading the toolbar component, and asking its class factory for a control.
#include "shell/platform/ToolbarLoader.h"

#include "tolvar/Identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace zelvane {
namespace {

// Formats a result code as eight hex digits, so 255 becomes 0x000000ff.
QString Hex(tolvar::HResult hr) {
  return QStringLiteral("0x%1").arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0'));
}

// Loads one library file and creates the control; on failure returns null and says why.
tolvar::IToolbarControl* TryLibrary(const QString& path, const QString& clsid, QWidget* parent,
                                    QString* problem) {
  // Never unloaded: the control's code must stay while any control lives.
  QLibrary library(path);
  // A library that is found but cannot be loaded is refused with the loader's own message.
  if (!library.load()) {
    *problem = QStringLiteral("%1 cannot be loaded (%2)").arg(path, library.errorString());
    return nullptr;
  }
  const auto getClassObject =
      reinterpret_cast<tolvar::DllGetClassObjectFn>(library.resolve("DllGetClassObject"));
  if (!getClassObject) {
    *problem = QStringLiteral("%1 has no entry point DllGetClassObject").arg(path);
    return nullptr;
  }
  void* object = nullptr;
  // The class id goes in as Latin-1 bytes; the temporary buffer lasts for the call.
  tolvar::HResult hr =
      getClassObject(clsid.toLatin1().constData(), tolvar::kIidIClassFactory, &object);
  if (hr != tolvar::kS_OK || !object) {
    *problem =
        QStringLiteral("%1 does not provide the class %2 (error %3)").arg(path, clsid, Hex(hr));
    return nullptr;
  }
  tolvar::IToolbarControl* control = nullptr;
  // The object returned for the class-factory interface is used as a class factory to create the
  // control under parent.
  hr = static_cast<tolvar::IClassFactory*>(object)->CreateInstance(parent, &control);
  if (hr != tolvar::kS_OK || !control) {
    *problem = QStringLiteral("%1 could not create the control (error %2)").arg(path, Hex(hr));
    return nullptr;
  }
  return control;
}

// Drops later paths that name a file already seen, comparing canonical paths for existing files so
// a symlink and its target count once, and absolute paths otherwise; the first spelling and the
// order are kept.
QStringList WithoutDuplicates(const QStringList& paths) {
  QStringList seen, out;
  for (const QString& p : paths) {
    const QFileInfo info(p);
    const QString id = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    if (seen.contains(id)) continue;
    seen << id;
    out << p;
  }
  return out;
}

}  // namespace

// The versioned file name comes first, so it is tried before the plain one.
QStringList ToolbarLibraryFiles(const QString& folder) {
  const QDir dir(folder);
  return {dir.filePath(QStringLiteral("libtolvar.so.2")),
          dir.filePath(QStringLiteral("libtolvar.so"))};
}

// Order of trial: the path registered for the class, if any, then ../lib/zelvane relative to the
// program, then the program's own folder.
QStringList ToolbarLibraryCandidates(const QString& clsid) {
  QStringList candidates;
  const QString registered = tolvar::RegisteredLibraryPath(clsid);
  if (!registered.isEmpty()) candidates << registered;
  const QString programDir = QCoreApplication::applicationDirPath();
  candidates << ToolbarLibraryFiles(QDir(programDir).filePath(QStringLiteral("../lib/zelvane")));
  candidates << ToolbarLibraryFiles(programDir);
  return candidates;
}

tolvar::IToolbarControl* LoadComponentControl(const QString& clsid, const QStringList& candidates,
                                              QWidget* parent, QString* error) {
  QStringList missing, refused;
  for (const QString& path : WithoutDuplicates(candidates)) {
    // Missing files are not tried, only listed as not found.
    if (!QFileInfo(path).isFile()) {
      missing << QDir::cleanPath(QFileInfo(path).absoluteFilePath());
      continue;
    }
    QString problem;
    // The first library that yields a control wins; later candidates are not touched.
    if (tolvar::IToolbarControl* control = TryLibrary(path, clsid, parent, &problem))
      return control;
    refused << problem;
  }
  // error may be null, in which case the reasons are dropped.
  if (error) {
    QString text = QStringLiteral("The toolbar component %1 could not be loaded.").arg(clsid);
    // Each refusal gets a line of its own, before the list of files not found.
    for (const QString& r : refused) text += u'\n' + r + u'.';
    if (!missing.isEmpty())
      text += QStringLiteral("\nNot found: %1.").arg(missing.join(QStringLiteral(", ")));
    *error = text;
  }
  return nullptr;
}

tolvar::IToolbarControl* CreateToolbar(QWidget* parent, QString* error) {
  // The class id is built from its length, not from a terminating zero.
  const QString clsid = QString::fromLatin1(tolvar::kClsidAsxToolbar.data(),
                                            qsizetype(tolvar::kClsidAsxToolbar.size()));
  return LoadComponentControl(clsid, ToolbarLibraryCandidates(clsid), parent, error);
}

}  // namespace zelvane
