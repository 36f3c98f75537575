#include "toolbar/designer/DesignerDocument.h"

#include "tolvar/Error.h"
#include "toolbar/StoredProperties.h"

#include <QApplication>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace tolvar {
namespace {

// The "#" lines that follow a stored file's first line: what its author wrote about it.
QByteArray LeadingComment(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  (void)file.readLine();
  QByteArray comment;
  for (QByteArray line = file.readLine(); line.startsWith('#'); line = file.readLine()) {
    if (!line.endsWith('\n')) line += '\n';
    comment += line;
  }
  return comment;
}

// Refused as every writer here refuses: root may write anything, so a file without a write bit
// counts as read-only whoever asks.
bool ReadOnly(const QByteArray& path, const struct stat& st) {
  return (st.st_mode & 0222) == 0 || ::access(path.constData(), W_OK) != 0;
}

}  // namespace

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
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  QByteArray comment;
  if (::stat(native.constData(), &st) == 0) {
    if (!S_ISREG(st.st_mode))
      throw StoredPropertiesError(path, {}, QStringLiteral("not a regular file"));
    if (ReadOnly(native, st))
      throw StoredPropertiesError(path, {}, QStringLiteral("the file is read-only"));
    comment = LeadingComment(path);
  }
  PropertyBag bag;
  toolbar_->WriteProperties(bag);
  WriteStoredPropertiesFile(path, bag, PictureStorage::Files, comment);
  path_ = path;
  site_.dirty = false;
}

}  // namespace tolvar
