/*
 * Guesses a savestate file's layout in three ways: by its first bytes, by an extension such as
 * ".gs0" or ".ks3", and by which of the Genecyst and KGen layouts yields a known savestate kind.
 * When the file cannot be opened or read, each returns nothing rather than an error.
 */
#include "savestates/core/SavestateDetection.h"

#include "common/Files.h"
#include "savestates/core/EmulatorStates.h"

#include <algorithm>
#include <cctype>

namespace zelvane {
namespace {

// Fewer bytes than asked for in a short file; nothing when it cannot be read.
Bytes FirstBytes(const std::string& path, std::size_t count) {
  InputFile file;
  if (!file.Open(path).ok()) return {};
  // The read is clamped to the file's size, so a file shorter than 16 bytes is read whole.
  Bytes bytes(static_cast<std::size_t>(std::min<std::uint64_t>(count, file.Size())));
  if (!file.ReadAt(0, bytes).ok()) return {};
  return bytes;
}

}  // namespace

std::optional<SavestateLayout> LayoutFromSignature(const std::string& path) {
  const Bytes first = FirstBytes(path, 16);
  // "GST" at the start is checked before the emulator signatures and marks Genecyst.
  if (first.size() >= 3 && first[0] == 'G' && first[1] == 'S' && first[2] == 'T')
    return SavestateLayout::Genecyst;
  if (HasEmulatorStateSignature(first)) return SavestateLayout::OtherEmulator;
  return std::nullopt;
}

std::optional<SavestateLayout> LayoutFromExtension(const std::string& path) {
  if (path.size() < 4) return std::nullopt;
  const std::string tail = path.substr(path.size() - 4);
  // The last four characters must be a dot, two letters and a digit, in either case: "a.GS0" gives
  // Genecyst, "a.ks3" KGen, and "a.gsa" or "a.gx0" nothing.
  if (tail[0] != '.' || !std::isdigit(static_cast<unsigned char>(tail[3]))) return std::nullopt;
  const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(tail[1])));
  const char second = static_cast<char>(std::tolower(static_cast<unsigned char>(tail[2])));
  if (second != 's') return std::nullopt;
  if (first == 'g') return SavestateLayout::Genecyst;
  if (first == 'k') return SavestateLayout::KGen;
  return std::nullopt;
}

std::vector<SavestateLayout> LayoutsWithMarker(const std::string& path) {
  std::vector<SavestateLayout> marked;
  FieldFile file;
  if (!file.Open(path, FieldFile::Access::ReadOnly).ok()) return marked;
  for (const SavestateLayout layout : {SavestateLayout::Genecyst, SavestateLayout::KGen}) {
    // Both layouts are tried, so a file can match both and the caller receives both.
    if (ReadSavestateKind(file, layout) != nullptr) marked.push_back(layout);
  }
  return marked;
}

}  // namespace zelvane
