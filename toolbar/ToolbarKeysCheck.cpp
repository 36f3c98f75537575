// A stored file checked against the key tables, so a damaged file is refused with its line.
#include "toolbar/ToolbarKeys.h"

#include <tolvar/Error.h>

#include <optional>

namespace tolvar {
namespace {

// A key's stored type and, for a button key, the number that follows its name.
struct Found {
  StoredType type;
  int button = 0;  // 0 for a control-wide key
};

// Matches the prefix without regard to case and then takes the digits after it. ButtonCaption12
// gives 12, while ButtonCaption, ButtonCaption0, ButtonCaption012, ButtonCaption123456 and
// ButtonCaptionX give nothing, so button numbers run from 1 to 99999.
std::optional<int> ButtonNumber(const QString& key, const char* name) {
  const QLatin1String prefix(name);
  if (!key.startsWith(prefix, Qt::CaseInsensitive)) return std::nullopt;
  const QString digits = key.mid(prefix.size());
  if (digits.isEmpty() || digits.size() > 5 || digits.startsWith(u'0')) return std::nullopt;
  for (QChar c : digits)
    if (c < u'0' || c > u'9') return std::nullopt;
  return digits.toInt();
}

std::optional<Found> Lookup(const QString& key) {
  // Control-wide names are tried first and must match the whole key; button names are tried only
  // after that.
  for (const ControlKeySpec& k : ControlKeys())
    if (key.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) return Found{k.type};
  // The longest name first: "ButtonPictureOver1" is not "ButtonPicture" with number "Over1".
  const ButtonKeySpec* best = nullptr;
  int number = 0;
  for (const ButtonKeySpec& k : ButtonKeys())
    if (const auto n = ButtonNumber(key, k.name);
        n && (!best || qstrlen(k.name) > qstrlen(best->name)))
      best = &k, number = *n;
  if (!best) return std::nullopt;
  return Found{best->type, number};
}

}  // namespace

void CheckStoredKeys(const PropertyBag& bag, const KeyLines& lines, const QString& path) {
  // The lambda always throws, so nothing after a failed check runs. The line number is looked up
  // by the key in upper case.
  const auto fail = [&](const QString& key, const QString& what) {
    throw StoredPropertiesError(
        path, key, QStringLiteral("line %1: %2").arg(lines.value(key.toUpper())).arg(what));
  };
  const QVariant countValue =
      bag.Read(QStringLiteral("ButtonCount"), QVariant::fromValue(short{0}));
  // An absent ButtonCount reads as short 0. One of another type counts as 0 here and is refused
  // when the loop reaches it as a wrong type.
  const int count = HasStoredType(countValue, StoredType::Int16) ? countValue.toInt() : 0;
  if (count < 0)
    fail(QStringLiteral("ButtonCount"), QStringLiteral("%1 is not a number of buttons").arg(count));
  for (const QString& key : bag.Keys()) {
    const auto found = Lookup(key);
    if (!found) fail(key, QStringLiteral("unknown key"));
    const QVariant value = bag.Read(key);
    if (!HasStoredType(value, found->type))
      fail(key, QStringLiteral("a %1 value is expected here").arg(StoredTypeName(found->type)));
    // Button numbers start at 1, so with a ButtonCount of 3, ButtonKey4 fails while ButtonKey3
    // passes.
    if (found->button > count)
      fail(key, QStringLiteral("button %1 is past ButtonCount (%2)").arg(found->button).arg(count));
  }
}

}  // namespace tolvar
