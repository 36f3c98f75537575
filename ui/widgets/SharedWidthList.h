#pragma once

#include <QComboBox>

namespace zelvane {

// A list that shares its measured size with every list of the same items, placeholder, font and
// style. An editor holds many lists of one item list (twenty on the first game's level-select
// page, twenty-four in the Knuckles playlist), and each would otherwise measure every item twice
// when first shown. Sizes are as a plain list's, to the pixel.
class SharedWidthList : public QComboBox {
 public:
  using QComboBox::QComboBox;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};

}  // namespace zelvane
