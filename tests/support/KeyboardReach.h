#pragma once
// How far the keyboard reaches in a window: the Alt letters its captions mark with "&" (buttons,
// frame titles, tabs, labels that name a box), and the order Tab visits its controls in.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace zelvane::test {

/// A caption as it shows: "&&" is one ampersand; a single "&" only underlines the next letter.
inline QString ShownText(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

struct Mnemonic {
  QString caption;   // as shown
  QKeySequence key;  // empty when the caption marks no letter
};

/// Every caption in `root` that may mark a letter, leaving out the subtree of `skip`.
inline std::vector<Mnemonic> Mnemonics(QWidget& root, const QWidget* skip = nullptr) {
  std::vector<Mnemonic> found;
  const auto add = [&found](const QString& caption) {
    found.push_back({ShownText(caption), QKeySequence::mnemonic(caption)});
  };
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  for (QWidget* widget : widgets) {
    if (skip != nullptr && (widget == skip || skip->isAncestorOf(widget))) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(button->text());
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) add(frame->title());
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->buddy() != nullptr)
      add(label->text());
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int tab = 0; tab < tabs->count(); ++tab) add(tabs->tabText(tab));
    }
  }
  return found;
}

/// Each caption in `required` is found and marks a letter wherever it shows, and no letter leads
/// to two places of `window`, nor to one of `window` and one of `around` (the main window's own).
inline ::testing::AssertionResult ReachesAllOnce(const std::vector<Mnemonic>& window,
                                                 const std::vector<Mnemonic>& around,
                                                 const QStringList& required) {
  QStringList faults;
  for (const QString& caption : required) {
    int seen = 0;
    for (const Mnemonic& m : window) {
      if (m.caption != caption) continue;
      ++seen;
      if (m.key.isEmpty()) faults << QStringLiteral("\"%1\" marks no letter").arg(caption);
    }
    if (seen == 0) faults << QStringLiteral("\"%1\" is not in the window").arg(caption);
  }
  QMap<QKeySequence, QString> owner;
  for (const Mnemonic& m : around) {
    if (!m.key.isEmpty()) owner.insert(m.key, m.caption + QStringLiteral(" (main window)"));
  }
  for (const Mnemonic& m : window) {
    if (m.key.isEmpty()) continue;
    if (owner.contains(m.key)) {
      faults << QStringLiteral("%1 leads to \"%2\" and %3")
                    .arg(m.key.toString(), m.caption, owner.value(m.key));
    }
    owner.insert(m.key, QStringLiteral("\"%1\"").arg(m.caption));
  }
  if (faults.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.join(QStringLiteral("; ")).toStdString();
}

/// Whether Tab may stop at `w` in `window` now.
inline bool TakesTab(QWidget& window, QWidget* w) {
  return window.isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
         (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

/// The controls of `window` that may take Tab now, in focus chain order, without moving focus.
inline QList<QWidget*> FocusChain(QWidget& window) {
  QList<QWidget*> chain;
  QWidget* w = window.nextInFocusChain();
  for (int guard = 0; w != nullptr && w != &window && guard < 2000; ++guard) {
    if (TakesTab(window, w) && !chain.contains(w)) chain << w;
    w = w->nextInFocusChain();
  }
  return chain;
}

/// The controls of `window` that Tab stops at, in the order Tab visits them: pressed from the
/// first control in the focus chain until focus leaves the window or comes round again. Of a
/// group of option buttons Tab visits the one last focused.
inline QList<QWidget*> TabStops(QWidget& window) {
  QList<QWidget*> stops;
  const QList<QWidget*> chain = FocusChain(window);
  if (chain.isEmpty()) return stops;
  chain.front()->setFocus(Qt::TabFocusReason);
  for (QWidget* at = QApplication::focusWidget();
       at != nullptr && window.isAncestorOf(at) && !stops.contains(at) && stops.size() < 500;
       at = QApplication::focusWidget()) {
    stops << at;
    QTest::keyClick(at, Qt::Key_Tab);
  }
  return stops;
}

/// Tab never goes back up a column nor back left along a row. Columns side by side are read one
/// after the other, so a step up into another column is fine.
inline ::testing::AssertionResult TabFollowsReading(QWidget& window) {
  // Where each control is before Tab scrolls any of them into view.
  QHash<QWidget*, QRect> places;
  for (QWidget* w : window.findChildren<QWidget*>())
    places.insert(w, QRect(w->mapTo(&window, QPoint()), w->size()));
  const QList<QWidget*> stops = TabStops(window);
  const auto place = [&places](QWidget* w) { return places.value(w); };
  const auto name = [](QWidget* w) {
    QString text = w->accessibleName();
    if (text.isEmpty()) text = ShownText(w->property("text").toString());
    if (text.isEmpty()) text = w->objectName();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), text);
  };
  for (int i = 1; i < stops.size(); ++i) {
    const QRect from = place(stops[i - 1]);
    const QRect to = place(stops[i]);
    const bool sameColumn = to.left() <= from.right() && from.left() <= to.right();
    const bool sameRow = to.top() <= from.bottom() && from.top() <= to.bottom();
    const bool up = sameColumn && to.bottom() < from.top();
    const bool back = sameRow && to.right() < from.left();
    if (up || back) {
      return ::testing::AssertionFailure()
             << "Tab goes from " << name(stops[i - 1]).toStdString() << " back "
             << (up ? "up" : "left") << " to " << name(stops[i]).toStdString();
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace zelvane::test
