#pragma once
// An off-screen bitmap the control keeps, such as its dither pattern.

#include <tolvar/Picture.h>

#include <QImage>
#include <QString>

namespace tolvar {

class ascMemoryBitmap {
 public:
  /// A new picture of the held bitmap; null when empty.
  [[nodiscard]] PicturePtr Picture() const;
  [[nodiscard]] const QImage& Image() const { return image_; }
  [[nodiscard]] int Width() const { return image_.width(); }
  [[nodiscard]] int Height() const { return image_.height(); }
  void ClearUp() { image_ = QImage(); }

  bool CreateByFile(const QString& FileName);
  /// Throws TolvarError 481 unless the picture is a bitmap.
  bool CreateByPicture(const PicturePtr& picture);
  /// A bitmap of the component's resources, such as "DITHER".
  bool CreateByResource(const QString& ResourceID);

 private:
  bool LoadBitmapIntoMemory(const QImage& image);

  QImage image_;
};

}  // namespace tolvar
