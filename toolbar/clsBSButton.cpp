/*
 * Bounds-checked access to a button's three pictures: an index outside 0..2 reads as null and is
 * ignored when set.
 */
#include "toolbar/clsBSButton.h"

namespace tolvar {

PicturePtr clsBSButton::APicture(int WhichPicture) const {
  if (WhichPicture < 0 || WhichPicture > 2) return {};
  return pictures_[WhichPicture];
}

void clsBSButton::SetAPicture(int WhichPicture, PicturePtr picture) {
  if (WhichPicture < 0 || WhichPicture > 2) return;
  pictures_[WhichPicture] = std::move(picture);
}

}  // namespace tolvar
