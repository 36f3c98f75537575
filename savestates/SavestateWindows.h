#pragma once
// Hooks the savestate editors into the main window's savestate opening.

#include <QString>

namespace zelvane {

/// Each savestate editor kind of the catalog's table with its window.
void RegisterSavestateWindows();

/// The stored-properties file of `window`'s toolbar `toolbar` ("tlbToolbar", "tlbObject") among
/// the savestate editors' resources.
QString SavestateToolbarFile(const char* window, const char* toolbar = "tlbToolbar");

}  // namespace zelvane
