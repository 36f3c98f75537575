#pragma once
// A property page as the host's property dialog drives it: the host hands it the selected
// toolbars, the page loads its controls from the first one, and Apply writes them back. Any edit
// marks the page as changed, so the host can enable its Apply command.

#include <tolvar/_asxToolbar.h>

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tolvar {

class PropertyPage : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  /// The page's caption in the host's dialog.
  [[nodiscard]] virtual QString Caption() const = 0;
  /// The host's selection changed; the page shows the first toolbar (none: an empty page).
  void SetSelectedObjects(std::vector<_asxToolbar*> objects);
  /// Writes the page's values to the first selected toolbar and clears the changed mark.
  void ApplyChanges();
  [[nodiscard]] bool Changed() const { return changed_; }

 signals:
  void ChangedStateChanged(bool changed);

 protected:
  virtual void SelectionChanged() = 0;
  virtual void Apply() = 0;
  [[nodiscard]] _asxToolbar* Toolbar() const {
    return selection_.empty() ? nullptr : selection_[0];
  }
  void SetChanged(bool changed);
  /// Marks the page as changed whenever the user edits the control.
  void WatchEdits(QLineEdit* edit);
  void WatchEdits(QComboBox* combo);
  void WatchEdits(QCheckBox* check);
  /// A text box that selects its whole text on getting focus.
  static void SelectAllOnFocus(QLineEdit* edit);

 private:
  std::vector<_asxToolbar*> selection_;
  bool changed_ = false;
};

}  // namespace tolvar
