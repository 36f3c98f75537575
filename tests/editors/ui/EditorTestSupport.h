#pragma once
// What the editor window tests share: a main window to report to, a file the editor accepts,
// reading or changing every bound control through its widget, as a user would, and one editor
// window in a workspace with its file.

#include "editors/grid/SphereGrid.h"
#include "fields/SphereGridCodec.h"
#include "tests/support/FakeMainWindow.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiTestSupport.h"
#include "ui/EditorWindow.h"

#include <tolvar/Component.h>

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace zelvane::test {

/// A savestate editor as the opener leaves it before the first load, in the K-Gen layout or not.
template <typename Window>
EditorWindow* InLayout(bool kgen) {
  auto* window = new Window;
  if (kgen) {
    window->KGenOn();
  } else {
    window->KGenOff();
  }
  return window;
}

/// The control of field `name` in `window`.
inline QWidget* Control(EditorWindow& window, const std::string& name) {
  return window.findChild<QWidget*>(QString::fromStdString(name));
}

/// What a control shows: a text box its text, a list its item (a picture list its item's key), a
/// check box 1 or 0, a sphere grid its cells as hexadecimal digits, an up-down control its value.
inline QString Shown(QWidget* control) {
  if (auto* box = qobject_cast<QLineEdit*>(control)) return box->text();
  if (auto* list = qobject_cast<QComboBox*>(control)) {
    const QVariant key = list->currentData(Qt::UserRole);
    return key.isValid() ? key.toString() : list->currentText();
  }
  if (auto* check = qobject_cast<QCheckBox*>(control)) {
    return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  }
  if (auto* grid = qobject_cast<SphereGrid*>(control)) {
    FieldValue value;
    value.cells = grid->Codes();
    return QString::fromStdString(MakeSphereGridCodec()->Show(value));
  }
  if (auto* spin = qobject_cast<QAbstractSlider*>(control)) return QString::number(spin->value());
  return QStringLiteral("<no control>");
}

/// Every field's control as shown, by field name.
inline std::map<std::string, QString> Snapshot(EditorWindow& window) {
  std::map<std::string, QString> shown;
  for (const FieldSpec& field : window.Model().Layout().fields) {
    shown[field.name] = Shown(Control(window, field.name));
  }
  return shown;
}

/// Gives every enabled control another value, as a user would.
inline void EditEveryControl(EditorWindow& window) {
  for (const FieldSpec& field : window.Model().Layout().fields) {
    QWidget* control = Control(window, field.name);
    if (!control->isEnabled()) continue;
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
      box->setText(box->text() == QStringLiteral("EDITED") ? QStringLiteral("OTHER")
                                                           : QStringLiteral("EDITED"));
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
      list->setCurrentIndex((list->currentIndex() + 1) % list->count());
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
      check->click();
    } else if (auto* grid = qobject_cast<SphereGrid*>(control)) {
      // Only the stage shown can be painted; a hidden grid waits for its stage.
      if (!grid->isHidden()) grid->SetCode(0, static_cast<std::uint8_t>((grid->Code(0) + 1) % 6));
    } else if (auto* spin = qobject_cast<QAbstractSlider*>(control)) {
      spin->triggerAction(spin->value() == spin->maximum() ? QAbstractSlider::SliderToMinimum
                                                           : QAbstractSlider::SliderSingleStepAdd);
    }
  }
}

/// Presses a toolbar key of the window as a click would.
inline void Press(EditorWindow& window, const QString& key) {
  ASSERT_NE(window.tlbToolbar, nullptr);
  window.tlbToolbar->Toolbar()->ForceClick(key);
}

inline QString StatusText(const FakeMainWindow& main) {
  return main.StatusText();
}

/// Saves a picture of `widget` when ZELVANE_SCREENSHOTS names a folder, for looking at windows.
inline void MaybeScreenshot(QWidget& widget, const QString& name) {
  const QString folder = qEnvironmentVariable("ZELVANE_SCREENSHOTS");
  if (!folder.isEmpty())
    widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

/// A new `Window` in an active workspace, and its file `fileName` in a scratch folder.
template <typename Window>
class EditorWindowTest : public ::testing::Test {
 protected:
  explicit EditorWindowTest(const char* fileName)
      : path_(QString::fromStdString(folder_.Path(fileName))) {
    main_.show();
    main_.AddChildWindow(&window_);
    // Shortcuts and focus follow the active window, as on a desktop.
    main_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_));
  }
  void Load(const Bytes& rom) {
    WriteFile(path_.toStdString(), rom);
    window_.SetFilePath(path_);
    window_.ProcessRom();
  }
  [[nodiscard]] Bytes Saved() const { return ReadFile(path_.toStdString()); }
  QWidget* Control(const std::string& name) { return test::Control(window_, name); }

  IsolatedSettings settings_;
  FakeDialogHost host_;
  FakeMainWindow main_;
  TempFolder folder_;
  QString path_;
  Window window_;
};

}  // namespace zelvane::test
