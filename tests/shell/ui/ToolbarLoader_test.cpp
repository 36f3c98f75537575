// Loading the toolbar component at run time: the real library, and the ways it can be missing.
#include "shell/platform/ToolbarLoader.h"
#include "support/PrivateConfigHome.h"

#include "tolvar/Identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace zelvane {
namespace {

// The class id the toolbar library is registered under; the error texts below are checked for this
// exact string.
const QString kClsid = QString::fromLatin1(tolvar::kClsidAsxToolbar.data());
const QString kBin = QStringLiteral(ZELVANE_BIN_DIR);

// Registration records are read from a private config folder, not the user's.
class ToolbarLoader : public ::testing::Test {
 protected:
  // Stores `library` as the registered path for kClsid, in the registration file that the config_
  // member keeps apart from the user's own records.
  static void Register(const QString& library) {
    QSettings record(tolvar::RegistrationFilePath(), QSettings::IniFormat);
    record.setValue(tolvar::RegistrationKey(kClsid), library);
  }

  // Runs a load that must fail and returns its error text; the parent must also be left with no
  // children, so a failed attempt leaves no widget behind.
  QString Load(const QStringList& candidates, const QString& clsid = kClsid) {
    QString error;
    tolvar::IToolbarControl* control = LoadComponentControl(clsid, candidates, &parent_, &error);
    EXPECT_EQ(control, nullptr);
    EXPECT_TRUE(parent_.children().isEmpty());
    return error;
  }

  zelvane::test::PrivateConfigHome config_;
  QTemporaryDir folder_;
  QWidget parent_;
};

// Starting the error text at "untouched" shows that a successful creation never writes to it.
TEST_F(ToolbarLoader, CreatesARealControlFromTheLibraryBesideTheProgram) {
  QString error = QStringLiteral("untouched");
  tolvar::IToolbarControl* control = CreateToolbar(&parent_, &error);
  ASSERT_NE(control, nullptr) << error.toStdString();
  EXPECT_EQ(control->Widget()->parentWidget(), &parent_);
  control->InitProperties();
  // The first button added gets index 1, and KeyToIndex finds it by "ROM" although it was added as
  // "Rom".
  EXPECT_EQ(control->Toolbar()->AddButtonEx(QStringLiteral("Rom")), 1);
  EXPECT_EQ(control->Toolbar()->KeyToIndex(QStringLiteral("ROM")), 1);
  EXPECT_EQ(error, QStringLiteral("untouched"));
}

// With nothing registered, the files of ../lib/zelvane next to the program come first, then those
// of the program folder; a registered path goes in front of both.
TEST_F(ToolbarLoader, SearchesTheRegistrationThenTheInstallThenTheProgramFolder) {
  const QDir program(QCoreApplication::applicationDirPath());
  const QStringList installed =
      ToolbarLibraryFiles(program.filePath(QStringLiteral("../lib/zelvane")));
  const QStringList beside = ToolbarLibraryFiles(program.path());
  EXPECT_EQ(ToolbarLibraryCandidates(kClsid), installed + beside);

  Register(QStringLiteral("/opt/tolvar/libtolvar.so.2"));
  EXPECT_EQ(ToolbarLibraryCandidates(kClsid),
            QStringList{QStringLiteral("/opt/tolvar/libtolvar.so.2")} + installed + beside);
  // Within a folder, libtolvar.so.2 is the first file tried.
  EXPECT_EQ(beside.first(), program.filePath(QStringLiteral("libtolvar.so.2")));
}

// The registered path points into a subfolder that does not exist, so every candidate fails and
// the error must name the class and each path tried.
TEST_F(ToolbarLoader, AMissingLibraryNamesTheClassAndEveryPathTried) {
  Register(folder_.filePath(QStringLiteral("gone/libtolvar.so.2")));
  const QStringList candidates =
      QStringList{tolvar::RegisteredLibraryPath(kClsid)} + ToolbarLibraryFiles(folder_.path());
  const QString error = Load(candidates);
  EXPECT_TRUE(error.contains(kClsid)) << error.toStdString();
  for (const QString& path : candidates) EXPECT_TRUE(error.contains(path)) << path.toStdString();
}

// Gives the file path of the zlib already loadable on the system: a real shared library without
// the toolbar's entry point. Empty when zlib or its zlibVersion symbol cannot be found.
QString LibraryWithoutEntryPoints() {
  void* handle = dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL);
  void* symbol = handle ? dlsym(handle, "zlibVersion") : nullptr;
  Dl_info info{};
  return symbol && dladdr(symbol, &info) ? QString::fromLocal8Bit(info.dli_fname) : QString();
}

// Two failures of different kinds. A real library copied under the toolbar's name loads but lacks
// DllGetClassObject, and a text file cannot be loaded at all. Each gets its own reason in the one
// error text.
TEST_F(ToolbarLoader, ALibraryThatRefusesIsNamedWithWhatWasWrong) {
  const QString plain = LibraryWithoutEntryPoints();
  ASSERT_FALSE(plain.isEmpty());
  const QString noEntry = folder_.filePath(QStringLiteral("libtolvar.so.2"));
  ASSERT_TRUE(QFile::copy(plain, noEntry));
  const QString notALibrary = folder_.filePath(QStringLiteral("libtolvar.so"));
  QFile text(notALibrary);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("just text\n");
  text.close();

  const QString error = Load({noEntry, notALibrary});
  EXPECT_TRUE(error.contains(kClsid)) << error.toStdString();
  EXPECT_TRUE(error.contains(noEntry + QStringLiteral(" has no entry point DllGetClassObject")))
      << error.toStdString();
  EXPECT_TRUE(error.contains(notALibrary + QStringLiteral(" cannot be loaded")))
      << error.toStdString();
}

// The built library loads and has its entry point, but it is asked for a class it does not
// provide. The message must name the library and the class, and carry 0x80040111.
TEST_F(ToolbarLoader, TheRealLibraryRefusesAnotherClass) {
  const QString other = QStringLiteral("{00000000-1111-2222-3333-444444444444}");
  const QString library = QDir(kBin).filePath(QStringLiteral("libtolvar.so.2"));
  const QString error = Load({library}, other);
  EXPECT_TRUE(error.contains(library + QStringLiteral(" does not provide the class ") + other))
      << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("0x80040111"))) << error.toStdString();
}

// A text file posing as the library is tried first; loading moves on to the built library's files
// and still returns a control parented to parent_.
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

}  // namespace
}  // namespace zelvane
