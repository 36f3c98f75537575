#pragma once
// Hooks every editor window into the main window's editor table.

namespace zelvane {

/// Registers each ROM and savestate editor with its type codes and caption prefixes.
void RegisterEditorWindows();

}  // namespace zelvane
