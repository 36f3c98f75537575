#include "ui/widgets/SharedWidthList.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHash>

namespace zelvane {

struct SharedWidthList::Measured {
  QSize hint;
  QSize minimum;
};

SharedWidthList::SharedWidthList(QWidget* parent) : QComboBox(parent) {
  // The base then measures again when its items, font, style or icon size change, not only at
  // its first showing: a measure it kept from before a change must not be shared under the new
  // key.
  setSizeAdjustPolicy(AdjustToContents);
  QAbstractItemModel* items = model();
  const auto forget = [this] { key_.clear(); };
  connect(items, &QAbstractItemModel::rowsInserted, this, forget);
  connect(items, &QAbstractItemModel::rowsRemoved, this, forget);
  connect(items, &QAbstractItemModel::dataChanged, this, forget);
  connect(items, &QAbstractItemModel::modelReset, this, forget);
  connect(items, &QAbstractItemModel::layoutChanged, this, forget);
}

void SharedWidthList::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) key_.clear();
  QComboBox::changeEvent(event);
}

SharedWidthList::Measured& SharedWidthList::Measure() const {
  static QHash<QString, Measured> cache;
  if (key_.isEmpty() || keyPlaceholder_ != placeholderText() || keyIconSize_ != iconSize()) {
    if (keyPlaceholder_ != placeholderText()) {
      // A new placeholder is not among the changes the base measures again for.
      auto* self = const_cast<SharedWidthList*>(this);
      self->setSizeAdjustPolicy(AdjustToContentsOnFirstShow);
      self->setSizeAdjustPolicy(AdjustToContents);
    }
    keyPlaceholder_ = placeholderText();
    keyIconSize_ = iconSize();
    key_ = font().key() + QLatin1Char('\n') + QString::number(reinterpret_cast<quintptr>(style())) +
           QLatin1Char('\n') + QString::number(keyIconSize_.height()) + QLatin1Char('\n') +
           keyPlaceholder_;
    for (int i = 0; i < count(); ++i) key_ += QLatin1Char('\n') + itemText(i);
  }
  return cache[key_];
}

QSize SharedWidthList::sizeHint() const {
  Measured& measured = Measure();
  if (!measured.hint.isValid()) measured.hint = QComboBox::sizeHint();
  return measured.hint;
}

QSize SharedWidthList::minimumSizeHint() const {
  Measured& measured = Measure();
  if (!measured.minimum.isValid()) measured.minimum = QComboBox::minimumSizeHint();
  return measured.minimum;
}

}  // namespace zelvane
