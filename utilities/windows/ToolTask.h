#pragma once
// Runs one file tool at a time off the user-interface thread, so its window and the main window
// stay responsive; its reports reach the main window's status bar and progress bar in order.
// A run can be stopped: the tool then unwinds, its temporary file is removed and the target
// stays as it was.

#include "common/Status.h"
#include "utilities/core/Progress.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;

namespace zelvane {

class ToolTask : public QObject {
  Q_OBJECT

 public:
  using Job = std::function<Status(ProgressReporter&)>;

  explicit ToolTask(QObject* parent = nullptr);
  ~ToolTask() override;  // stops a run that is still going and waits for it

  /// Starts `job` on a thread of its own; refused (false) while another run goes on.
  bool Start(Job job);
  [[nodiscard]] bool IsRunning() const;
  /// True once the user asked the current run to stop; a job may look between slow steps.
  [[nodiscard]] bool StopRequested() const;

  /// Asks the run to stop at its next step, waits for it, and puts the status bar and progress
  /// bar back. Nothing happens when no run goes on.
  void Stop();

  /// While a run goes on, asks the user whether to stop it (titled `title`) and stops it on yes.
  /// True when nothing runs any more.
  bool ConfirmStop(const QString& title);
  /// Asks whether to stop without stopping: a run that finishes meanwhile waits before it
  /// replaces its target. True on yes (or when nothing runs), and the run then waits until
  /// `Stop` or `Release`; on no it goes on at once.
  bool AskToStop(const QString& title);
  /// Lets a run held by `AskToStop` go on.
  void Release();
  /// True while a finished run waits for an answer before it replaces its target; for tests.
  [[nodiscard]] bool WaitingToReplace() const;

  /// Blocks until the run ends on its own; for tests and the benchmark of the windows.
  void WaitForEnd();

 signals:
  /// The run ended on its own (not stopped); the reports have all been shown.
  void Finished(bool ok);

 public:
  struct Shared;  // what a run shares with its thread

 private:
  void Join();
  void RequestStop();
  std::shared_ptr<Shared> shared_;
  QThread* thread_ = nullptr;
};

/// A core text (Latin-1, or UTF-8 where it names a file) as the windows show it.
QString TextFromCore(const std::string& text);
/// A path typed or chosen in a window, in the form the core opens.
std::string PathForCore(const QString& path);

}  // namespace zelvane
