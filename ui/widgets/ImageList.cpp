/*
 * Keeps pictures as an ordered list of key and picture pairs, looked up by exact, case-sensitive
 * key with a linear scan. A list built with a draw function fills itself from that function on the
 * first read through Entries.
 */
#include "ui/widgets/ImageList.h"

#include <utility>

namespace zelvane {

const QList<ImageList::Entry>& ImageList::Entries() const {
  // Add draws first, so nothing is in the list while drawing is pending.
  if (draw_) entries_ = std::exchange(draw_, nullptr)().Entries();
  return entries_;
}

void ImageList::Add(const QString& key, const QPixmap& picture) {
  Entries();
  for (Entry& entry : entries_) {
    if (entry.key == key) {
      // Replacing keeps the key's place in the order.
      entry.picture = picture;
      return;
    }
  }
  entries_.append(Entry{key, picture});
}

bool ImageList::Contains(const QString& key) const {
  // A key stored with a null pixmap counts as absent.
  return !Picture(key).isNull();
}

QPixmap ImageList::Picture(const QString& key) const {
  for (const Entry& entry : Entries()) {
    if (entry.key == key) return entry.picture;
  }
  return {};
}

QStringList ImageList::Keys() const {
  QStringList keys;
  for (const Entry& entry : Entries()) keys << entry.key;
  return keys;
}

}  // namespace zelvane
