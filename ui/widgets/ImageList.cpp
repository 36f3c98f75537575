#include "ui/widgets/ImageList.h"

namespace zelvane {

void ImageList::Add(const QString& key, const QPixmap& picture) {
  for (Entry& entry : entries_) {
    if (entry.key == key) {
      entry.picture = picture;
      return;
    }
  }
  entries_.append(Entry{key, picture});
}

bool ImageList::Contains(const QString& key) const {
  return !Picture(key).isNull();
}

QPixmap ImageList::Picture(const QString& key) const {
  for (const Entry& entry : entries_) {
    if (entry.key == key) return entry.picture;
  }
  return {};
}

QStringList ImageList::Keys() const {
  QStringList keys;
  for (const Entry& entry : entries_) keys << entry.key;
  return keys;
}

}  // namespace zelvane
