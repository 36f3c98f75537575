#include "utilities/windows/ToolTask.h"

#include "ui/SharedHelpers.h"
#include "ui/platform/DialogHost.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace zelvane {
namespace {

const char* const kStopQuestion =
    "The file is still being written.\n"
    "Stop now? The new file is discarded and the target stays as it was.";
const char* const kStoppedText = "Stopped; nothing was written.";

// Thrown from the reports to unwind the tool; its output file removes itself on the way out.
struct RunStopped {};

bool EndsInEllipsis(const std::string& text) {
  return text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0;
}

}  // namespace

struct ToolTask::Shared {
  std::atomic<bool> stop{false};
  std::atomic<bool> stopped{false};
  std::atomic<std::uint64_t> latestValue{0};  // the sequence number of the newest value report
  // While the user is asked whether to stop, a finished run waits before replacing its target.
  std::mutex mutex;
  std::condition_variable answered;
  bool held = false;
  std::atomic<bool> waiting{false};

  void SetHeld(bool on) {
    {
      const std::lock_guard lock(mutex);
      held = on;
    }
    answered.notify_all();
  }
};

namespace {

// Lives on the tool's thread and hands every report to the window's thread, in order. A tool
// is stopped only between steps: at a step's status text (they end in "...") or when its
// progress moves, never in the closing reports that follow the rename into place.
class ThreadReporter final : public ProgressReporter {
 public:
  ThreadReporter(ToolTask* task, std::shared_ptr<ToolTask::Shared> shared)
      : task_(task), shared_(std::move(shared)) {}

  void SetStatusText(const std::string& text) override {
    if (EndsInEllipsis(text)) CheckStop();
    Post([text = TextFromCore(text)] { zelvane::SetStatusText(text); });
  }
  void SetProgressRange(std::int64_t minimum, std::int64_t maximum) override {
    Post([minimum, maximum] {
      zelvane::SetProgressRange(static_cast<double>(minimum), static_cast<double>(maximum));
    });
  }
  void SetProgressValue(std::int64_t value) override {
    if (value != 0) CheckStop();
    // Only the newest value is shown when the window falls behind.
    const std::uint64_t sequence = ++shared_->latestValue;
    Post([shared = shared_, sequence, value] {
      if (shared->latestValue == sequence) zelvane::SetProgressValue(static_cast<double>(value));
    });
  }
  void ReportFailure(const std::string& why) override {
    // A core that saw the stop gives up with a failure; that is the stop, not an error.
    CheckStop();
    Post([why = TextFromCore(why)] { zelvane::ReportFailure(why); });
  }
  bool StopRequested() override { return shared_->stop; }
  bool MayReplaceTarget() override {
    std::unique_lock lock(shared_->mutex);
    shared_->waiting = true;
    shared_->answered.wait(lock, [this] { return !shared_->held || shared_->stop; });
    shared_->waiting = false;
    lock.unlock();
    CheckStop();
    return true;
  }

 private:
  void CheckStop() {
    if (shared_->stop) throw RunStopped{};
  }
  void Post(std::function<void()> report) {
    QMetaObject::invokeMethod(task_, std::move(report), Qt::QueuedConnection);
  }
  ToolTask* task_;
  std::shared_ptr<ToolTask::Shared> shared_;
};

}  // namespace

ToolTask::ToolTask(QObject* parent) : QObject(parent) {}

ToolTask::~ToolTask() {
  if (shared_) RequestStop();
  Join();
}

void ToolTask::RequestStop() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->answered.notify_all();
}

bool ToolTask::WaitingToReplace() const {
  return shared_ && shared_->waiting;
}

bool ToolTask::IsRunning() const {
  return thread_ != nullptr;
}

bool ToolTask::StopRequested() const {
  return shared_ && shared_->stop;
}

bool ToolTask::Start(Job job) {
  if (IsRunning()) return false;
  shared_ = std::make_shared<Shared>();
  thread_ = QThread::create([this, shared = shared_, job = std::move(job)] {
    ThreadReporter reporter(this, shared);
    bool ok = false;
    try {
      ok = job(reporter).ok();
    } catch (const RunStopped&) {
      shared->stopped = true;
      return;
    } catch (const std::exception& failure) {
      reporter.ReportFailure(failure.what());
      reporter.SetProgressValue(0);
      reporter.SetProgressRange(0, 100);
    }
    QMetaObject::invokeMethod(
        this,
        [this, ok] {
          Join();
          emit Finished(ok);
        },
        Qt::QueuedConnection);
  });
  thread_->start();
  return true;
}

void ToolTask::Join() {
  if (thread_ == nullptr) return;
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
}

void ToolTask::WaitForEnd() {
  if (thread_ != nullptr) thread_->wait();
  QCoreApplication::sendPostedEvents(this);
}

void ToolTask::Stop() {
  if (!IsRunning()) return;
  RequestStop();
  thread_->wait();
  if (!shared_->stopped) {
    // It ended on its own before it saw the request: its reports stand.
    QCoreApplication::sendPostedEvents(this);
    return;
  }
  QCoreApplication::removePostedEvents(this);
  Join();
  zelvane::SetProgressValue(0);
  zelvane::SetProgressRange(0, 100);
  zelvane::SetStatusText(QString::fromLatin1(kStoppedText));
}

bool ToolTask::AskToStop(const QString& title) {
  if (!IsRunning()) return true;
  shared_->SetHeld(true);
  const MessageAnswer answer = ShowMessageBox(title, QString::fromLatin1(kStopQuestion),
                                              MessageIcon::Question, MessageButtons::YesNo);
  if (answer == MessageAnswer::Yes) return true;
  Release();
  return false;
}

void ToolTask::Release() {
  if (shared_) shared_->SetHeld(false);
}

bool ToolTask::ConfirmStop(const QString& title) {
  if (!AskToStop(title)) return !IsRunning();
  Stop();
  return true;
}

QString TextFromCore(const std::string& text) {
  // Failures name files as the system gave them; the rest is Latin-1.
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString decoded = utf8(QByteArray::fromStdString(text));
  return utf8.hasError() ? QString::fromLatin1(text) : decoded;
}

std::string PathForCore(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace zelvane
