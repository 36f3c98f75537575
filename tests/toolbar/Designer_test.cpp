// The designer: opening, saving and the round trip of every toolbar file in the repository.
#include "tests/toolbar/PageTestSupport.h"
#include "tolvar/Error.h"
#include "toolbar/designer/DesignerWindow.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tolvar::testing {
namespace {

// The repository root, two levels above the test data folder.
const QString kSourceDir = QStringLiteral(ZELVANE_TEST_DATA "/../..");

// Every stored toolbar in the repository, wherever it lives; build folders are not the repo's.
QStringList RepositoryToolbarFiles() {
  QStringList files;
  const QDir root(kSourceDir);
  for (const QString& top : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    // Only top-level folder names are checked against the build prefix; every deeper folder is
    // searched.
    if (top.startsWith(QStringLiteral("build"))) continue;
    QDirIterator it(root.filePath(top), {QStringLiteral("*.tolvar")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
  }
  return files;
}

// SHA-256 of the file's bytes. It returns an empty array when the file cannot be opened, so an
// unreadable file never matches a real digest.
QByteArray Digest(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Compares two toolbars by what they write to property bags: the key lists must be equal and so
// must each value. Picture values are compared by presence, picture type and pixels converted to
// ARGB32, not by the pointer.
void ExpectSameToolbar(asxToolbar& a, asxToolbar& b) {
  PropertyBag pa, pb;
  a.WriteProperties(pa);
  b.WriteProperties(pb);
  ASSERT_EQ(pa.Keys(), pb.Keys());
  for (const QString& key : pa.Keys()) {
    SCOPED_TRACE(key.toStdString());
    const QVariant va = pa.Read(key), vb = pb.Read(key);
    if (va.metaType() == QMetaType::fromType<PicturePtr>()) {
      const PicturePtr x = va.value<PicturePtr>(), y = vb.value<PicturePtr>();
      ASSERT_EQ(bool(x), bool(y));
      EXPECT_EQ(x->type, y->type);
      EXPECT_EQ(x->image.convertToFormat(QImage::Format_ARGB32),
                y->image.convertToFormat(QImage::Format_ARGB32));
    } else {
      EXPECT_EQ(va, vb);
    }
  }
}

// Each test gets fake page dialogs, installed for its lifetime so messages and questions are
// recorded instead of shown, and a temporary folder for the files it writes.
class DesignerTest : public ::testing::Test {
 protected:
  FakePageDialogs dialogs;
  QTemporaryDir dir;
};

// For each .tolvar file the test opens it, saves a copy, reopens the copy and compares the
// toolbars, and checks that the original's digest is unchanged. It then saves the reopened copy
// again and requires identical bytes.
TEST_F(DesignerTest, EveryToolbarFileOfTheRepositoryRoundTripsUnchangedInMeaning) {
  const QStringList files = RepositoryToolbarFiles();
  ASSERT_FALSE(files.isEmpty());
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    const QByteArray before = Digest(file);
    DesignerWindow original;
    if (!original.OpenFile(file)) {
      ADD_FAILURE() << dialogs.messages.join(u'\n').toStdString();
      // Cleared so that a file which failed to open is reported once here, and its messages do not
      // also fail the final check that no messages were raised.
      dialogs.messages.clear();
      continue;
    }
    const QString copy = dir.filePath(QFileInfo(file).fileName());
    ASSERT_TRUE(original.SaveFileAs(copy)) << dialogs.messages.join(u'\n').toStdString();
    DesignerWindow reopened;
    ASSERT_TRUE(reopened.OpenFile(copy));
    ExpectSameToolbar(original.Document().Toolbar(), reopened.Document().Toolbar());
    EXPECT_EQ(Digest(file), before) << "the original is never touched";
    // A second save of the saved file gives the same text.
    const QByteArray first = [&] {
      QFile f(copy);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // SaveFile writes back to the path the reopened window was opened from, which is the copy.
    ASSERT_TRUE(reopened.SaveFile());
    QFile again(copy);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), first);
  }
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}

// Opening the Buttons page of a new toolbar raises exactly one message. The test then inserts a
// button, types a key, applies and saves. Apply turns disabled once it has been used, and the
// saved text holds only ButtonCount and ButtonKey1.
TEST_F(DesignerTest, APageEditAppliedAndSavedKeepsOnlyNonDefaultValues) {
  DesignerWindow window;
  window.Pages()->setCurrentIndex(1);  // Buttons: the new toolbar has none
  ASSERT_EQ(dialogs.messages, QStringList{QStringLiteral("Buttons|Button index '1' not found.")});
  auto* insert = window.findChild<QPushButton*>(QStringLiteral("btnAction0"));
  insert->click();
  QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("txtKey")), QStringLiteral("Save"));
  EXPECT_TRUE(window.ApplyButton()->isEnabled());
  window.ApplyButton()->click();
  EXPECT_FALSE(window.ApplyButton()->isEnabled());
  const QString path = dir.filePath(QStringLiteral("frmNew.tlbToolbar.tolvar"));
  ASSERT_TRUE(window.SaveFileAs(path));
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The exact stored text: a header line with a version number, one "Name = type value" line per
  // stored property, and an end line.
  EXPECT_EQ(saved.readAll(),
            QByteArray("tolvar-properties 1\nButtonCount = int16 1\nButtonKey1 = string \"Save\"\n"
                       "end\n"));
  EXPECT_FALSE(window.Document().Dirty());
}

