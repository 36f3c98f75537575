#pragma once
// What assistive tools read as the name of each text box and list of a window, asked through the
// accessibility interface as the bus asks it, so that names Qt derives (a label's buddy, a frame's
// title, a list's current item) count as they do for the user.

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace zelvane::test {

/// The name assistive tools read for `widget`.
inline QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face == nullptr ? QString() : face->text(QAccessible::Name);
}

/// "txtLevelSelect(3) in fraSonic3(1)": where a control is, for failure messages.
inline QString Where(const QWidget* widget) {
  QString where = widget->objectName().isEmpty()
                      ? QString::fromLatin1(widget->metaObject()->className())
                      : widget->objectName();
  for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (up->objectName().startsWith(QStringLiteral("fra")))
      return where + QStringLiteral(" in ") + up->objectName();
  }
  return where;
}

/// Holds when every control of `window` that a user types into (text boxes, also the edit parts
/// inside spin boxes and editable lists, and text areas) has a name, and no two text objects
/// share one.
inline ::testing::AssertionResult TextNamesAreSetAndUnique(QWidget& window) {
  QStringList faults;
  QMap<QString, QString> seen;  // name -> where
  const auto text = [&](QWidget* widget) {
    const QString name = AccessibleName(widget);
    if (name.isEmpty()) {
      faults << Where(widget) + QStringLiteral(" has no name");
    } else if (seen.contains(name)) {
      faults << Where(widget) + QStringLiteral(" and ") + seen[name] + QStringLiteral(" share \"") +
                    name + QLatin1Char('"');
    } else {
      seen[name] = Where(widget);
    }
  };
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) text(box);
  for (QTextEdit* area : window.findChildren<QTextEdit*>()) text(area);
  for (QPlainTextEdit* area : window.findChildren<QPlainTextEdit*>()) text(area);
  // A spin box or an editable list is named as well as the edit part inside it.
  for (QAbstractSpinBox* spin : window.findChildren<QAbstractSpinBox*>()) {
    if (AccessibleName(spin).isEmpty()) faults << Where(spin) + QStringLiteral(" has no name");
  }
  for (QComboBox* list : window.findChildren<QComboBox*>()) {
    if (list->isEditable() && AccessibleName(list).isEmpty())
      faults << Where(list) + QStringLiteral(" has no name");
  }
  if (seen.isEmpty()) faults << QStringLiteral("no text object at all");
  if (faults.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.join(u'\n').toStdString();
}

/// Holds when the lists of `window` that show no item (whose name on the bus is then not their
/// value) have names of their own: none empty, none shared, none merely their frame's title.
inline ::testing::AssertionResult EmptyListNamesAreTheirOwn(QWidget& window) {
  QStringList faults;
  QMap<QString, QString> seen;
  int empty = 0;
  for (QComboBox* list : window.findChildren<QComboBox*>()) {
    if (!list->currentText().isEmpty()) continue;
    ++empty;
    const QString name = AccessibleName(list);
    const auto* frame = qobject_cast<const QGroupBox*>(list->parentWidget());
    if (name.isEmpty()) {
      faults << Where(list) + QStringLiteral(" has no name");
    } else if (seen.contains(name)) {
      faults << Where(list) + QStringLiteral(" and ") + seen[name] + QStringLiteral(" share \"") +
                    name + QLatin1Char('"');
    } else if (frame != nullptr && name == QString(frame->title()).remove(u'&')) {
      faults << Where(list) + QStringLiteral(" is named after its frame");
    } else {
      seen[name] = Where(list);
    }
  }
  if (empty < 2) faults << QStringLiteral("fewer than two empty lists to tell apart");
  if (faults.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.join(u'\n').toStdString();
}

}  // namespace zelvane::test
