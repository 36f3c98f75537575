#pragma once

#include <QDBusConnection>

#include <atomic>
#include <functional>
#include <thread>

namespace zelvane {

// Has the accessibility bus start its registry while the main window is being built, on a
// thread of its own. The registry is started when the first program on the bus needs it; the
// toolkit asks for it only once the event loop runs, and waits there until it is up, so a
// program started first on a fresh session would show its window to screen readers that much
// later. Nothing is done when accessibility is off or its bus is not running: the bus is never
// started from here.
class AccessibilityRegistryStarter {
 public:
  // Asks on the session bus, connected to from the thread: connecting takes a few
  // milliseconds the window's building need not wait for.
  AccessibilityRegistryStarter();
  // Asks on `session`, the bus on which the accessibility bus is announced.
  explicit AccessibilityRegistryStarter(QDBusConnection session);
  // Waits for the thread, which gives up on a silent bus within a second or two.
  ~AccessibilityRegistryStarter() = default;
  AccessibilityRegistryStarter(const AccessibilityRegistryStarter&) = delete;
  AccessibilityRegistryStarter& operator=(const AccessibilityRegistryStarter&) = delete;

  [[nodiscard]] bool Finished() const { return finished_; }

 private:
  explicit AccessibilityRegistryStarter(std::function<QDBusConnection()> session);

  std::atomic<bool> finished_{false};
  std::jthread thread_;
};

}  // namespace zelvane
