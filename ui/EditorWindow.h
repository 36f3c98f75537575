#pragma once
// What every editor window shares: its file (`FilePath`, the window's tag), the load and save of
// its fields as the layout describes them, the toolbar keys "Save", "Open" and "Exit", the tab
// strip over the frame array, and the close guard.

#include "fields/EditorModel.h"
#include "ui/IEditorWindow.h"

#include <QList>
#include <QWidget>

#include <functional>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabBar;
class QVBoxLayout;

namespace tolvar {
class IToolbarControl;
}

namespace zelvane {

class EditorToolbarEvents;

class EditorWindow : public QWidget, public IEditorWindow {
  Q_OBJECT

 public:
  /// `toolbarProperties` names the stored-properties file of the window's toolbar.
  EditorWindow(std::shared_ptr<const EditorLayout> layout, EditorValues initial,
               const QString& toolbarProperties, QWidget* parent = nullptr);
  ~EditorWindow() override;

  QWidget* Widget() override { return this; }
  void SetFilePath(const QString& path) override;
  [[nodiscard]] QString FilePath() const override;
  void ProcessRom() override;
  void SaveFile() override;

  /// What a toolbar key does: "Save", "Open" and "Exit"; windows add their own keys.
  virtual void ButtonClick(const QString& key);

  [[nodiscard]] const EditorModel& Model() const { return model_; }
  /// The size the window opens at in the workspace.
  [[nodiscard]] QSize sizeHint() const override { return preferredSize_; }
  [[nodiscard]] QTabBar* TabStrip() const { return tabStrip_; }
  [[nodiscard]] const QList<QWidget*>& Frames() const { return frames_; }

  tolvar::IToolbarControl* tlbToolbar = nullptr;

 protected:
  /// Adds tab `caption` with its frame (named `frameArray` and its index).
  QWidget* AddFrame(const QString& frameArray, const QString& caption, const QString& toolTip = {});
  /// The level-select page: `rows` texts (`txtLevelSelect`), the first `lists` of them with the
  /// list of their level (`cboLevelSelect`, tag 2 x row), in a scroll panel filling `frame`.
  void AddLevelSelectPanel(QWidget* frame, int rows, int lists, int textChars);
  /// Binds a control to the field of the same name in the layout.
  void Bind(QLineEdit* box);
  void Bind(QComboBox* list);
  void Bind(QCheckBox* box);
  /// Binds a control of the window's own (a picture list, a grid) to field `name`: `show` puts a
  /// value into it; the window reports the user's edits with `Changed`.
  void BindCustom(QWidget* control, std::function<void(const FieldValue&)> show);
  /// The user changed the control of field `index` to `value`.
  void Changed(std::size_t index, FieldValue value);
  /// The index of the field named as `control`.
  [[nodiscard]] std::size_t IndexOf(const QWidget* control) const;
  /// Puts every value and enabled state of the model into its control.
  void ShowValues();
  /// Shows the values the controls hold before the first load.
  void ProcessInitialValues() { ShowValues(); }
  void SetPreferredSize(const QSize& size) { preferredSize_ = size; }
  /// Savestates have no header checksum to report on after a save.
  void SetChecksumAfterSave(bool report) { checksumAfterSave_ = report; }
  /// The same fields at other offsets (a section of a combined image); the values stay, and the
  /// next save waits for a load from the new offsets.
  void UseLayout(std::shared_ptr<const EditorLayout> layout);
  /// How the window's file is opened for a load or save (a ROM in either of its forms); the plain
  /// file unless set.
  void UseStoreOpener(FieldStoreOpener opener);
  /// ProcessRom and SaveFile, telling whether the file was read or written.
  bool LoadFields();
  bool SaveFields();
  /// Whether a save writes field `index`; a window showing one of several layouts writes that one.
  [[nodiscard]] virtual bool SavesField(std::size_t) const { return true; }
  /// Asked before the window closes by any way; false keeps it open.
  virtual bool ConfirmClose() { return true; }
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Binding {
    std::size_t index;
    QWidget* control;
    std::function<void(const FieldValue&)> show;  // for custom controls
  };
  void BuildToolbar(const QString& toolbarProperties);
  void BuildShortcuts();
  void SelectTab(int tab);
  void ReportChecksum();

  EditorModel model_;
  FieldStoreOpener storeOpener_ = OpenPlainStore;
  QVBoxLayout* layout_ = nullptr;
  QTabBar* tabStrip_ = nullptr;
  QList<QWidget*> frames_;
  std::vector<Binding> bindings_;
  std::unique_ptr<EditorToolbarEvents> toolbarEvents_;
  bool showing_ = false;
  bool checksumAfterSave_ = true;
  QSize preferredSize_{480, 420};
};

}  // namespace zelvane
