// The editors' keys act on the active editor only: Ctrl+W closes one editor a press, also with
// several open, and Ctrl+Tab steps through an editor's tabs.
#include "editors/windows/frmS1.h"
#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/RomImages.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// A function-level static, since the message handler is a plain function and cannot capture; it
// outlives each test, so the fixture clears it.
QStringList& Warnings() {
  static QStringList warnings;
  return warnings;
}

// Records every message whatever its type, so warnings Qt logs during a key press can be searched
// afterwards.
void Record(QtMsgType, const QMessageLogContext&, const QString& text) {
  Warnings() << text;
}

class EditorKeysTest : public ::testing::Test {
 protected:
  EditorKeysTest() {
    main_.show();
    main_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_));
    // The handler is installed after the window is active and the old one restored in the
    // destructor, so later tests keep the previous handler.
    previous_ = qInstallMessageHandler(&Record);
    Warnings().clear();
  }
  ~EditorKeysTest() override { qInstallMessageHandler(previous_); }

  frmS1* Open(const char* name) {
    const std::string path = folder_.Path(name);
    test::WriteFile(path, test::MakeSonic1Rom());
    auto* window = new frmS1;
    // Deleting on close makes a `QPointer` to the editor turn null once Ctrl+W closes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    main_.AddChildWindow(window);
    window->SetFilePath(QString::fromStdString(path));
    window->ProcessRom();
    return window;
  }
  static void Focus(frmS1& window) {
    auto* box = qobject_cast<QLineEdit*>(test::Control(window, "txtLevelSelect(0)"));
    box->setFocus();
    QCoreApplication::processEvents();
  }
  static void PressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    // An assertion here ends only this helper, not the calling test.
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    QCoreApplication::processEvents();
  }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  test::FakeMainWindow main_;
  test::TempFolder folder_;
  QtMessageHandler previous_ = nullptr;
};

TEST_F(EditorKeysTest, EachCtrlWClosesTheActiveEditor) {
  QPointer<frmS1> first = Open("a.bin");
  QPointer<frmS1> second = Open("b.bin");
  Focus(*second);
  PressOnFocus(Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(second.isNull()) << "the first press closes the active editor";
  ASSERT_FALSE(first.isNull()) << "and only that one";

  Focus(*first);
  PressOnFocus(Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(first.isNull()) << "the second press closes the next";
  EXPECT_TRUE(main_.Workspace()->subWindowList().isEmpty());
  // When several shortcuts claim one key Qt logs an "Ambiguous" overload and acts on none, so this
  // checks the two editors' Ctrl+W never compete.
  EXPECT_FALSE(Warnings().join(u'\n').contains(QStringLiteral("Ambiguous")))
      << Warnings().join(u'\n').toStdString();
}

TEST_F(EditorKeysTest, CtrlTabStepsThroughTheTabsBothWays) {
  frmS1* window = Open("a.bin");
  Focus(*window);
  QTabBar* tabs = window->TabStrip();
  ASSERT_EQ(tabs->count(), 2);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int tab;
  } steps[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
               {Qt::Key_Tab, Qt::ControlModifier, 0},
               {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1}};
  for (const auto& step : steps) {
    PressOnFocus(step.key, step.modifiers);
    EXPECT_EQ(tabs->currentIndex(), step.tab);
    EXPECT_TRUE(window->Frames()[step.tab]->isVisible());
    EXPECT_FALSE(window->Frames()[1 - step.tab]->isVisible());
  }
}

}  // namespace
}  // namespace zelvane
