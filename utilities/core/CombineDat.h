#pragma once
// Where the Lock-On creator finds COMBINE.DAT, the secondary ROM it appends for Sonic 2: the
// user's data folder first, then beside the program.

#include <optional>
#include <string>
#include <vector>

namespace zelvane {

/// The places looked at, in order: $XDG_DATA_HOME/zelvane/ (by default ~/.local/share/zelvane/),
/// then `programFolder`. Empty or relative environment values are passed over.
std::vector<std::string> CombineDatCandidates(const char* xdgDataHome, const char* home,
                                              const std::string& programFolder);

/// The first candidate that is a regular file, or nothing.
std::optional<std::string> FindCombineDat(const std::vector<std::string>& candidates);

/// Both of the above, with the process's environment.
std::optional<std::string> FindCombineDat(const std::string& programFolder);

}  // namespace zelvane
