#pragma once
// For scripts that check an installed program or refresh the user guide's pictures: with
// ZELVANE_SCREENSHOT naming a PNG file, the program saves a picture of its main window once the
// command line has been handled, then quits.

#include <QString>

namespace zelvane {

class frmMain;

/// Exit status: 0 when the picture was saved and the main toolbar loaded, 1 otherwise.
void ScheduleScreenshot(frmMain& main, const QString& path);

}  // namespace zelvane
