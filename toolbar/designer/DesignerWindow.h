#pragma once
// The designer's window: the toolbar being designed, its property pages with Apply, and the file
// commands.

#include "toolbar/designer/DesignerDocument.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class QPushButton;
class QTabWidget;

namespace tolvar {

class PropertyPage;

class DesignerWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit DesignerWindow(QWidget* parent = nullptr);
  ~DesignerWindow() override;

  [[nodiscard]] DesignerDocument& Document() { return *document_; }
  [[nodiscard]] QTabWidget* Pages() const { return tabPages_; }
  [[nodiscard]] QPushButton* ApplyButton() const { return cmdApply_; }

  /// File commands; each tells the user what went wrong and returns false then.
  bool OpenFile(const QString& path);
  bool SaveFile();
  bool SaveFileAs(const QString& path);
  void NewToolbar();
  /// Applies every changed page to the toolbar.
  bool ApplyPages();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void AskOpen();
  void AskSaveAs();
  /// Unsaved changes: save, discard or cancel. False when the user cancelled.
  bool ConfirmDiscard();
  void Reload();
  void ShowPage(int index);
  void UpdateTitle();
  void UpdateApply();
  void Fail(const QString& text);

  std::unique_ptr<DesignerDocument> document_;
  QTabWidget* tabPages_;
  QPushButton* cmdApply_;
  std::vector<PropertyPage*> pages_;
  std::vector<bool> stale_;  // pages not yet told of the current toolbar
};

}  // namespace tolvar
