#pragma once
// Special stage layouts outside the grid: what a layout holds, the layout files that disassemblies
// keep (the 1024 cells, then the eight bytes that follow the layout in the ROM), and a layout read
// from or written into a ROM or savestate in place.

#include "common/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvane {

inline constexpr std::size_t kStageTrailerSize = 8;
inline constexpr std::size_t kStageFileSize = 0x408;

/// How many cells hold each thing; `undrawn` counts codes above 5.
struct SphereCounts {
  int blue = 0;
  int red = 0;
  int bumpers = 0;
  int rings = 0;
  int yellow = 0;
  int undrawn = 0;
  bool operator==(const SphereCounts&) const = default;
};
[[nodiscard]] SphereCounts CountSpheres(const Bytes& cells);

/// A layout file: its 1024 cells, and its eight trailing bytes when it has them.
struct StageFile {
  Bytes cells;
  std::optional<Bytes> trailer;
};

/// Reads a layout file of 0x400 or 0x408 bytes; anything else, or what is not a regular file, is
/// refused with the reason. Codes above 5 are taken as they are.
Status ReadStageFile(const std::string& path, StageFile& out);
/// Writes `cells`, then `trailer` when given, as a new file put into place whole.
Status WriteStageFile(const std::string& path, const Bytes& cells,
                      const std::optional<Bytes>& trailer);

/// Where stage `stage` (1-8) of a ROM of type `code` lies: the third game's layouts, in a combined
/// image its third-game half. Nothing, with the reason, for another ROM or stage number.
std::optional<std::uint64_t> RomStageOffset(std::string_view code, int stage, std::string& why);

/// `count` bytes at `offset` of `path`, which is only read.
Status ReadStageBytes(const std::string& path, std::uint64_t offset, std::size_t count, Bytes& out);
/// The 1024 `cells` written in place at `offset`; a read-only file is refused untouched.
Status WriteStageCells(const std::string& path, std::uint64_t offset, const Bytes& cells);

/// "0A 0B ..." for showing a few bytes.
[[nodiscard]] std::string SpacedHex(const Bytes& bytes);

}  // namespace zelvane
