#pragma once

#include <QComboBox>

namespace zelvane {

// A list that shares its measured size with every list of the same items, placeholder, font and
// style. An editor holds many lists of one item list (twenty on the first game's level-select
// page, twenty-four in the Knuckles playlist), and each would otherwise measure every item twice
// when first shown. Sizes are as a plain list's, to the pixel. Its items stay in the list's own
// model.
class SharedWidthList : public QComboBox {
 public:
  explicit SharedWidthList(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct Measured;
  Measured& Measure() const;
  QSize BaseMeasure(bool minimum) const;

  // What the measure depends on, made again only when that may have changed: layouts ask for
  // the size many times.
  mutable QString key_;
  mutable QString keyPlaceholder_;
  mutable QSize keyIconSize_;
  // The key under which the base last measured.
  mutable QString baseKey_;
};

}  // namespace zelvane
