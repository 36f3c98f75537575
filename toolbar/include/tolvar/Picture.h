#pragma once
// Pictures handed to the control are shared references: the caller and the control hold the same
// one.

#include <QImage>
#include <QMetaType>
#include <QString>

#include <memory>

namespace tolvar {

enum class PictureType : int16_t { None = 0, Bitmap = 1, Metafile = 2, Icon = 3 };

struct Picture {
  PictureType type = PictureType::None;
  QImage image;  // pixels of a bitmap or icon; empty for other types
  /// The PNG file name it was read from, beside its stored-properties file; saving writes it back
  /// under that name so hand-named picture files keep their names. Empty for other pictures.
  QString fileName;

  [[nodiscard]] int Width() const { return image.width(); }
  [[nodiscard]] int Height() const { return image.height(); }
};

/// Nothing is the null pointer.
using PicturePtr = std::shared_ptr<const Picture>;

inline PicturePtr MakePicture(QImage image, PictureType type = PictureType::Bitmap,
                              QString fileName = {}) {
  return std::make_shared<const Picture>(Picture{type, std::move(image), std::move(fileName)});
}

}  // namespace tolvar

Q_DECLARE_METATYPE(tolvar::PicturePtr)
