/*
 * Gives each StatusBar an accessibility interface whose children are the bar's own child widgets,
 * leaving out top-level windows and the size grip. The factory is installed once, through a
 * function-local static, and answers only for StatusBar objects. For any other object it returns
 * null, so other factories and the default interfaces handle that object.
 */
#include "ui/widgets/StatusBarAccessible.h"

#include "ui/widgets/StatusBar.h"

#include <QAccessibleWidget>
#include <QSizeGrip>

namespace zelvane {
namespace {

class StatusBarAccessible final : public QAccessibleWidget {
 public:
  explicit StatusBarAccessible(QWidget* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}

  // Children is rebuilt on every call, so the count, the lookup and the index also cover widgets
  // added later, such as the action button made on the first offer.
  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    // A child whose object is not one of these widgets, a non-widget included, gets -1 from
    // indexOf.
    return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  // The child widgets in the order they were made, as the bus would have them otherwise.
  QList<QWidget*> Children() const {
    QList<QWidget*> children;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child != nullptr && !child->isWindow() && qobject_cast<QSizeGrip*>(child) == nullptr)
        children << child;
    }
    return children;
  }
};

QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
  auto* bar = qobject_cast<StatusBar*>(object);
  return bar != nullptr ? new StatusBarAccessible(bar) : nullptr;
}

}  // namespace

void InstallStatusBarAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(MakeInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace zelvane
