#pragma once
// The per-user settings store: texts by section and key under the application name "Zelvane".

#include <QString>

namespace zelvane {

/// The stored text of section/key, or `defaultValue` when there is none.
QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = {});
void SaveSetting(const QString& section, const QString& key, const QString& value);
/// True when section/key holds a value.
bool HasSetting(const QString& section, const QString& key);

/// Keeps every setting in the INI file at `path` instead of the user's store (tests isolate
/// themselves this way). An empty path goes back to the user's store.
void UseSettingsFile(const QString& path);

}  // namespace zelvane
