// A tool window closed while its tool runs asks first; stopping leaves the target as it was and
// no temporary file behind, and the main window's close goes through the same question.
#include "tests/utilities/ui/UtilityUiSupport.h"
#include "utilities/core/SmdBin.h"
#include "utilities/core/ToolRun.h"
#include "utilities/windows/frmBINtoSMD.h"

#include <QLineEdit>

namespace zelvane::test {
namespace {

// Fixture: rom.bin holds 64 SMD blocks and old.smd holds 1000 other bytes. After a stopped run,
// old.smd must still hold exactly those bytes.
class StopMidRun : public UtilityWindowTest {
 protected:
  StopMidRun() {
    WriteFile(Path("rom.bin"), rom);
    WriteFile(Path("old.smd"), previous);
    window = Press<frmBINtoSMD>("BINtoSMD");
  }

  // The conversion the window runs, held at the gate after its first blocks were written.
  void StartGated() {
    // Starts the conversion on the window's own task, with its progress passed through
    // GateProgress. It returns only once the gate is reached, so each test begins with the run
    // paused partway.
    ToolTask& task = window->Task();
    const std::string source = Path("rom.bin");
    const std::string target = Path("old.smd");
    // Source and target are copied into the lambda because it runs on the task after StartGated
    // returns.
    ASSERT_TRUE(task.Start([this, &task, source, target](ProgressReporter& progress) {
      GateProgress gated(progress, task, gate);
      return ConvertBinToSmd(source, target, gated);
    }));
    gate.WaitUntilReached();
  }

  const Bytes rom = Pattern(64 * kSmdBlockSize);
  const Bytes previous = Pattern(1000, 9);
  Gate gate;
  frmBINtoSMD* window = nullptr;
};

TEST_F(StopMidRun, ClosingTheWindowAsksAndNoKeepsItRunning) {
  StartGated();
  // While paused, the folder holds a third entry, the temporary file being written.
  EXPECT_GT(folder.Names().size(), 2u) << "the temporary file is being written";
  host.messageAnswers = {MessageAnswer::No};
  EXPECT_FALSE(CloseFrame(*window));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, QStringLiteral("BIN -> SMD Converter"));
  EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_TRUE(window->Task().IsRunning());

  // Opening the gate lets the run finish. old.smd becomes the header plus the 64 blocks, and the
  // temporary file is gone.
  gate.open = true;
  Finish(*window);
  EXPECT_EQ(StatusText(), QStringLiteral("BIN File converted successfully."));
  EXPECT_EQ(ReadFile(Path("old.smd")).size(), kSmdHeaderSize + rom.size());
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"old.smd", "rom.bin"}));
}

TEST_F(StopMidRun, StoppingLeavesTheTargetAndRemovesTheTemporaryFile) {
  StartGated();
  // Yes stops the run: old.smd and rom.bin keep their bytes, no temporary file remains, and the
  // progress returns to rest.
  host.messageAnswers = {MessageAnswer::Yes};
  EXPECT_TRUE(CloseFrame(*window));
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(ReadFile(Path("old.smd")), previous);
  EXPECT_EQ(ReadFile(Path("rom.bin")), rom);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"old.smd", "rom.bin"}));
  EXPECT_EQ(StatusText(), QStringLiteral("Stopped; nothing was written."));
  EXPECT_TRUE(ProgressAtRest());
}

TEST_F(StopMidRun, ClosingTheMainWindowAsksTheSameAndNoKeepsItOpen) {
  StartGated();
  host.messageAnswers = {MessageAnswer::No};
  // The main window asks the same question: No keeps the child open, and Yes closes it. That makes
  // two questions in all.
  EXPECT_FALSE(main.close());
  EXPECT_EQ(ChildCount(), 1);
  host.messageAnswers = {MessageAnswer::Yes};
  EXPECT_TRUE(main.close());
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(ReadFile(Path("old.smd")), previous);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"old.smd", "rom.bin"}));
}

TEST_F(StopMidRun, AStopThatComesAfterTheRenameLetsTheToolEndAsDone) {
  ToolTask& task = window->Task();
  std::atomic<bool> ended{false};
  // This tool has no GateProgress. It sets gate.reached itself, then waits for the stop request,
  // standing in for a run that has already replaced its target.
  ASSERT_TRUE(task.Start([this, &task, &ended](ProgressReporter& progress) {
    progress.SetProgressValue(3);
    gate.reached = true;
    while (!task.StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The target is in place by now; only the closing reports remain, and they must not stop.
    const Status done = FinishTool(progress, Status::Ok(), "BIN File converted successfully.");
    ended = true;
    return done;
  }));
  gate.WaitUntilReached();
  host.messageAnswers = {MessageAnswer::Yes};
  EXPECT_TRUE(CloseFrame(*window));
  // CloseFrame returns only after the tool has ended, and the closing report after the stop still
  // counts as success.
  EXPECT_TRUE(ended);
  EXPECT_EQ(StatusText(), QStringLiteral("BIN File converted successfully."));
  EXPECT_TRUE(ProgressAtRest());
}

// The run ends while "Stop now?" is open: it waits before it replaces the target, and the answer
// decides.
TEST_F(StopMidRun, ARunThatEndsWhileTheQuestionIsOpenWaitsForTheAnswer) {
  // Each case gives the answer, whether old.smd should end up replaced, and the final status.
  struct {
    MessageAnswer answer;
    bool replaced;
    const char* status;
  } const cases[] = {
      {MessageAnswer::No, true, "BIN File converted successfully."},
      {MessageAnswer::Yes, false, "Stopped; nothing was written."},  // closes the window
  };
  for (const auto& c : cases) {
    // Resets old.smd and the gate, since the first case replaces the file and leaves the gate
    // open.
    WriteFile(Path("old.smd"), previous);
    gate.reached = false;
    gate.open = false;
    StartGated();
    // Runs while the question is on screen. It opens the gate, then waits up to 20 seconds for the
    // task to report WaitingToReplace or for old.smd to change.
    host.whileShown = [this](const MessageRequest&) {
      gate.open = true;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!window->Task().WaitingToReplace() && ReadFile(Path("old.smd")) == previous &&
             std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    host.messageAnswers = {c.answer};
    const bool closed = CloseFrame(*window);
    // Only Yes closes the window. After No, Finish lets the run complete and replace the target.
    if (!c.replaced) EXPECT_TRUE(closed);
    host.whileShown = {};
    if (c.replaced) Finish(*window);
    EXPECT_EQ(ReadFile(Path("old.smd")) != previous, c.replaced) << int(c.answer);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"old.smd", "rom.bin"}));
    EXPECT_EQ(StatusText(), QLatin1String(c.status));
  }
}

TEST_F(StopMidRun, AWindowAtRestClosesWithoutAsking) {
  // With no run going, closing asks nothing.
  EXPECT_TRUE(CloseFrame(*window));
  EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace zelvane::test
