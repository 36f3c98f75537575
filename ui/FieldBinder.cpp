/*
 * Binds controls to model fields by object name and keeps the two in step. Each Bind looks up the
 * field's index, labels the control for accessibility, records a Binding and connects the
 * control's change signal to Changed. Changed hands the value to the model and redraws only the
 * bindings whose fields the model reports as touched. Show writes into controls inside AsProgram,
 * which sets showing_, so the signals those writes raise end early in Changed instead of being
 * taken for user edits.
 */
#include "ui/FieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <stdexcept>

namespace zelvane {

std::size_t FieldBinder::IndexOf(const QWidget* control) const {
  // The control's object name must equal a field name in the layout; a control with no such field
  // throws rather than binding to some other index.
  const auto found = model_.Layout().Find(control->objectName().toStdString());
  if (!found) throw std::logic_error("no field named " + control->objectName().toStdString());
  return *found;
}

void FieldBinder::Name(QWidget* control, std::size_t index) const {
  const QString label = QString::fromStdString(model_.Layout().fields[index].label);
  // A field without a label leaves every name as it is, and a name the window already gave a
  // control is never overwritten.
  if (label.isEmpty()) return;
  if (control->accessibleName().isEmpty()) control->setAccessibleName(label);
  // The edit part of a spin box or an editable list is a text object of its own on the bus.
  for (QLineEdit* edit : control->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    if (edit->accessibleName().isEmpty()) edit->setAccessibleName(label);
  }
}

void FieldBinder::Bind(QLineEdit* box) {
  const std::size_t index = IndexOf(box);
  Name(box, index);
  // The box refuses text longer than the field's codec allows, so typing cannot run past the
  // field's size.
  box->setMaxLength(static_cast<int>(model_.Layout().fields[index].codec->MaxLength()));
  bindings_.push_back({index, box, {}});
  connect(box, &QLineEdit::textChanged, this, [this, index](const QString& text) {
    // Text is stored as Latin-1, the same form Show reads back with fromLatin1.
    Changed(index, {.text = text.toLatin1().toStdString()});
  });
}

void FieldBinder::Bind(QComboBox* list) {
  const std::size_t index = IndexOf(list);
  Name(list, index);
  // Added in one go: one by one, each item is an insertion of its own for the list's model.
  const std::vector<std::string>& items = model_.Layout().fields[index].codec->Items();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) texts << QString::fromLatin1(item);
  list->addItems(texts);
  bindings_.push_back({index, list, {}});
  connect(list, &QComboBox::currentIndexChanged, this,
          [this, index](int position) { Changed(index, {.number = position}); });
}

void FieldBinder::Bind(QCheckBox* box) {
  const std::size_t index = IndexOf(box);
  // Unlike the other kinds, a check box is bound without Name, so it gets no label from the field.
  bindings_.push_back({index, box, {}});
  connect(box, &QCheckBox::toggled, this,
          [this, index](bool checked) { Changed(index, {.number = checked ? 1 : 0}); });
}

void FieldBinder::BindCustom(QWidget* control, std::function<void(const FieldValue&)> show) {
  const std::size_t index = IndexOf(control);
  Name(control, index);
  bindings_.push_back({index, control, std::move(show)});
}

void FieldBinder::Changed(std::size_t index, FieldValue value) {
  // Signals raised while Show writes a value arrive with showing_ set and stop here, so a program
  // write neither marks the window edited nor feeds back into the model.
  if (showing_) return;
  edited_ = true;
  // The model reports every field that changed: the edited one and any that the layout's rules
  // changed with it.
  const std::vector<std::size_t> touched = model_.ChangeAndReport(index, std::move(value));
  // Controls the change left alone keep whatever the user has in them.
  AsProgram([&] {
    for (const Binding& binding : bindings_) {
      if (std::find(touched.begin(), touched.end(), binding.index) != touched.end()) Show(binding);
    }
  });
}

void FieldBinder::ShowAll() {
  AsProgram([this] {
    for (const Binding& binding : bindings_) Show(binding);
  });
}

void FieldBinder::AsProgram(const std::function<void()>& write) {
  // The earlier flag is restored rather than cleared, so a nested call leaves the outer call's
  // protection in place until that call ends.
  const bool outer = showing_;
  showing_ = true;
  write();
  showing_ = outer;
}

void FieldBinder::Show(const Binding& binding) {
  const EditorValues& values = model_.Values();
  const FieldValue& value = values.Value(binding.index);
  // The enabled state is refreshed for every binding, custom ones included, before the value is
  // shown.
  binding.control->setEnabled(values.Enabled(binding.index));
  if (binding.show) {
    binding.show(value);
  } else if (auto* box = qobject_cast<QLineEdit*>(binding.control)) {
    const QString text = QString::fromLatin1(value.text);
    // Writing only on a difference avoids resetting the cursor and raising textChanged for a value
    // that did not change.
    if (box->text() != text) box->setText(text);
  } else if (auto* list = qobject_cast<QComboBox*>(binding.control)) {
    // The number is the item's position, as the list's currentIndexChanged handler stores it.
    if (list->currentIndex() != value.number) list->setCurrentIndex(static_cast<int>(value.number));
  } else if (auto* check = qobject_cast<QCheckBox*>(binding.control)) {
    check->setChecked(value.number != 0);
  }
}

}  // namespace zelvane
