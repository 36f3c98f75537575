#pragma once
// Pictures by key, as windows look them up (the ROM pictures by ROM type code).

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

namespace zelvane {

class ImageList {
 public:
  ImageList() = default;
  /// A list whose pictures `draw` makes the first time the list is used, not before.
  explicit ImageList(std::function<ImageList()> draw) : draw_(std::move(draw)) {}

  /// Adds or replaces the picture of `key`.
  void Add(const QString& key, const QPixmap& picture);
  [[nodiscard]] bool Contains(const QString& key) const;
  /// The picture of `key`; a null pixmap for a key that is not listed.
  [[nodiscard]] QPixmap Picture(const QString& key) const;
  [[nodiscard]] QStringList Keys() const;
  [[nodiscard]] int Count() const { return static_cast<int>(Entries().size()); }

 private:
  struct Entry {
    QString key;
    QPixmap picture;
  };
  const QList<Entry>& Entries() const;

  mutable std::function<ImageList()> draw_;
  mutable QList<Entry> entries_;
};

/// The ROM type codes that have a picture, in list order.
QStringList RomPictureKeys();
/// A badge of `size` pixels square for every key of RomPictureKeys, drawn here.
ImageList MakeRomPictures(int size);

}  // namespace zelvane
