#pragma once
// Pictures handed to the control are shared references: the caller and the control hold the same
// one.

#include <QImage>
#include <QMetaType>

#include <memory>

namespace tolvar {

enum class PictureType : int16_t { None = 0, Bitmap = 1, Metafile = 2, Icon = 3 };

struct Picture {
  PictureType type = PictureType::None;
  QImage image;  // pixels of a bitmap or icon; empty for other types

  [[nodiscard]] int Width() const { return image.width(); }
  [[nodiscard]] int Height() const { return image.height(); }
};

/// Nothing is the null pointer.
using PicturePtr = std::shared_ptr<const Picture>;

inline PicturePtr MakePicture(QImage image, PictureType type = PictureType::Bitmap) {
  return std::make_shared<const Picture>(Picture{type, std::move(image)});
}

}  // namespace tolvar

Q_DECLARE_METATYPE(tolvar::PicturePtr)
