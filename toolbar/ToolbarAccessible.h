#pragma once
// The toolbar as assistive tools see it: a tool bar whose children are its visible buttons and
// separators, each with a name, its states and a "press" action that clicks it as the mouse does.

#include <QAccessibleWidget>
#include <QPointer>

#include <functional>
#include <map>

namespace tolvar {

class asxToolbar;
class clsBSButton;

class ToolbarAccessible : public QAccessibleWidget {
 public:
  explicit ToolbarAccessible(asxToolbar* toolbar);
  ~ToolbarAccessible() override;

  [[nodiscard]] int childCount() const override;
  [[nodiscard]] QAccessibleInterface* child(int index) const override;
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
  [[nodiscard]] QString text(QAccessible::Text t) const override;

 private:
  [[nodiscard]] asxToolbar* Toolbar() const;
  void Prune() const;

  // One interface per button for as long as the button lives; Qt's cache owns them.
  mutable std::map<const clsBSButton*, QAccessible::Id> children_;
};

class ButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ButtonAccessible(asxToolbar* toolbar, const clsBSButton* button);

  [[nodiscard]] bool isValid() const override;
  [[nodiscard]] QObject* object() const override { return nullptr; }
  [[nodiscard]] QWindow* window() const override;
  [[nodiscard]] QAccessibleInterface* parent() const override;
  [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
  [[nodiscard]] int childCount() const override { return 0; }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  [[nodiscard]] QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  [[nodiscard]] QRect rect() const override;
  [[nodiscard]] QAccessible::Role role() const override;
  [[nodiscard]] QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  [[nodiscard]] QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  [[nodiscard]] QStringList keyBindingsForAction(const QString&) const override { return {}; }

  [[nodiscard]] const clsBSButton* Button() const { return button_; }

 private:
  /// The button's 1-based index in its toolbar, 0 once it is gone.
  [[nodiscard]] int Index() const;
  /// A modal window other than the toolbar's own is open.
  [[nodiscard]] bool BlockedByModalWindow() const;

  QPointer<asxToolbar> toolbar_;
  const clsBSButton* button_;
};

/// Makes Qt's accessibility ask for ToolbarAccessible for every toolbar; kept while toolbars live.
void InstallToolbarAccessibility();
void RemoveToolbarAccessibility();

/// Test seam: sees every change notice the toolbars send (without a platform bridge, as offscreen,
/// Qt drops them before any handler).
void SetAccessibleNoticeObserver(std::function<void(const QAccessibleEvent& event)> observer);
void ObserveAccessibleNotice(const QAccessibleEvent& event);

/// A button's accessible name: its caption, else its tooltip text, else its key (as shown, with
/// access-key ampersands resolved).
QString AccessibleButtonName(const clsBSButton& button);

}  // namespace tolvar
