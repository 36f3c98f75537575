#pragma once
// What every editor window shares: its file (`FilePath`, the window's tag), the load and save of
// its fields as the layout describes them, the toolbar keys "Save", "Open" and "Exit", the tab
// strip over the frame array, and the close guard. The frames sit in one scroll area, so a window
// smaller than its content scrolls it instead of cutting it off.

#include "fields/EditorModel.h"
#include "ui/CloseGuard.h"
#include "ui/FieldBinder.h"
#include "ui/IEditorWindow.h"

#include <QList>
#include <QWidget>

#include <functional>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QScrollArea;
class QTabBar;
class QVBoxLayout;

namespace tolvar {
class IToolbarControl;
}

namespace zelvane {

class EditorToolbarEvents;

class EditorWindow : public QWidget, public IEditorWindow, public CloseGuard {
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
  bool AgreeToClose() override { return closeAgreed_ = ConfirmClose(); }
  void CloseCancelled() override { closeAgreed_ = false; }
  QString DiscardOnClose() override;

  /// What a toolbar key does: "Save", "Open" and "Exit"; windows add their own keys.
  virtual void ButtonClick(const QString& key);

  [[nodiscard]] const EditorModel& Model() const { return model_; }
  /// What shows every frame whole (the largest of them under the toolbar and the tabs), at least
  /// the window's design size: the size it opens at when the workspace has room.
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QTabBar* TabStrip() const { return tabStrip_; }
  [[nodiscard]] const QList<QWidget*>& Frames() const { return frames_; }

  tolvar::IToolbarControl* tlbToolbar = nullptr;

 protected:
  bool event(QEvent* event) override;
  /// Adds tab `caption` with its frame (named `frameArray` and its index).
  QWidget* AddFrame(const QString& frameArray, const QString& caption, const QString& toolTip = {});
  /// The level-select page: `rows` texts (`txtLevelSelect`), the first `lists` of them with the
  /// list of their level (`cboLevelSelect`, tag 2 x row), in a scroll panel filling `frame`.
  void AddLevelSelectPanel(QWidget* frame, int rows, int lists, int textChars);
  /// The window's controls bound to its fields (see FieldBinder).
  [[nodiscard]] FieldBinder& Binder() { return binder_; }
  void Bind(QLineEdit* box) { binder_.Bind(box); }
  void Bind(QComboBox* list) { binder_.Bind(list); }
  void Bind(QCheckBox* box) { binder_.Bind(box); }
  void BindCustom(QWidget* control, std::function<void(const FieldValue&)> show) {
    binder_.BindCustom(control, std::move(show));
  }
  void Changed(std::size_t index, FieldValue value) { binder_.Changed(index, std::move(value)); }
  [[nodiscard]] std::size_t IndexOf(const QWidget* control) const {
    return binder_.IndexOf(control);
  }
  void ShowValues() { binder_.ShowAll(); }
  /// Shows the values the controls hold before the first load.
  void ProcessInitialValues() { ShowValues(); }
  /// The smallest size the window opens at; a workspace with less room makes it smaller.
  void SetDesignSize(const QSize& size) { designSize_ = size; }
  /// Savestates have no header checksum to report on after a save.
  void SetChecksumAfterSave(bool report) { checksumAfterSave_ = report; }
  /// The same fields at other offsets (a section of a combined image), or in a file of another
  /// form opened by `opener` (kept as it is when not given); the values stay, and the next save
  /// waits for a load from the new offsets.
  void UseLayout(std::shared_ptr<const EditorLayout> layout, FieldStoreOpener opener = {});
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
  void BuildToolbar(const QString& toolbarProperties);
  void BuildPages();
  void BuildShortcuts();
  void SelectTab(int tab);
  /// Shows the tab `by` steps after the current one, wrapping around.
  void StepTab(int by);
  void ReleaseFrameCloseKey();
  void ReportChecksum();

  EditorModel model_;
  FieldStoreOpener storeOpener_ = OpenPlainStore;
  FieldBinder binder_{model_};  // after the model it refers to
  QVBoxLayout* layout_ = nullptr;
  QTabBar* tabStrip_ = nullptr;
  QScrollArea* scroller_ = nullptr;
  QVBoxLayout* pages_ = nullptr;
  QList<QWidget*> frames_;
  std::unique_ptr<EditorToolbarEvents> toolbarEvents_;
  bool closeAgreed_ = false;
  bool reopening_ = false;  // the user asked for the load: a failure gets a message box
  bool checksumAfterSave_ = true;
  QSize designSize_{480, 420};
};

}  // namespace zelvane
