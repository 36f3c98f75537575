#pragma once
// One toolbar being designed: the control in design mode, the file it came from, and whether it
// changed since it was opened or saved.

#include "toolbar/asxToolbar.h"

#include <QString>

#include <memory>

namespace tolvar {

/// The designer's host site: design time, the application font, not docked; changes mark the
/// document.
class DesignSite : public IToolbarSite {
 public:
  bool dirty = false;
  [[nodiscard]] bool UserMode() const override { return false; }
  [[nodiscard]] QFont AmbientFont() const override;
  [[nodiscard]] int32_t Align() const override { return 0; }
  void PropertyChanged(const QString&) override { dirty = true; }
  void SetExtenderToolTipText(const QString&) override {}
};

class DesignerDocument {
 public:
  /// A new, empty toolbar inside `parent`.
  explicit DesignerDocument(QWidget* parent = nullptr);
  ~DesignerDocument();

  [[nodiscard]] asxToolbar& Toolbar() { return *toolbar_; }
  [[nodiscard]] const QString& Path() const { return path_; }
  [[nodiscard]] bool Dirty() const { return site_.dirty; }

  /// A new toolbar with the default properties and no file.
  void New();
  /// Reads a stored-properties file; throws StoredPropertiesError (the toolbar stays as it was).
  void Open(const QString& path);
  /// Writes to the document's file; throws StoredPropertiesError.
  void Save();
  /// Writes to `path` (pictures beside it) and makes it the document's file; only a regular file
  /// or a new name is accepted. Throws StoredPropertiesError.
  void SaveAs(const QString& path);

 private:
  DesignSite site_;
  asxToolbar* toolbar_;  // owned by its parent widget, or by this document without one
  bool owned_;
  QString path_;
};

}  // namespace tolvar
