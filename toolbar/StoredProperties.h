#pragma once
// The text file in which a window's toolbar properties are stored (pictures as PNG files beside it).

#include "tolvar/PropertyBag.h"

#include <QString>

namespace tolvar {

/// Reads a stored-properties file; throws StoredPropertiesError naming the file and the key.
PropertyBag ReadStoredPropertiesFile(const QString& path);

/// Writes the bag to `path`, its pictures as PNG files beside it.
void WriteStoredPropertiesFile(const QString& path, const PropertyBag& bag);

}  // namespace tolvar
