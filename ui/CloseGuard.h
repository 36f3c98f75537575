#pragma once
// A window that may hold work a close would lose. The main window asks every guard before it
// closes any window, so a Cancel anywhere leaves every window as it was.

#include <QString>

namespace zelvane {

class CloseGuard {
 public:
  virtual ~CloseGuard() = default;
  /// Asks the user what the window's close needs, without closing; false keeps it open. After
  /// true, the window's next close asks nothing.
  virtual bool AgreeToClose() = 0;
  /// The close agreed to did not happen: the next close asks again.
  virtual void CloseCancelled() = 0;
  /// Closes at the next close without a question, losing whatever is unsaved; what is lost, for
  /// the user's record, or empty when nothing is.
  virtual QString DiscardOnClose() = 0;
};

}  // namespace zelvane
