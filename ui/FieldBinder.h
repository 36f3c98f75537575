#pragma once
// Ties controls to an editor model's fields by name: a user's edit goes into the model, and what
// the edit and the layout's rules changed comes back into the controls. While the program puts a
// value into a control, the control's change signal is not taken for a user's edit.

#include "fields/EditorModel.h"

#include <QObject>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace zelvane {

class FieldBinder : public QObject {
 public:
  /// `model` outlives the binder.
  explicit FieldBinder(EditorModel& model) : model_(model) {}

  /// Binds a control to the field of the same name in the model's layout. A text box, list or
  /// custom control without an accessible name of its own takes the field's label as its name.
  void Bind(QLineEdit* box);
  void Bind(QComboBox* list);
  void Bind(QCheckBox* box);
  /// Binds a control of the window's own to field `name`: `show` puts a value into it; the window
  /// reports the user's edits with `Changed`.
  void BindCustom(QWidget* control, std::function<void(const FieldValue&)> show);
  /// The index of the field named as `control`.
  [[nodiscard]] std::size_t IndexOf(const QWidget* control) const;

  /// The user changed the control of field `index` to `value`: the model takes it, and the
  /// controls of the fields that changed are shown again.
  void Changed(std::size_t index, FieldValue value);
  /// Puts every value and enabled state of the model into its control.
  void ShowAll();
  /// Runs `write`, which puts values into controls, as the program rather than the user.
  void AsProgram(const std::function<void()>& write);
  /// The user changed a control since the last ClearEdited.
  [[nodiscard]] bool Edited() const { return edited_; }
  void ClearEdited() { edited_ = false; }
  /// True while the program, not the user, is putting values into controls.
  [[nodiscard]] bool Showing() const { return showing_; }

 private:
  struct Binding {
    std::size_t index;
    QWidget* control;
    std::function<void(const FieldValue&)> show;  // for custom controls
  };
  void Show(const Binding& binding);
  void Name(QWidget* control, std::size_t index) const;

  EditorModel& model_;
  std::vector<Binding> bindings_;
  bool showing_ = false;
  bool edited_ = false;
};

}  // namespace zelvane
