/*
 * Exposes each asxToolbar to Qt's accessibility as a ToolbarAccessible whose children are
 * ButtonAccessible objects, one for each visible button or separator. The factory registered by
 * InstallToolbarAccessibility makes Qt build the toolbar interface. Its child() creates button
 * interfaces on demand, registers them in Qt's cache and keeps their ids by button pointer,
 * pruning ids whose button the toolbar no longer holds. A button interface looks its button up by
 * pointer on every call, so once the button is gone it reports invalid, empty text and no actions.
 * A press is queued to the toolbar's event loop and checked again before AccessiblePress runs.
 */
#include "toolbar/ToolbarAccessible.h"

#include "toolbar/asxToolbar.h"
#include "toolbar/frmTooltip.h"

#include <QApplication>
#include <QPointer>

namespace tolvar {
namespace {

// Qt calls this for objects that have no interface yet. Returning null for anything but an
// asxToolbar leaves those objects to other factories or to Qt's own interfaces.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* toolbar = qobject_cast<asxToolbar*>(object)) return new ToolbarAccessible(toolbar);
  return nullptr;
}

// A function-local static is built on first use, so the observer exists before any toolbar sends a
// notice.
std::function<void(const QAccessibleEvent&)>& Observer() {
  static std::function<void(const QAccessibleEvent&)> observer;
  return observer;
}

bool& Installed() {
  static bool installed = false;
  return installed;
}

}  // namespace

void InstallToolbarAccessibility() {
  // The flag makes a second install a no-op, so Qt never holds the factory twice and one removal
  // is enough.
  if (Installed()) return;
  QAccessible::installFactory(&Factory);
  Installed() = true;
}

void RemoveToolbarAccessibility() {
  // The library may be unloaded after its last toolbar: Qt must not keep our function.
  if (!Installed()) return;
  QAccessible::removeFactory(&Factory);
  Installed() = false;
}

void SetAccessibleNoticeObserver(std::function<void(const QAccessibleEvent& event)> observer) {
  Observer() = std::move(observer);
}

void ObserveAccessibleNotice(const QAccessibleEvent& event) {
  if (Observer()) Observer()(event);
}

QString AccessibleButtonName(const clsBSButton& b) {
  if (!b.Caption.isEmpty()) return TooltipDisplayText(b.Caption);
  if (!b.ToolTipText.isEmpty()) return TooltipDisplayText(b.ToolTipText);
  return b.Key;
}

ToolbarAccessible::ToolbarAccessible(asxToolbar* toolbar)
    : QAccessibleWidget(toolbar, QAccessible::ToolBar) {}

ToolbarAccessible::~ToolbarAccessible() {
  // The cached button interfaces belong to this toolbar only, so they are deleted with it.
  for (const auto& [button, id] : children_) QAccessible::deleteAccessibleInterface(id);
}

asxToolbar* ToolbarAccessible::Toolbar() const {
  return static_cast<asxToolbar*>(widget());
}

QString ToolbarAccessible::text(QAccessible::Text t) const {
  // An unnamed toolbar still gets a spoken name; a name set on the widget takes precedence.
  if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
    return QStringLiteral("Toolbar");
  return QAccessibleWidget::text(t);
}

int ToolbarAccessible::childCount() const {
  return Toolbar()->VisibleButtonCount();
}

void ToolbarAccessible::Prune() const {
  for (auto it = children_.begin(); it != children_.end();) {
    // Index 0 means the toolbar no longer holds this pointer. Dropping its id keeps a later button
    // allocated at the same address from inheriting a stale interface.
    if (Toolbar()->IndexOfButton(it->first) == 0) {
      QAccessible::deleteAccessibleInterface(it->second);
      it = children_.erase(it);
    } else {
      ++it;
    }
  }
}

QAccessibleInterface* ToolbarAccessible::child(int index) const {
  const int i = Toolbar()->VisibleButtonIndex(index);
  // A child index past the visible buttons gives no interface.
  if (i == 0) return nullptr;
  Prune();
  const clsBSButton* button = Toolbar()->Button(i);
  auto found = children_.find(button);
  // An existing interface is reused, so assistive tools see the same object for the same button on
  // every query.
  if (found != children_.end()) return QAccessible::accessibleInterface(found->second);
  auto* iface = new ButtonAccessible(Toolbar(), button);
  children_[button] = QAccessible::registerAccessibleInterface(iface);
  return iface;
}

int ToolbarAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* button = dynamic_cast<const ButtonAccessible*>(child);
  if (!button) return -1;
  // Maps the interface back to its button's toolbar index, then to its position among the visible
  // children.
  return Toolbar()->ChildIndexOf(Toolbar()->IndexOfButton(button->Button()));
}

QAccessibleInterface* ToolbarAccessible::childAt(int x, int y) const {
  // Qt passes screen coordinates; the toolbar's hit test works in its own widget coordinates.
  const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
  const int i =
      Toolbar()->IsWithinButton(static_cast<float>(local.x()), static_cast<float>(local.y()));
  return i ? child(Toolbar()->ChildIndexOf(i)) : nullptr;
}

ButtonAccessible::ButtonAccessible(asxToolbar* toolbar, const clsBSButton* button)
    : toolbar_(toolbar), button_(button) {}

int ButtonAccessible::Index() const {
  return toolbar_ ? toolbar_->IndexOfButton(button_) : 0;
}

bool ButtonAccessible::isValid() const {
  return Index() != 0;
}

QWindow* ButtonAccessible::window() const {
  return toolbar_ ? toolbar_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ButtonAccessible::parent() const {
  return toolbar_ ? QAccessible::queryAccessibleInterface(toolbar_.data()) : nullptr;
}

QString ButtonAccessible::text(QAccessible::Text t) const {
  if (!isValid()) return {};
  switch (t) {
    case QAccessible::Name:
      return AccessibleButtonName(*button_);
    case QAccessible::Description:
      // When the caption already serves as the name, the tooltip becomes the description;
      // otherwise the tooltip is the name and is not repeated here.
      return button_->Caption.isEmpty() ? QString() : TooltipDisplayText(button_->ToolTipText);
    default:
      return {};
  }
}

QRect ButtonAccessible::rect() const {
  if (!isValid()) return {};
  const QRect local(qRound(button_->ClientLeft), qRound(button_->ClientTop),
                    qRound(button_->ClientWidth), qRound(button_->ClientHeight));
  // The button's client rectangle is rounded to whole pixels and moved to screen coordinates, as
  // accessibility rectangles are global.
  return local.translated(toolbar_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role ButtonAccessible::role() const {
  if (!isValid()) return QAccessible::NoRole;
  // Any style other than tbbsButton is reported as a separator.
  return button_->Style == tbbsButton ? QAccessible::Button : QAccessible::Separator;
}

QAccessible::State ButtonAccessible::state() const {
  QAccessible::State s;
  const int i = Index();
  if (i == 0) {
    s.invalid = true;
    return s;
  }
  // The button counts as disabled when its own flag, the toolbar's Enabled property or the
  // widget's enabled state is off.
  s.disabled = !button_->Enabled || !toolbar_->Enabled() || !toolbar_->isEnabled();
  // Only grouped buttons can be checked, so membership in a group is what makes a button
  // checkable.
  s.checkable = button_->GroupID != 0;
  s.checked = button_->Checked;
  s.pressed = toolbar_->ButtonPressed(i);
  s.invisible = !toolbar_->isVisible();
  return s;
}

void* ButtonAccessible::interface_cast(QAccessible::InterfaceType type) {
  return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                              : nullptr;
}

bool ButtonAccessible::BlockedByModalWindow() const {
  // A mouse cannot reach a window behind a modal one; neither may the bus.
  const QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && toolbar_ && modal != toolbar_->window();
}

QStringList ButtonAccessible::actionNames() const {
  // A separator, a disabled button or a toolbar behind another modal window offers no action, and
  // doAction relies on this list.
  if (role() != QAccessible::Button || state().disabled || BlockedByModalWindow()) return {};
  return {pressAction()};
}

void ButtonAccessible::doAction(const QString& actionName) {
  // A disabled button, a separator or a button gone meanwhile is never pressed.
  if (actionName != pressAction() || !actionNames().contains(actionName)) return;
  // The click may open a dialog or a menu that runs its own loop: the bus call returns first.
  QPointer<asxToolbar> toolbar = toolbar_;
  // The lambda holds a guarded toolbar pointer and the raw button pointer rather than this
  // interface, which may be deleted before the queued call runs. It then repeats the existence and
  // modal checks, since either can change in between.
  const clsBSButton* button = button_;
  QMetaObject::invokeMethod(
      toolbar_.data(),
      [toolbar, button] {
        if (!toolbar) return;
        const int index = toolbar->IndexOfButton(button);
        if (index == 0) return;
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != toolbar->window()) return;
        toolbar->AccessiblePress(index);
      },
      Qt::QueuedConnection);
}

}  // namespace tolvar
