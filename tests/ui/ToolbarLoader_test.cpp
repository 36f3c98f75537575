// Loading the toolbar component at run time: the real library, and the ways it can be missing.
#include "ui/platform/ToolbarLoader.h"
#include "tests/support/PrivateConfigHome.h"

#include <tolvar/Identity.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>
#include <algorithm>
#include <cstring>

namespace zelvane {
namespace {

// The class id the loader must find, taken from tolvar's own constant.
const QString kClsid = QString::fromLatin1(tolvar::kClsidAsxToolbar.data());
// A folder fixed when the tests are built, holding the built libtolvar.so.2.
const QString kBin = QStringLiteral(ZELVANE_BIN_DIR);

// Registration records are read from a private config folder, not the user's.
class ToolbarLoader : public ::testing::Test {
 protected:
  // Writes a registration record naming `library` for the class; ToolbarLibraryCandidates then
  // puts that path first.
  static void Register(const QString& library) {
    QSettings record(tolvar::RegistrationFilePath(), QSettings::IniFormat);
    record.setValue(tolvar::RegistrationKey(kClsid), library);
  }

  // For loads that must fail: the control must be null and nothing may be left as a child of
  // parent_; the gathered error text is returned.
  QString Load(const QStringList& candidates, const QString& clsid = kClsid) {
    QString error;
    tolvar::IToolbarControl* control = LoadComponentControl(clsid, candidates, &parent_, &error);
    EXPECT_EQ(control, nullptr);
    EXPECT_TRUE(parent_.children().isEmpty());
    return error;
  }

  // Declared first, so the private config folder is in place before any test registers a library.
  zelvane::test::PrivateConfigHome config_;
  QTemporaryDir folder_;
  QWidget parent_;
};

TEST_F(ToolbarLoader, CreatesARealControlFromTheLibraryBesideTheProgram) {
  // A sentinel: a successful load must not write to the error text.
  QString error = QStringLiteral("untouched");
  tolvar::IToolbarControl* control = CreateToolbar(&parent_, &error);
  ASSERT_NE(control, nullptr) << error.toStdString();
  EXPECT_EQ(control->Widget()->parentWidget(), &parent_);
  control->InitProperties();
  // The first button gets index 1, and the key "Rom" is found as "ROM", so key lookup ignores
  // case.
  EXPECT_EQ(control->Toolbar()->AddButtonEx(QStringLiteral("Rom")), 1);
  EXPECT_EQ(control->Toolbar()->KeyToIndex(QStringLiteral("ROM")), 1);
  EXPECT_EQ(error, QStringLiteral("untouched"));
}

TEST_F(ToolbarLoader, SearchesTheRegistrationThenTheInstallThenTheProgramFolder) {
  const QDir program(QCoreApplication::applicationDirPath());
  // The install folder is ../lib/zelvane relative to the program's own folder.
  const QStringList installed =
      ToolbarLibraryFiles(program.filePath(QStringLiteral("../lib/zelvane")));
  const QStringList beside = ToolbarLibraryFiles(program.path());
  EXPECT_EQ(ToolbarLibraryCandidates(kClsid), installed + beside);

  // A registered path comes before both folders, as given, whether or not it exists.
  Register(QStringLiteral("/opt/tolvar/libtolvar.so.2"));
  EXPECT_EQ(ToolbarLibraryCandidates(kClsid),
            QStringList{QStringLiteral("/opt/tolvar/libtolvar.so.2")} + installed + beside);
  EXPECT_EQ(beside.first(), program.filePath(QStringLiteral("libtolvar.so.2")));
}

TEST_F(ToolbarLoader, AMissingLibraryNamesTheClassAndEveryPathTried) {
  // The registered library lies in a subfolder that does not exist, so every candidate is missing.
  Register(folder_.filePath(QStringLiteral("gone/libtolvar.so.2")));
  const QStringList candidates =
      QStringList{tolvar::RegisteredLibraryPath(kClsid)} + ToolbarLibraryFiles(folder_.path());
  const QString error = Load(candidates);
  EXPECT_TRUE(error.contains(kClsid)) << error.toStdString();
  for (const QString& path : candidates) EXPECT_TRUE(error.contains(path)) << path.toStdString();
}

// Finds a real shared library that lacks the toolbar entry point: load zlib, find one of its
// symbols, and ask dladdr which file it came from; an empty string if any step fails.
QString LibraryWithoutEntryPoints() {
  void* handle = dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL);
  void* symbol = handle ? dlsym(handle, "zlibVersion") : nullptr;
  Dl_info info{};
  return symbol && dladdr(symbol, &info) ? QString::fromLocal8Bit(info.dli_fname) : QString();
}

TEST_F(ToolbarLoader, ALibraryThatRefusesIsNamedWithWhatWasWrong) {
  const QString plain = LibraryWithoutEntryPoints();
  ASSERT_FALSE(plain.isEmpty());
  const QString noEntry = folder_.filePath(QStringLiteral("libtolvar.so.2"));
  // The copy bears the component's file name, so only its contents make it unsuitable.
  ASSERT_TRUE(QFile::copy(plain, noEntry));
  const QString notALibrary = folder_.filePath(QStringLiteral("libtolvar.so"));
  QFile text(notALibrary);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("just text\n");
  text.close();

  // Both reasons appear in one error, so a refusal does not stop the loader from trying the next
  // candidate.
  const QString error = Load({noEntry, notALibrary});
  EXPECT_TRUE(error.contains(kClsid)) << error.toStdString();
  EXPECT_TRUE(error.contains(noEntry + QStringLiteral(" has no entry point DllGetClassObject")))
      << error.toStdString();
  EXPECT_TRUE(error.contains(notALibrary + QStringLiteral(" cannot be loaded")))
      << error.toStdString();
}

// The real library loads but refuses an unknown class; the error names the library, the class and
// the code the library returned.
TEST_F(ToolbarLoader, TheRealLibraryRefusesAnotherClass) {
  const QString other = QStringLiteral("{00000000-1111-2222-3333-444444444444}");
  const QString library = QDir(kBin).filePath(QStringLiteral("libtolvar.so.2"));
  const QString error = Load({library}, other);
  EXPECT_TRUE(error.contains(library + QStringLiteral(" does not provide the class ") + other))
      << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("0x80040111"))) << error.toStdString();
}