TEST_F(DesignerTest, DamagedFilesOpenWithAMessageNamingTheLineAndChangeNothing) {
  const QString path = dir.filePath(QStringLiteral("bad.tolvar"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("tolvar-properties 1\nButtonCount = int16 1\nButtonKey1 = int16 3\nend\n");
  file.close();
  DesignerWindow window;
  EXPECT_FALSE(window.OpenFile(path));
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("line 3")))
      << dialogs.messages[0].toStdString();
  EXPECT_TRUE(window.Document().Path().isEmpty());
  EXPECT_EQ(window.Document().Toolbar().ButtonCount(), 0);
}

// A FIFO and the temporary folder itself are both refused as save targets, each with one message.
// The document stays dirty, and the FIFO is not replaced by a regular file.
TEST_F(DesignerTest, SavingRefusesWhatIsNotARegularFileAndKeepsTheDocument) {
  const QString fifo = dir.filePath(QStringLiteral("fifo.tolvar"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  DesignerWindow window;
  window.Document().Toolbar().AddButton();
  for (const QString& target : {fifo, dir.path()}) {
    SCOPED_TRACE(target.toStdString());
    dialogs.messages.clear();
    EXPECT_FALSE(window.SaveFileAs(target));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("not a regular file")));
  }
  EXPECT_TRUE(window.Document().Dirty());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The file is made read-only with mode 0444. After the refused save the message names the path and
// says read-only, and the inode, the mode and the text are all unchanged, so the file was neither
// rewritten nor replaced.
TEST_F(DesignerTest, SavingOverAReadOnlyFileIsRefusedAndChangesNothing) {
  // Judged by the mode bits, so it holds for root too, who could write it anyway.
  const QString path = dir.filePath(QStringLiteral("locked.tolvar"));
  const QByteArray text = "tolvar-properties 1\n# Kept.\nButtonCount = int16 1\nend\n";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  file.close();
  const QByteArray native = QFile::encodeName(path);
  ASSERT_EQ(::chmod(native.constData(), 0444), 0);
  struct stat before {};
  ASSERT_EQ(::stat(native.constData(), &before), 0);
  DesignerWindow window;
  ASSERT_TRUE(window.OpenFile(path));
  window.Document().Toolbar().AddButton();
  EXPECT_FALSE(window.SaveFile());
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].contains(path)) << dialogs.messages[0].toStdString();
  EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("read-only")));
  struct stat after {};
  ASSERT_EQ(::stat(native.constData(), &after), 0);
  // The same inode shows that no new file was renamed over the old one.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0444u);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), text);
  EXPECT_TRUE(window.Document().Dirty());
}

// The comment lines that follow the header directly are kept on save, and a comment further down
// is dropped. ButtonCount follows the added button from 1 to 2.
TEST_F(DesignerTest, SavingOverAFileKeepsItsLeadingComment) {
  const QString path = dir.filePath(QStringLiteral("noted.tolvar"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "tolvar-properties 1\n# The editor's toolbar.\n#   Two lines.\nButtonCount = int16 1\n"
      "# a later note is not the file's comment\nend\n");
  file.close();
  DesignerWindow window;
  ASSERT_TRUE(window.OpenFile(path));
  window.Document().Toolbar().AddButton();
  ASSERT_TRUE(window.SaveFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(),
            QByteArray("tolvar-properties 1\n# The editor's toolbar.\n#   Two lines.\n"
                       "ButtonCount = int16 2\nend\n"));
}

// Closing a shown window with unsaved changes asks once through AskToSave. Cancel makes close()
// return false and keeps the window open; Discard lets it close.
TEST_F(DesignerTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow) {
  DesignerWindow window;
  window.show();
  window.Document().Toolbar().AddButton();
  dialogs.saveAnswer = QMessageBox::Cancel;
  EXPECT_FALSE(window.close());
  EXPECT_EQ(dialogs.questions,
            QStringList{QStringLiteral("Tolvar Designer|Save the changes to the new toolbar?")});
  dialogs.saveAnswer = QMessageBox::Discard;
  EXPECT_TRUE(window.close());
}

// Three buttons are added, the index scroll bar is moved to 3, and a caption is typed. After Apply
// the caption is stored on button 3, and the scroll bar and the caption box still show button 3.
TEST_F(DesignerTest, ApplyOnTheButtonsPageKeepsTheButtonShown) {
  DesignerWindow window;
  for (int i = 0; i < 3; ++i) window.Document().Toolbar().AddButton();
  window.Pages()->setCurrentIndex(1);
  auto* index = window.findChild<QScrollBar*>(QStringLiteral("hsbIDX"));
  index->setValue(3);
  QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("txtCaption")),
                   QStringLiteral("Third"));
  window.ApplyButton()->click();
  EXPECT_EQ(window.Document().Toolbar().ButtonCaption(3), QStringLiteral("Third"));
  EXPECT_EQ(index->value(), 3);
  EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("txtCaption"))->text(),
            QStringLiteral("Third"));
}

}  // namespace
}  // namespace tolvar::testing
