/*
 * Each call opens a new QSettings on the store, uses it for one read or write, and destroys it on
 * return, which writes pending changes out. The store is the INI file named by UseSettingsFile or,
 * when none is set, the per-user INI store under "Zelvane". A changed override therefore applies
 * from the next call on.
 */
#include "ui/platform/Settings.h"

#include <QSettings>

#include <memory>

namespace zelvane {
namespace {

QString& OverridePath() {
  static QString path;
  return path;
}

std::unique_ptr<QSettings> OpenStore() {
  if (!OverridePath().isEmpty()) {
    return std::make_unique<QSettings>(OverridePath(), QSettings::IniFormat);
  }
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("Zelvane"), QStringLiteral("Zelvane"));
}

// "Main" and "Width" give "Main/Width", which QSettings reads as key Width in group Main.
QString FullKey(const QString& section, const QString& key) {
  return section + QLatin1Char('/') + key;
}

}  // namespace

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue) {
  return OpenStore()->value(FullKey(section, key), defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value) {
  OpenStore()->setValue(FullKey(section, key), value);
}

bool HasSetting(const QString& section, const QString& key) {
  return OpenStore()->contains(FullKey(section, key));
}

void UseSettingsFile(const QString& path) {
  OverridePath() = path;
}

}  // namespace zelvane
