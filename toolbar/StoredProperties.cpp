// Placeholder until the stored-properties format lands; keeps the library linkable.
#include "StoredProperties.h"

#include "tolvar/Error.h"

namespace tolvar {
PropertyBag ReadStoredPropertiesFile(const QString& path) {
  throw StoredPropertiesError(path, {}, QStringLiteral("not implemented"));
}
void WriteStoredPropertiesFile(const QString&, const PropertyBag&) {}
}  // namespace tolvar
