#pragma once
// The stored keys of the toolbar, each with its stored type, its default and the member it fills:
// one table for new controls, reading, writing and checking stored files.

#include <tolvar/PropertyBag.h>
#include "toolbar/StoredProperties.h"
#include "toolbar/clsBSButton.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace tolvar {

class asxToolbar;

/// The type a key is stored as, by its name in stored files.
enum class StoredType { Bool, Int16, Int32, Single, Color, String, Font, Picture };
QString StoredTypeName(StoredType type);
/// Whether a value read from a stored file has the key's type.
bool HasStoredType(const QVariant& value, StoredType type);

struct ControlKeySpec {
  enum class Default { Value, AmbientFont, None };  // None: always written (ButtonCount)
  const char* name;
  StoredType type;
  Default kind;
  QVariant def;
  QVariant (*get)(const asxToolbar&);
  void (*set)(asxToolbar&, const QVariant&);  // null: read on its own (ButtonCount)
};

struct ButtonKeySpec {
  const char* name;  // the button's number follows it
  StoredType type;
  QVariant def;
  QVariant (*get)(const clsBSButton&);
  void (*set)(clsBSButton&, const QVariant&);
};

/// The control-wide keys in the order they are read and written.
const std::vector<ControlKeySpec>& ControlKeys();
/// The keys of button N, in order.
const std::vector<ButtonKeySpec>& ButtonKeys();

/// Checks a stored file's bag against the tables: every key known (button keys numbered 1 to
/// ButtonCount), of its type, ButtonCount a usable count. Throws StoredPropertiesError naming
/// the file, the key and its line.
void CheckStoredKeys(const PropertyBag& bag, const KeyLines& lines, const QString& path);

}  // namespace tolvar
