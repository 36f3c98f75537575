#pragma once
// What the user is told when a file does not open in an editor, shared by the main window and
// zelvane-cli so both say the same (Latin-1).

#include <string>
#include <string_view>

namespace zelvane {

/// Whether the table of editor kinds has a row for ROM type `code`.
bool HasRomEditor(std::string_view code);

/// "This ROM is not currently supported.\nYou have selected a(n) <name> ROM."
std::string UnsupportedRomText(std::string_view code);
inline constexpr const char* kUnsupportedRomTitle = "Unsupported ROM";

/// For a code whose editor this build does not have yet.
std::string EditorNotYetText(std::string_view code);

inline constexpr const char* kUnrecognizedSavestateTitle = "Unrecognized Savestate";
inline constexpr const char* kUnrecognizedSavestateText =
    "The savestate file selected is unrecognized.";
inline constexpr const char* kSavestateEditorNotYetText =
    "The editor for this savestate is not available yet.";

}  // namespace zelvane
