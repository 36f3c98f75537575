#pragma once
// The actions of a BPS patch, carried out over a copy of the source: the target is written from
// the front over it, so a SourceRead finds its bytes already in place and only a copy from the
// source behind the writing position reads the source again.

#include "common/ByteStreams.h"
#include "utilities/core/BehindWriter.h"
#include "utilities/core/BpsReader.h"
#include "utilities/core/PatchCombine.h"

#include <vector>

namespace zelvane {

struct BpsWorkspace {
  ByteSource& source;  // the original, for copies from behind the writing position
  std::uint64_t sourceSize = 0;
  std::uint64_t targetSize = 0;
  /// At least as long as the source and the target: the source's bytes at first, the target's as
  /// far as `written`; past the source's end, nothing is read before it is written.
  std::span<std::uint8_t> bytes;
  std::uint64_t written = 0;
  /// The source is read into `bytes` a piece at a time, just before an action needs its bytes or
  /// writes over them, so that reading it overlaps with writing the target out: `loaded` says how
  /// far. Its CRC32 is taken on the way when `takeSourceCrc`.
  std::uint64_t loaded = 0;
  bool takeSourceCrc = true;
  std::uint32_t sourceCrc = 0;
  std::uint64_t sourceRelative = 0;
  std::uint64_t targetRelative = 0;
  /// When given: the stretches written by any action but a SourceRead, in order and apart.
  std::vector<ByteRange>* mayDiffer = nullptr;
  /// When given: told every few hundred KiB how far the target is final.
  BehindWriter* sink = nullptr;
};

/// Reads the source into place up to `end` or further, at most to its own end.
Status LoadSource(BpsWorkspace& work, std::uint64_t end);

/// Reads and carries out every action up to the footer; fails on any action that reaches outside
/// the source, the patch or the target, and when the target is not exactly complete. The target
/// is then the first `targetSize` bytes.
Status ApplyBpsActions(BpsReader& reader, BpsWorkspace& work);

}  // namespace zelvane
