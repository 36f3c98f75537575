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
    keyPlaceholder_ = placeholderText();
    keyIconSize_ = iconSize();
    key_ = font().key() + QLatin1Char('\n') + QString::number(reinterpret_cast<quintptr>(style())) +
           QLatin1Char('\n') + QString::number(keyIconSize_.height()) + QLatin1Char('\n') +
           keyPlaceholder_;
    for (int i = 0; i < count(); ++i) key_ += QLatin1Char('\n') + itemText(i);
  }
  return cache[key_];
}

QSize SharedWidthList::BaseMeasure(bool minimum) const {
  if (!baseKey_.isEmpty() && baseKey_ != key_) {
    // The base keeps both measures from its first until it is first shown: those taken before a
    // change must not be shared under the new key. A change of style is what makes it forget
    // both; the other ways (a size policy) forget one only, or make the popup at once.
    QEvent forget(QEvent::StyleChange);
    const_cast<SharedWidthList*>(this)->QComboBox::changeEvent(&forget);
  }
  baseKey_ = key_;
  return minimum ? QComboBox::minimumSizeHint() : QComboBox::sizeHint();
}

QSize SharedWidthList::sizeHint() const {
  Measured& measured = Measure();
  if (!measured.hint.isValid()) measured.hint = BaseMeasure(false);
  return measured.hint;
}

QSize SharedWidthList::minimumSizeHint() const {
  Measured& measured = Measure();
  if (!measured.minimum.isValid()) measured.minimum = BaseMeasure(true);
  return measured.minimum;
}

}  // namespace zelvane