TEST_F(ToolbarLoader, FallsBackToTheNextCandidateAfterABadOne) {
  const QString bad = folder_.filePath(QStringLiteral("libtolvar.so.2"));
  QFile text(bad);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a library");
  text.close();
  QString error;
  tolvar::IToolbarControl* control =
      LoadComponentControl(kClsid, QStringList{bad} + ToolbarLibraryFiles(kBin), &parent_, &error);
  ASSERT_NE(control, nullptr) << error.toStdString();
  EXPECT_EQ(control->Widget()->parentWidget(), &parent_);
}

// Where the last of the library's loadable segments ends in its file.
qint64 LoadedEnd(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray bytes = file.readAll();
  ElfW(Ehdr) header{};
  std::memcpy(&header, bytes.constData(), sizeof header);
  qint64 end = 0;
  for (int i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    std::memcpy(&segment, bytes.constData() + header.e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_type == PT_LOAD)
      end = std::max<qint64>(end, qint64(segment.p_offset + segment.p_filesz));
  }
  return end;
}

// The dynamic loader maps a library without checking it against the file's length: a library cut
// short must be skipped with a message before it gets there, and the next candidate tried.
TEST_F(ToolbarLoader, ALibraryCutShortIsSkippedForTheNextCandidate) {
  const QString real = QDir(kBin).filePath(QStringLiteral("libtolvar.so.2"));
  const qint64 size = QFileInfo(real).size();
  const qint64 loaded = LoadedEnd(real);
  // The loaded part must extend past the first page and stop before the file's end, so size - 1
  // cuts only the section headers.
  ASSERT_GT(loaded, 4096);
  ASSERT_LT(loaded, size);  // the section headers follow the segments
  // One byte short of the last segment, half-way into it, one byte short of the whole file, and 40
  // bytes, fewer than an ELF header holds.
  const std::pair<qint64, const char*> cuts[] = {
      {loaded - 1, "it is cut short: a loadable segment ends past the end of the file"},
      {loaded / 2, "it is cut short: a loadable segment ends past the end of the file"},
      {size - 1, "it is cut short: its section headers end past the end of the file"},
      {40, "it is not an ELF library"},
  };
  for (const auto& [length, why] : cuts) {
    // Each length gets its own file name, so copies from earlier rounds never collide.
    const QString cut = folder_.filePath(QStringLiteral("libtolvar-%1.so.2").arg(length));
    ASSERT_TRUE(QFile::copy(real, cut));
    ASSERT_TRUE(QFile::resize(cut, length));
    const QString refusal = Load({cut});
    EXPECT_TRUE(
        refusal.contains(cut + QStringLiteral(" cannot be loaded (%1)").arg(QLatin1String(why))))
        << refusal.toStdString();

    QString error;
    tolvar::IToolbarControl* control =
        LoadComponentControl(kClsid, QStringList{cut, real}, &parent_, &error);
    ASSERT_NE(control, nullptr) << error.toStdString();
    // Deleting the widget empties parent_ again, as the next round's Load requires.
    delete control->Widget();
  }
}

}  // namespace
}  // namespace zelvane
