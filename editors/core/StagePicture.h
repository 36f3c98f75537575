#pragma once
// A special stage layout as a picture: 32 x 32 cells of 12 pixels times the scale, each thing
// drawn in colours of its own, so that a cell's centre pixel tells its code. The editor windows
// and zelvane-cli draw through here, so both give the same picture.

#include "common/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zelvane {

inline constexpr int kStageCellPixels = 12;

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

/// The start arrow: its cell and facing ('U', 'D', 'L' or 'R').
struct StageArrow {
  int cell = 0;
  char facing = 'D';
};

struct StagePicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row by row, three bytes a pixel
  [[nodiscard]] Rgb At(int x, int y) const;
};

/// Whether pictures are drawn at `scale` (1, 2 or 4).
[[nodiscard]] bool IsStageScale(int scale);
/// The colour at the centre of a cell holding `code`; codes above 5 show as an empty cell.
[[nodiscard]] Rgb StageCodeColour(std::uint8_t code);
/// The colour at the centre of the arrow's cell.
[[nodiscard]] Rgb StageArrowColour();
/// The centre pixel of cell `cell` at `scale`.
[[nodiscard]] std::pair<int, int> StageCellCentre(int cell, int scale);

/// The 1024 `cells` drawn at `scale` (1, 2 or 4), with `arrow` above its cell when given.
[[nodiscard]] StagePicture DrawStage(const Bytes& cells, int scale,
                                     const std::optional<StageArrow>& arrow);
/// `picture` as a PNG file put into place whole; a folder that cannot be written is refused.
Status WriteStagePng(const std::string& path, const StagePicture& picture);

}  // namespace zelvane
