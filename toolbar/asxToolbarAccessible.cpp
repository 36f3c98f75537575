// The toolbar's side of accessibility: its visible buttons as children, and change notices.
#include "toolbar/asxToolbar.h"

#include "toolbar/ToolbarAccessible.h"

namespace tolvar {

// Counts only buttons whose Visible flag is set.
int asxToolbar::VisibleButtonCount() const {
  return static_cast<int>(
      std::count_if(buttons_.begin(), buttons_.end(), [](const auto& b) { return b->Visible; }));
}

// A negative child gives 0. The loop counts child down at each visible button, so with button 1
// hidden and buttons 2 and 3 visible, child 1 returns 3.
int asxToolbar::VisibleButtonIndex(int child) const {
  if (child < 0) return 0;
  for (int i = 1; i <= ButtonCount(); ++i)
    if (buttons_[i - 1]->Visible && child-- == 0) return i;
  return 0;
}

// The inverse of VisibleButtonIndex: the number of visible buttons before index.
int asxToolbar::ChildIndexOf(int index) const {
  if (!InRange(index) || !buttons_[index - 1]->Visible) return -1;
  int child = 0;
  for (int i = 1; i < index; ++i)
    if (buttons_[i - 1]->Visible) ++child;
  return child;
}

int asxToolbar::IndexOfButton(const clsBSButton* button) const {
  for (int i = 1; i <= ButtonCount(); ++i)
    if (buttons_[i - 1].get() == button) return i;
  return 0;
}

void asxToolbar::NotifyAccessible(QAccessible::Event event, int index) {
  // Index 0 stands for the toolbar itself, so no child is set.
  const int child = index ? ChildIndexOf(index) : -1;
  if (index && child < 0) return;  // a hidden button is not on the bus
  if (event == QAccessible::StateChanged) {
    QAccessible::State changed;
    // Marks disabled, checked and pressed together, so one notice covers any of those three
    // changes.
    changed.disabled = changed.checked = changed.pressed = true;
    QAccessibleStateChangeEvent e(this, changed);
    if (child >= 0) e.setChild(child);
    ObserveAccessibleNotice(e);
    QAccessible::updateAccessibility(&e);
    return;
  }
  QAccessibleEvent e(this, event);
  if (child >= 0) e.setChild(child);
  ObserveAccessibleNotice(e);
  QAccessible::updateAccessibility(&e);
}

}  // namespace tolvar
