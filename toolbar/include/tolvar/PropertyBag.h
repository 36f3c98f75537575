#pragma once
// Typed values by key, as a host keeps a control's stored properties.
// Keys compare without regard to case; the first spelling written is kept for output.

#include <tolvar/Picture.h>

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace tolvar {

class PropertyBag {
 public:
  /// The stored value, or `def` when the key is absent.
  [[nodiscard]] QVariant Read(const QString& key, const QVariant& def = {}) const {
    const int i = Find(key);
    return i < 0 ? def : entries_[i].second;
  }

  /// Stores the value, or leaves the key out (and removes it) when it equals the default.
  void Write(const QString& key, const QVariant& value, const QVariant& def) {
    if (value == def) {
      Remove(key);
      return;
    }
    Write(key, value);
  }

  /// Stores the value unconditionally.
  void Write(const QString& key, const QVariant& value) {
    const int i = Find(key);
    if (i < 0)
      entries_.emplace_back(key, value);
    else
      entries_[i].second = value;
  }

  void Remove(const QString& key) {
    const int i = Find(key);
    if (i >= 0) entries_.erase(entries_.begin() + i);
  }

  [[nodiscard]] bool Contains(const QString& key) const { return Find(key) >= 0; }

  /// Keys in the order they were first written.
  [[nodiscard]] QStringList Keys() const {
    QStringList keys;
    for (const auto& e : entries_) keys << e.first;
    return keys;
  }

  [[nodiscard]] int Count() const { return static_cast<int>(entries_.size()); }

 private:
  [[nodiscard]] int Find(const QString& key) const {
    for (int i = 0; i < Count(); ++i)
      if (entries_[i].first.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }

  std::vector<std::pair<QString, QVariant>> entries_;
};

}  // namespace tolvar
