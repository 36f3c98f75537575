#pragma once
// Ends that allow no questions: SIGTERM, SIGHUP and SIGINT, and a logout whose session manager
// lets nobody ask. The main window then closes everything without writing, naming on standard
// error each window whose work was lost.

class QSessionManager;

namespace zelvane {

class frmMain;

/// From now on those signals close `main` without questions, on the user-interface thread.
void CloseOnEndingSignals(frmMain& main);

/// What the program does when the session asks it to save its data before a logout.
void AnswerSessionEnd(frmMain& main, QSessionManager& manager);

}  // namespace zelvane
