#pragma once
// The program's one top-level window: a multiple-document frame holding the editor and tool
// windows, with the band container, progress bar, status bar and Window menu the others use.

#include "app/CommandLine.h"
#include "savestates/core/SavestatePlaces.h"
#include "ui/IMainWindow.h"
#include "ui/platform/FileDialog.h"
#include "ui/widgets/ImageList.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace tolvar {
class IToolbarControl;
}

namespace zelvane {

class Coolbar;
class IEditorWindow;
class MainToolbarEvents;
struct EditorEntry;
class ProgressBar;
class StatusBar;

enum class WindowArrangement { Cascade = 0, TileHorizontal = 1, TileVertical = 2, Icons = 3 };

class frmMain : public QMainWindow, public IMainWindow {
  Q_OBJECT

 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  /// Restores the stored placement, shows the window with its toolbar, then opens what the
  /// program's arguments name.
  void Start(const QStringList& arguments = {});

  /// Lets the user pick a ROM (or, with `commandLine`, takes the one in `CD`), recognises it and
  /// opens its editor, captioned with `title` or the file's name.
  void LoadROM(bool commandLine, const QString& title);
  /// Lets the user pick a savestate; the chosen filter entry decides its layout, or for the
  /// third (other emulators' states) the file's first bytes.
  void LoadSaveState();
  /// Opens the savestate at `path` in the layout given (none: the one its first bytes tell),
  /// captioned with `title`.
  void OpenSaveState(const QString& path, std::optional<SavestateLayout> layout,
                     const QString& title);
  /// Creates, shows, captions and loads an editor of `entry` on `path`.
  IEditorWindow* OpenEditor(const EditorEntry& entry, const QString& path, const QString& title,
                            bool kgen) override;

  /// Does what one command-line text asks, or what the program's arguments ask.
  void RunCommandLine(const CommandLineAction& action);
  void RunCommandLine(const QStringList& arguments);

  /// Creates the main toolbar in the "Buttons" band.
  void InstallToolbar();
  /// Puts a created toolbar into the "Buttons" band; with none, tells the user `error`.
  void AttachToolbar(tolvar::IToolbarControl* control, const QString& error);

  /// Adds `child` to the frame as a child window and shows it.
  QMdiSubWindow* AddChildWindow(QWidget* child) override;
  void ActivateChildWindow(QWidget* child) override;
  [[nodiscard]] QWidget* Widget() override { return this; }
  QPointer<QWidget>& SharedWindow(const QString& kind) override { return sharedWindows_[kind]; }
  void ShowStatusText(const QString& text) override;
  void ShowProgressRange(double min, double max) override;
  void ShowProgressValue(double value) override;
  [[nodiscard]] QMdiArea* Workspace() const { return workspace_; }

  /// Arranges the child windows as item `arrangement` of the Window menu (0 to 3).
  void Arrange(WindowArrangement arrangement);
  /// Opens the Window menu at the mouse pointer, or at `globalPos`.
  void PopupWindowMenu();
  void PopupWindowMenu(const QPoint& globalPos);
  /// Brings the list of open child windows at the foot of the Window menu up to date.
  void RefreshWindowList();
  /// Closes every window and the program without a question (a signal, a logout that allows
  /// none): nothing is written, and each window whose work is lost is named on standard error.
  void CloseWithoutQuestions();
  /// Asks every child window that guards its close, in turn; on a refusal the ones that agreed
  /// are told, and nothing closes.
  bool AgreeToCloseChildren();

  Coolbar* clbCoolbar = nullptr;
  tolvar::IToolbarControl* tlbToolbar = nullptr;
  ProgressBar* pbProgress = nullptr;
  StatusBar* sbStatus = nullptr;
  FileDialog CD;
  ImageList imgSonic;
  QMenu* mnuWindow = nullptr;
  std::array<QAction*, 4> mnuWindowArrangement{};

 signals:
  /// The window accepted its close: the placement is stored and the children are gone.
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildCoolbar();
  void BuildWindowMenu();
  void RestorePlacement();
  void StorePlacement() const;
  bool CloseChildren();
  /// OpenEditor for a savestate of `layout`.
  IEditorWindow* OpenEditorIn(const EditorEntry& entry, const QString& path, const QString& title,
                              SavestateLayout layout);
  bool closingWithoutQuestions_ = false;
  bool wholeIcon_ = false;

  QMdiArea* workspace_ = nullptr;
  std::unique_ptr<MainToolbarEvents> toolbarEvents_;
  QPointer<QWidget> toolbarWidget_;  // the control lives as long as its widget
  QList<QAction*> windowList_;
  QHash<QString, QPointer<QWidget>> sharedWindows_;
};

}  // namespace zelvane
