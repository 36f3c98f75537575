/*
 * Converts texts between QString and the core's std::string: paths go through QFile's system
 * encoding both ways, and element names come from ElementName.
 */
#include "ui/platform/QtText.h"

#include "fields/EditorLayout.h"

#include <QFile>

namespace zelvane {

std::string NativePath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString FromNative(const std::string& text) {
  return QFile::decodeName(QByteArray::fromStdString(text));
}

QString Indexed(const char* control, int index) {
  return QString::fromStdString(ElementName(control, index));
}

}  // namespace zelvane
