#pragma once
// Points XDG_CONFIG_HOME at a temporary folder for the life of the object, so per-user records
// written by a test never reach the user's own configuration.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace zelvane::test {

class PrivateConfigHome {
 public:
  PrivateConfigHome() : saved_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit());
  }
  ~PrivateConfigHome() {
    if (saved_.isEmpty())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", saved_);
  }
  PrivateConfigHome(const PrivateConfigHome&) = delete;
  PrivateConfigHome& operator=(const PrivateConfigHome&) = delete;

  [[nodiscard]] QString path() const { return folder_.path(); }
  [[nodiscard]] QString filePath(const QString& name) const { return folder_.filePath(name); }

 private:
  QTemporaryDir folder_;
  QByteArray saved_;
};

}  // namespace zelvane::test
