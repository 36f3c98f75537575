#pragma once
// Joining a Sonic & Knuckles ROM with a second ROM into one combined image, and telling the user
// beforehand what the combination will be.

#include "common/ByteStreams.h"
#include "utilities/core/Progress.h"

#include <optional>
#include <string>
#include <string_view>

namespace zelvane {

/// The picture and name shown for the result of locking a ROM of `secondCode` on.
struct LockOnPrediction {
  std::string pictureKey;
  std::string name;  // Latin-1
  bool operator==(const LockOnPrediction&) const = default;
};
LockOnPrediction PredictLockOn(std::string_view secondCode);

/// The picture key shown for a selected ROM, or nothing (the picture stays) for a code without one.
std::optional<std::string> RomPictureKey(std::string_view code);

/// Nothing for a usable first ROM ("SK"); otherwise the text of the "Incorrect ROM" message.
std::optional<std::string> CheckFirstLockOnRom(std::string_view code);

struct LockOnJob {
  std::string knucklesRom;
  std::string secondRom;
  std::string secondCode;  // as recognised; decides the SRAM declaration and COMBINE.DAT
  std::string combineDat;  // read only when the second ROM is "S2"
  std::string output;
  /// The header checksum of the whole combined image is made to match it.
  bool fixChecksum = false;
};

/// The combined image: the cleaned Sonic & Knuckles ROM, the second ROM, and for "S2" the whole of
/// COMBINE.DAT. Reports the steps' status texts.
Status CombineLockOn(ByteSource& knuckles, ByteSource& second, ByteSource* combineDat,
                     std::string_view secondCode, ByteSink& output, ProgressReporter& progress);

/// Writes the combined image to `job.output`. An output that is one of the sources is refused,
/// and a failure (a source or COMBINE.DAT that cannot be read) leaves no output behind.
Status CreateLockOnRom(const LockOnJob& job, ProgressReporter& progress);

}  // namespace zelvane
