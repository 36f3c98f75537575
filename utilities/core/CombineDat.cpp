/*
 * Builds the ordered list of places where COMBINE.DAT may sit and returns the first that is a
 * regular file; only the last overload reads the environment, so the other two can be tested with
 * chosen values.
 */
#include "utilities/core/CombineDat.h"

#include <cstdlib>
#include <filesystem>

namespace zelvane {
namespace {

constexpr const char* kFileName = "COMBINE.DAT";

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

std::string InFolder(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + kFileName;
}

}  // namespace

std::vector<std::string> CombineDatCandidates(const char* xdgDataHome, const char* home,
                                              const std::string& programFolder) {
  std::vector<std::string> places;
  // HOME is used only when XDG_DATA_HOME is unset or relative; HOME /h gives
  // /h/.local/share/zelvane/COMBINE.DAT.
  if (IsAbsolute(xdgDataHome)) {
    places.push_back(InFolder(std::string(xdgDataHome) + "/zelvane"));
  } else if (IsAbsolute(home)) {
    places.push_back(InFolder(std::string(home) + "/.local/share/zelvane"));
  }
  if (!programFolder.empty()) places.push_back(InFolder(programFolder));
  return places;
}

std::optional<std::string> FindCombineDat(const std::vector<std::string>& candidates) {
  for (const std::string& place : candidates) {
    // The error_code form makes an unreadable place count as absent instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(place, error)) return place;
  }
  return std::nullopt;
}

std::optional<std::string> FindCombineDat(const std::string& programFolder) {
  return FindCombineDat(
      CombineDatCandidates(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), programFolder));
}

}  // namespace zelvane
