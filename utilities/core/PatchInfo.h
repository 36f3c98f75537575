#pragma once
// What a patch file says about itself, and whether a ROM is the one it was made for: the facts
// zelvane-cli patch-info prints and the patcher window shows under its patch list.

#include "common/Status.h"
#include "utilities/core/PatchApply.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zelvane {

struct PatchFacts {
  PatchKind kind = PatchKind::kUnknown;
  // IPS
  std::uint64_t records = 0;
  std::uint64_t runRecords = 0;
  std::optional<std::uint64_t> highestOffset;  // the last byte any record writes
  std::optional<std::uint64_t> truncation;
  // BPS and UPS
  std::uint64_t sourceSize = 0;
  std::uint64_t targetSize = 0;
  std::uint32_t sourceCrc = 0;
  std::uint32_t targetCrc = 0;
  std::uint32_t patchCrc = 0;
  std::uint64_t metadataSize = 0;  // BPS only
  std::string metadata;            // its first bytes, as stored
};

/// Reads the patch at `path` through, checking it as applying would; a damaged patch fails.
Status ReadPatchFacts(const std::string& path, PatchFacts& facts);

/// The facts as label and value pairs, in the order they are shown.
std::vector<std::pair<std::string, std::string>> DescribePatch(const PatchFacts& facts);

struct PatchFit {
  bool matches = false;
  /// "made for a ROM of 2,097,152 bytes, CRC32 9BC192CE; yours matches"
  std::string text;
};

/// Whether the ROM at `romPath` is the one the patch was made for: its size and CRC32, or for IPS
/// whether every record lies inside it.
Status CheckPatchFits(const PatchFacts& facts, const std::string& romPath, PatchFit& fit);

/// 2097152 as "2,097,152".
std::string GroupedNumber(std::uint64_t value);

/// Text with control characters shown as \n, \t, \r or \xNN, and backslashes doubled.
std::string EscapedText(std::string_view text);

}  // namespace zelvane
