/*
 * Keeps the bookkeeping every page shares: the selection the host hands in, the changed mark with
 * its signal, and helpers that tie edit controls to that mark.
 */
#include "toolbar/PropertyPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace tolvar {
namespace {

class SelectAllFilter : public QObject {
 public:
  using QObject::QObject;
  // Returns false so the line edit still receives its focus event.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn)
      if (auto* edit = qobject_cast<QLineEdit*>(watched))
        // After the focus change: a mouse press would otherwise place the cursor again.
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    return false;
  }
};

}  // namespace

// The mark is cleared after SelectionChanged, so loading controls from the new toolbar never
// leaves the page marked as changed.
void PropertyPage::SetSelectedObjects(std::vector<_asxToolbar*> objects) {
  selection_ = std::move(objects);
  SelectionChanged();
  SetChanged(false);
}

// With no selection nothing is written and the mark stays as it was.
void PropertyPage::ApplyChanges() {
  if (!Toolbar()) return;
  Apply();
  SetChanged(false);
}

void PropertyPage::SetChanged(bool changed) {
  // Signals only on a real transition, so repeated edits emit once.
  if (changed_ == changed) return;
  changed_ = changed;
  emit ChangedStateChanged(changed);
}

void PropertyPage::WatchEdits(QLineEdit* edit) {
  // textEdited fires only for user edits, so setting text while loading does not mark the page;
  // activated and clicked below work the same way.
  connect(edit, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
}

void PropertyPage::WatchEdits(QComboBox* combo) {
  connect(combo, &QComboBox::activated, this, [this] { SetChanged(true); });
}

void PropertyPage::WatchEdits(QCheckBox* check) {
  connect(check, &QCheckBox::clicked, this, [this] { SetChanged(true); });
}

void PropertyPage::SelectAllOnFocus(QLineEdit* edit) {
  // The filter is parented to the edit, so it is deleted with it.
  edit->installEventFilter(new SelectAllFilter(edit));
}

}  // namespace tolvar
