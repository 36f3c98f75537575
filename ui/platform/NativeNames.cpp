/*
 * Builds the message shown for a path whose non-UTF-8 bytes became U+FFFD. It scans the path's
 * folder for an entry that is not valid UTF-8 and whose decoded name equals the file name, so the
 * escaped text shows the bytes actually on disk.
 */
#include "ui/platform/NativeNames.h"

#include "common/TextHelpers.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>

#include <memory>

namespace zelvane {
namespace {

constexpr QChar kReplacement(0xFFFD);

// The name in `folder` whose decoded form is `decoded`, as the bytes the system holds.
QByteArray FindRawName(const QString& folder, const QString& decoded) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(QFile::encodeName(folder).constData()),
                                                ::closedir);
  if (!dir) return {};
  // An unreadable folder gives an empty result. Only names that are not valid UTF-8 are compared,
  // since the file name searched for came from such bytes.
  while (const dirent* entry = ::readdir(dir.get())) {
    const QByteArray raw(entry->d_name);
    if (!IsValidUtf8(raw.toStdString()) && QFile::decodeName(raw) == decoded) return raw;
  }
  return {};
}

}  // namespace

QString InvalidNameMessage(const QString& path) {
  if (!path.contains(kReplacement)) return {};
  const QFileInfo info(path);
  QByteArray raw = FindRawName(info.path(), info.fileName());
  // If no entry matches, the decoded name is re-encoded instead, which shows the replacement
  // character's bytes and not the file's own bytes.
  if (raw.isEmpty()) raw = QFile::encodeName(info.fileName());
  // A bare name, whose QFileInfo path is ".", is shown without a folder; "./x" keeps its "./"
  // prefix.
  const QString folder =
      info.path() == QStringLiteral(".") && !path.startsWith(u'.') ? QString() : info.path() + u'/';
  const QString shown = folder + QString::fromStdString(EscapeForDisplay(raw.toStdString()));
  return QStringLiteral(
             "cannot open %1: its name is not valid UTF-8. Rename the file and "
             "open it again.")
      .arg(shown);
}

}  // namespace zelvane
