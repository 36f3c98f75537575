// Closing the main window asks every guarded window before any closes; a Cancel anywhere keeps
// all of them. An end without questions writes nothing and names what was lost.
#include "app/Shutdown.h"
#include "app/frmMain.h"
#include "tests/support/UiTestSupport.h"
#include "ui/CloseGuard.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>

#include <csignal>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// A window like an editor: with unsaved work its close asks Yes/No/Cancel, and Cancel keeps it.
class GuardedChild : public QLabel, public CloseGuard {
 public:
  // The window asks on close only when unsaved is true; a saved one closes without a question.
  GuardedChild(const QString& name, bool unsaved) : QLabel(name), unsaved_(unsaved) {
    setWindowTitle(name);
  }
  // Remembers the answer, so the close that follows goes through without asking again.
  bool AgreeToClose() override { return agreed_ = Ask(); }
  // Forgets the earlier agreement, so a later close asks once more, and counts how often a cancel
  // was heard.
  void CloseCancelled() override {
    agreed_ = false;
    ++cancelled;
  }
  // Closing without questions: the window agrees at once and names itself only if it had unsaved
  // work, returning an empty text otherwise.
  QString DiscardOnClose() override {
    agreed_ = true;
    return unsaved_ ? windowTitle() : QString();
  }
  int cancelled = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Asks only if it has not already agreed.
    if (agreed_ || Ask()) {
      event->accept();
    } else {
      event->ignore();
    }
  }

 private:
  // Yes and No both let the window close; only Cancel keeps it.
  bool Ask() {
    if (!unsaved_) return true;
    return ShowMessageBox(windowTitle(), QStringLiteral("Not saved. Save it first?"),
                          MessageIcon::Question,
                          MessageButtons::YesNoCancel) != MessageAnswer::Cancel;
  }
  bool unsaved_;
  bool agreed_ = false;
};

class CloseAllTest : public ::testing::Test {
 protected:
  // Four sub-windows: first and third hold unsaved work, plain has none, and the last is not
  // guarded at all.
  CloseAllTest() {
    main.Start();
    for (const auto& [name, unsaved] :
         {std::pair{"first", true}, std::pair{"plain", false}, std::pair{"third", true}}) {
      auto* child = new GuardedChild(QString::fromLatin1(name), unsaved);
      main.AddChildWindow(child);
      children << child;
    }
    main.AddChildWindow(new QLabel(QStringLiteral("unguarded")));
  }
  int OpenChildren() const {
    int open = 0;
    // A sub-window counts as open while it is visible.
    for (const QMdiSubWindow* child : main.Workspace()->subWindowList()) open += child->isVisible();
    return open;
  }

  test::IsolatedSettings settings;
  test::FakeDialogHost host;
  frmMain main;
  QList<GuardedChild*> children;
};

TEST_F(CloseAllTest, EveryWindowIsAskedFirstAndACancelAnywhereKeepsThemAll) {
  // Traces: Cancel stops at first, which never agreed, so it hears no cancel; No then Cancel lets
  // first agree and third refuse, so first hears one cancel; No, No lets both agree while plain
  // asks nothing, so two questions and everything closes.
  struct {
    std::vector<MessageAnswer> answers;
    std::size_t questions;
    bool closed;
    int firstCancelled;  // the first window agreed, then heard the close was off
  } const cases[] = {
      {{MessageAnswer::Cancel}, 1, false, 0},
      {{MessageAnswer::No, MessageAnswer::Cancel}, 2, false, 1},
      {{MessageAnswer::No, MessageAnswer::No}, 2, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.questions);
    // The cases share one main window, which only the last case closes; each case starts from
    // fresh messages and answers.
    host.messages.clear();
    host.messageAnswers.assign(c.answers.begin(), c.answers.end());
    children[0]->cancelled = 0;
    QSignalSpy closed(&main, &frmMain::Closed);
    EXPECT_EQ(main.close(), c.closed);
    EXPECT_EQ(host.messages.size(), c.questions) << "no window asks twice, none after a Cancel";
    if (!host.messages.empty()) EXPECT_EQ(host.messages[0].title, QStringLiteral("first"));
    // Four stay open when the close is refused: the three guarded windows and the unguarded label.
    EXPECT_EQ(OpenChildren(), c.closed ? 0 : 4);
    EXPECT_EQ(closed.count(), c.closed ? 1 : 0);
    if (!c.closed) EXPECT_EQ(children[0]->cancelled, c.firstCancelled);
  }
}

TEST_F(CloseAllTest, AClosedWindowAsksAgainAfterACancelledClose) {
  host.messageAnswers = {MessageAnswer::No, MessageAnswer::Cancel};
  ASSERT_FALSE(main.close());
  host.messages.clear();
  host.messageAnswers = {MessageAnswer::Cancel};
  // The child's parent is the sub-window frame the workspace put around it.
  auto* frame = qobject_cast<QMdiSubWindow*>(children[0]->parentWidget());
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->close());
  // One question shows that first's earlier agreement was withdrawn by the cancel.
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(CloseAllTest, AnEndWithoutQuestionsNamesTheLostWorkOnStandardError) {
  QSignalSpy closed(&main, &frmMain::Closed);
  testing::internal::CaptureStderr();
  main.CloseWithoutQuestions();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(closed.count(), 1);
  EXPECT_EQ(OpenChildren(), 0);
  // Only the unsaved windows are named, in the order they were added; plain is left out.
  EXPECT_EQ(said,
            "zelvane: closed without saving: first\n"
            "zelvane: closed without saving: third\n");
}

TEST_F(CloseAllTest, SigtermClosesWithoutQuestions) {
  // Installs the handling of ending signals for this main window.
  CloseOnEndingSignals(main);
  QSignalSpy closed(&main, &frmMain::Closed);
  testing::internal::CaptureStderr();
  ASSERT_EQ(::raise(SIGTERM), 0);
  // The close comes through the event loop, which wait keeps running for up to five seconds.
  EXPECT_TRUE(closed.wait(5000));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(OpenChildren(), 0);
  EXPECT_NE(said.find("closed without saving: third"), std::string::npos) << said;
  // Puts back the default handling so a later SIGTERM is not caught.
  std::signal(SIGTERM, SIG_DFL);
}

}  // namespace
}  // namespace zelvane
