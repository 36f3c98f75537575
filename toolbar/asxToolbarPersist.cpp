// InitProperties, ReadProperties and WriteProperties, all driven by the key tables.
#include "toolbar/asxToolbar.h"

#include "toolbar/StoredProperties.h"
#include "toolbar/ToolbarDefaults.h"
#include "toolbar/ToolbarKeys.h"

namespace tolvar {
namespace {

// Resets, loads and saves the toolbar's properties from the ControlKeys and ButtonKeys tables.
// Each entry pairs a stored name with a setter, a getter and a default, where an AmbientFont
// default stands for the site's ambient font. Button entries are stored once per button, with the
// 1-based button number appended to the name. Initialising and reading turn redraw_ off while
// setters run, then turn it on, call Refresh once and announce a reorder to accessibility. The
// file helpers read a stored-properties file into a bag, check its keys and load it, or fill a bag
// through WriteProperties and save it.
QString ButtonKeyName(const ButtonKeySpec& k, int n) {
  return QString::fromLatin1(k.name) + QString::number(n);
}

}  // namespace

void asxToolbar::InitProperties() {
  // Redraw stays off while the setters run, so no setter repaints a half-set control.
  redraw_ = false;
  const QFont ambient = Site().AmbientFont();
  for (const ControlKeySpec& k : ControlKeys())
    if (k.set)
      k.set(*this, k.kind == ControlKeySpec::Default::AmbientFont ? QVariant(ambient) : k.def);
  // Initialising removes every button.
  buttons_.clear();
  ApplyCursor();
  ApplyBackStyle();
  redraw_ = true;
  Refresh();
  NotifyAccessible(QAccessible::ObjectReorder);
}

void asxToolbar::ReadProperties(const PropertyBag& bag) {
  redraw_ = false;
  const QFont ambient = Site().AmbientFont();
  for (const ControlKeySpec& k : ControlKeys()) {
    if (!k.set) continue;
    const QString key = QString::fromLatin1(k.name);
    k.set(*this, bag.Read(key, k.kind == ControlKeySpec::Default::AmbientFont ? QVariant(ambient)
                                                                              : k.def));
  }
  ApplyCursor();
  // The stored count is clamped to 0..32767 so that button numbers fit the int16_t indexes used
  // elsewhere.
  const int count = std::clamp(bag.Read(QStringLiteral("ButtonCount"), 0).toInt(), 0, 32767);
  buttons_.clear();
  for (int n = 1; n <= count; ++n) {
    auto b = std::make_unique<clsBSButton>();
    // Each button key missing from the bag takes its table default.
    for (const ButtonKeySpec& k : ButtonKeys()) k.set(*b, bag.Read(ButtonKeyName(k, n), k.def));
    buttons_.push_back(std::move(b));
  }
  // A docked toolbar never auto-sizes after loading.
  if (Docked()) autoSize_ = false;
  redraw_ = true;
  ApplyBackStyle();
  Refresh();
  NotifyAccessible(QAccessible::ObjectReorder);
}

void asxToolbar::WriteProperties(PropertyBag& bag) {
  const QFont ambient = Site().AmbientFont();
  for (const ControlKeySpec& k : ControlKeys()) {
    const QString key = QString::fromLatin1(k.name);
    // Keys of kind None are written without a default. Other keys pass their default, or the
    // ambient font for font keys.
    if (k.kind == ControlKeySpec::Default::None)
      bag.Write(key, k.get(*this));
    else
      bag.Write(key, k.get(*this),
                k.kind == ControlKeySpec::Default::AmbientFont ? QVariant(ambient) : k.def);
  }
  for (int n = 1; n <= ButtonCount(); ++n)
    for (const ButtonKeySpec& k : ButtonKeys())
      bag.Write(ButtonKeyName(k, n), k.get(*buttons_[n - 1]), k.def);
}

void asxToolbar::LoadStoredProperties(const QString& path) {
  KeyLines lines;
  const PropertyBag bag = ReadStoredPropertiesFile(path, &lines);
  CheckStoredKeys(bag, lines, path);
  ReadProperties(bag);
}

void asxToolbar::SaveStoredProperties(const QString& path) {
  PropertyBag bag;
  WriteProperties(bag);
  WriteStoredPropertiesFile(path, bag);
}

}  // namespace tolvar
