#pragma once
// Hooks every editor window into the main window's editor table.

namespace zelvane {

/// Each ROM editor kind of the catalog's table with its window.
void RegisterEditorWindows();

}  // namespace zelvane
