#pragma once
// The text file in which a window's toolbar properties are stored (pictures as PNG files beside
// it). The format is described in toolbar/README.md.

#include "tolvar/PropertyBag.h"

#include <QHash>
#include <QString>

namespace tolvar {

/// Pictures go to PNG files beside the stored-properties file, or inline as base64 PNG.
enum class PictureStorage { Files, Embedded };

/// Line numbers of the keys of a stored file, by upper-cased key.
using KeyLines = QHash<QString, int>;

/// Reads a stored-properties file; throws StoredPropertiesError naming the file, the key and the
/// line. `lines`, when given, receives the line of every key.
PropertyBag ReadStoredPropertiesFile(const QString& path, KeyLines* lines = nullptr);

/// Writes the bag to `path`, its pictures as PNG files beside it (or embedded); throws
/// StoredPropertiesError when a file cannot be written or a value has no stored form.
void WriteStoredPropertiesFile(const QString& path, const PropertyBag& bag);
void WriteStoredPropertiesFile(const QString& path, const PropertyBag& bag,
                               PictureStorage pictures);
/// The same, with `comment` (whole "#" lines, each ending in a newline) after the first line.
void WriteStoredPropertiesFile(const QString& path, const PropertyBag& bag, PictureStorage pictures,
                               const QByteArray& comment);

/// The file's text for the bag (pictures embedded); for tests and resources built in code.
QByteArray StoredPropertiesText(const PropertyBag& bag);

/// Parses stored-properties text; `path` names the file in errors and anchors picture files.
PropertyBag ParseStoredProperties(const QByteArray& text, const QString& path,
                                  KeyLines* lines = nullptr);

}  // namespace tolvar
