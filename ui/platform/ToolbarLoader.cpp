// Finding and loading the toolbar component, and asking its class factory for a control.
#include "ui/platform/ToolbarLoader.h"

#include <tolvar/Identity.h>
#include "common/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>

namespace zelvane {
namespace {

// Shown unsigned with eight zero-padded hex digits; a code of -1 prints as 0xffffffff.
QString Hex(tolvar::HResult hr) {
  return QStringLiteral("0x%1").arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0'));
}

// The ELF class of the running program; a library of the other word size is refused.
constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// Reads `count` bytes at `offset` of the file, or fails.
bool ReadAt(int fd, std::uint64_t offset, void* out, std::size_t count) {
  return ::pread(fd, out, count, static_cast<off_t>(offset)) == static_cast<ssize_t>(count);
}

// True when a table of `count` entries of `size` bytes at `offset` lies inside the file.
bool Inside(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t length) {
  // Dividing instead of multiplying count by size cannot overflow, and size 0 counts as 1. For
  // offset 64, count 3, size 56 and length 200, (200-64)/56 is 2, which is less than 3, so the
  // table is outside.
  return offset <= length && count <= (length - offset) / std::max<std::uint64_t>(size, 1);
}

// The dynamic loader maps a library's segments without checking them against the file's length:
// one cut short ends the program with SIGBUS before any message. Empty when the file is whole.
QString ElfProblem(const std::string& path) {
  int fd = -1;
  struct stat info {};
  if (Status opened = OpenRegularFile(path, O_RDONLY, fd, info); !opened.ok())
    return QString::fromLocal8Bit(opened.error());
  const auto length = static_cast<std::uint64_t>(info.st_size);
  ElfW(Ehdr) header{};
  QString problem;
  if (!ReadAt(fd, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    problem = QStringLiteral("it is not an ELF library");
  } else if (header.e_ident[EI_CLASS] != kNativeClass || header.e_phentsize != sizeof(ElfW(Phdr))) {
    problem = QStringLiteral("it is not a library for this system");
  } else if (!Inside(header.e_phoff, header.e_phnum, header.e_phentsize, length)) {
    problem = QStringLiteral("it is cut short: its program headers end past the end of the file");
  }
  // The loop runs only while nothing is wrong, so a header that failed its checks is never walked.
  for (std::uint64_t i = 0; problem.isEmpty() && i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    if (!ReadAt(fd, header.e_phoff + i * sizeof segment, &segment, sizeof segment)) {
      problem = QStringLiteral("its program headers cannot be read");
    } else if (segment.p_type == PT_LOAD &&
               !Inside(segment.p_offset, segment.p_filesz, 1, length)) {
      problem = QStringLiteral("it is cut short: a loadable segment ends past the end of the file");
    }
  }
  // Section headers are checked only when the file declares some.
  if (problem.isEmpty() && header.e_shnum > 0 &&
      !Inside(header.e_shoff, header.e_shnum, header.e_shentsize, length)) {
    problem = QStringLiteral("it is cut short: its section headers end past the end of the file");
  }
  ::close(fd);
  return problem;
}

// Loads one library file and creates the control; on failure returns null and says why.
tolvar::IToolbarControl* TryLibrary(const QString& path, const QString& clsid, QWidget* parent,
                                    QString* problem) {
  // The check comes before QLibrary::load, so a cut-short file yields a message instead of ending
  // the program with SIGBUS.
  if (const QString damage = ElfProblem(QFile::encodeName(path).toStdString()); !damage.isEmpty()) {
    *problem = QStringLiteral("%1 cannot be loaded (%2)").arg(path, damage);
    return nullptr;
  }
  // Never unloaded: the control's code must stay while any control lives.
  QLibrary library(path);
  if (!library.load()) {
    *problem = QStringLiteral("%1 cannot be loaded (%2)").arg(path, library.errorString());
    return nullptr;
  }
  const auto getClassObject =
      reinterpret_cast<tolvar::DllGetClassObjectFn>(library.resolve("DllGetClassObject"));
  if (!getClassObject) {
    *problem = QStringLiteral("%1 has no entry point DllGetClassObject").arg(path);
    return nullptr;
  }
  void* object = nullptr;
  // The factory is asked by the class identity's Latin-1 text.
  tolvar::HResult hr =
      getClassObject(clsid.toLatin1().constData(), tolvar::kIidIClassFactory, &object);
  if (hr != tolvar::kS_OK || !object) {
    *problem =
        QStringLiteral("%1 does not provide the class %2 (error %3)").arg(path, clsid, Hex(hr));
    return nullptr;
  }
  tolvar::IToolbarControl* control = nullptr;
  hr = static_cast<tolvar::IClassFactory*>(object)->CreateInstance(parent, &control);
  if (hr != tolvar::kS_OK || !control) {
    *problem = QStringLiteral("%1 could not create the control (error %2)").arg(path, Hex(hr));
    return nullptr;
  }
  return control;
}

// Paths naming the same existing file count once, and the first spelling is kept. A path that does
// not exist is compared by its absolute path instead, because it has no canonical path.
QStringList WithoutDuplicates(const QStringList& paths) {
  QStringList seen, out;
  for (const QString& p : paths) {
    const QFileInfo info(p);
    const QString id = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    if (seen.contains(id)) continue;
    seen << id;
    out << p;
  }
  return out;
}

}  // namespace

// The versioned name is tried before the unversioned one.
QStringList ToolbarLibraryFiles(const QString& folder) {
  const QDir dir(folder);
  return {dir.filePath(QStringLiteral("libtolvar.so.2")),
          dir.filePath(QStringLiteral("libtolvar.so"))};
}

QStringList ToolbarLibraryCandidates(const QString& clsid) {
  QStringList candidates;
  const QString registered = tolvar::RegisteredLibraryPath(clsid);
  if (!registered.isEmpty()) candidates << registered;
  const QString programDir = QCoreApplication::applicationDirPath();
  // The install's library folder, ../lib/zelvane, relative to the program's folder.
  candidates << ToolbarLibraryFiles(QDir(programDir).filePath(QStringLiteral("../lib/zelvane")));
  candidates << ToolbarLibraryFiles(programDir);
  return candidates;
}

tolvar::IToolbarControl* LoadComponentControl(const QString& clsid, const QStringList& candidates,
                                              QWidget* parent, QString* error) {
  QStringList missing, refused;
  for (const QString& path : WithoutDuplicates(candidates)) {
    // A candidate that is not a regular file is not tried; its cleaned absolute path goes to the
    // "Not found" list.
    if (!QFileInfo(path).isFile()) {
      missing << QDir::cleanPath(QFileInfo(path).absoluteFilePath());
      continue;
    }
    QString problem;
    // The first library that yields a control wins, and later candidates are not opened.
    if (tolvar::IToolbarControl* control = TryLibrary(path, clsid, parent, &problem))
      return control;
    refused << problem;
  }
  if (error) {
    // The message has the class line, one line per refused file, then a single "Not found" line
    // listing the missing paths.
    QString text = QStringLiteral("The toolbar component %1 could not be loaded.").arg(clsid);
    for (const QString& r : refused) text += u'\n' + r + u'.';
    if (!missing.isEmpty())
      text += QStringLiteral("\nNot found: %1.").arg(missing.join(QStringLiteral(", ")));
    *error = text;
  }
  return nullptr;
}

tolvar::IToolbarControl* CreateToolbar(QWidget* parent, QString* error) {
  // Built from the constant's length, so no terminating zero is needed.
  const QString clsid = QString::fromLatin1(tolvar::kClsidAsxToolbar.data(),
                                            qsizetype(tolvar::kClsidAsxToolbar.size()));
  return LoadComponentControl(clsid, ToolbarLibraryCandidates(clsid), parent, error);
}

}  // namespace zelvane
