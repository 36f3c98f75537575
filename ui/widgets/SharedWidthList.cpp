#include "ui/widgets/SharedWidthList.h"

#include <QHash>

namespace zelvane {
namespace {

struct Measured {
  QSize hint;
  QSize minimum;
};

// Everything a list's measure depends on, as one key.
QString MeasureKey(const QComboBox& list) {
  QString key = list.font().key();
  key += QLatin1Char('\n') + QString::number(reinterpret_cast<quintptr>(list.style()));
  key += QLatin1Char('\n') + QString::number(list.iconSize().height());
  key += QLatin1Char('\n') + list.placeholderText();
  for (int i = 0; i < list.count(); ++i) key += QLatin1Char('\n') + list.itemText(i);
  return key;
}

QHash<QString, Measured>& Cache() {
  static QHash<QString, Measured> cache;
  return cache;
}

}  // namespace

QSize SharedWidthList::sizeHint() const {
  Measured& measured = Cache()[MeasureKey(*this)];
  if (!measured.hint.isValid()) measured.hint = QComboBox::sizeHint();
  return measured.hint;
}

QSize SharedWidthList::minimumSizeHint() const {
  Measured& measured = Cache()[MeasureKey(*this)];
  if (!measured.minimum.isValid()) measured.minimum = QComboBox::minimumSizeHint();
  return measured.minimum;
}

}  // namespace zelvane
