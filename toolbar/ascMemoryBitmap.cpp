/*
 * Holds one image, converted to 32-bit RGB, loaded from a file, a bitmap picture or a component
 * resource. Each Create call empties the held image first, so a failed load leaves it empty and
 * returns false. Picture wraps the held image as a new bitmap picture, or gives null when nothing
 * is held.
 */
#include "toolbar/ascMemoryBitmap.h"

#include <tolvar/Error.h>
#include "toolbar/ErrorReporting.h"
#include "toolbar/PictureFile.h"

namespace tolvar {
namespace {

QString Source(const char* method) {
  return QStringLiteral("Tolvar.ascMemoryBitmap:") + QLatin1String(method);
}

}  // namespace

PicturePtr ascMemoryBitmap::Picture() const {
  if (image_.isNull()) return {};
  return MakePicture(image_, PictureType::Bitmap);
}

bool ascMemoryBitmap::CreateByFile(const QString& FileName) {
  ClearUp();
  return LoadBitmapIntoMemory(QImage(FileName));
}

bool ascMemoryBitmap::CreateByPicture(const PicturePtr& picture) {
  ClearUp();
  if (!picture || picture->type != PictureType::Bitmap)
    throw TolvarError(kErrInvalidPicture, Source("CreateByPicture"),
                      QStringLiteral("Picture property must be of type Bitmap"));
  return LoadBitmapIntoMemory(picture->image);
}

bool ascMemoryBitmap::CreateByResource(const QString& ResourceID) {
  ClearUp();
  // The component's bitmaps are all PBM images.
  return LoadBitmapIntoMemory(ReadImageAs(QStringLiteral(":/tolvar/bitmaps/") + ResourceID, "pbm"));
}

bool ascMemoryBitmap::LoadBitmapIntoMemory(const QImage& image) {
  if (image.isNull()) {
    ClearUp();
    return false;
  }
  // The conversion gives every held bitmap the same pixel layout, whatever format the source had.
  image_ = image.convertToFormat(QImage::Format_RGB32);
  return true;
}

}  // namespace tolvar
