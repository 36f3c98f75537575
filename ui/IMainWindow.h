#pragma once
// What a feature window may ask of the main window. Windows get it passed in and never reach the
// main window's class; the shared helpers report to the one that is current.

#include <QPointer>
#include <QString>

class QMdiSubWindow;
class QWidget;

namespace zelvane {

class IEditorWindow;
struct EditorEntry;

class IMainWindow {
 public:
  virtual ~IMainWindow() = default;
  /// The top-level widget, the parent of modal dialogs.
  [[nodiscard]] virtual QWidget* Widget() = 0;
  /// Adds `child` to the workspace as a child window and shows it.
  virtual QMdiSubWindow* AddChildWindow(QWidget* child) = 0;
  /// Brings the child window holding `child` forward, restoring it when minimised.
  virtual void ActivateChildWindow(QWidget* child) = 0;
  /// Creates, shows, captions and loads an editor of `entry` on `path`.
  virtual IEditorWindow* OpenEditor(const EditorEntry& entry, const QString& path,
                                    const QString& title, bool kgen) = 0;
  /// The slot of the one shared tool window of `kind` (Lock-On, About...); the main window owns
  /// the slots, so each lives as long as the main window at most.
  virtual QPointer<QWidget>& SharedWindow(const QString& kind) = 0;
  /// The status bar's first panel, the progress bar's range and value.
  virtual void ShowStatusText(const QString& text) = 0;
  virtual void ShowProgressRange(double min, double max) = 0;
  virtual void ShowProgressValue(double value) = 0;
};

/// The main window the shared helpers report to, or null (set by the main window while it lives).
IMainWindow* CurrentMainWindow();
void SetCurrentMainWindow(IMainWindow* window);

}  // namespace zelvane
