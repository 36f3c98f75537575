#include "toolbar/designer/DesignerDocument.h"

#include "tolvar/Error.h"

#include <QApplication>
#include <QFile>

#include <sys/stat.h>

namespace tolvar {

QFont DesignSite::AmbientFont() const {
  return QApplication::font();
}

DesignerDocument::DesignerDocument(QWidget* parent)
    : toolbar_(new asxToolbar(parent)), owned_(parent == nullptr) {
  toolbar_->SetSite(&site_);
  New();
}

DesignerDocument::~DesignerDocument() {
  toolbar_->SetSite(nullptr);
  if (owned_) delete toolbar_;
}

void DesignerDocument::New() {
  toolbar_->InitProperties();
  path_.clear();
  site_.dirty = false;
}

void DesignerDocument::Open(const QString& path) {
  toolbar_->LoadStoredProperties(path);
  path_ = path;
  site_.dirty = false;
}

void DesignerDocument::Save() {
  SaveAs(path_);
}

void DesignerDocument::SaveAs(const QString& path) {
  if (path.isEmpty()) throw StoredPropertiesError(path, {}, QStringLiteral("no file name"));
  // Replacing a FIFO, a device or a folder by a file would lose what the name stood for.
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
    throw StoredPropertiesError(path, {}, QStringLiteral("not a regular file"));
  toolbar_->SaveStoredProperties(path);
  path_ = path;
  site_.dirty = false;
}

}  // namespace tolvar
