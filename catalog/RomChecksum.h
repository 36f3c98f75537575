#pragma once
// The Genesis header checksum: the word at 0x18E, which some games compare at start-up with the
// 16-bit sum of the big-endian words from 0x200 to the end of the ROM.

#include "common/Status.h"

#include <cstdint>
#include <span>
#include <string>

namespace zelvane {

inline constexpr std::uint64_t kChecksumOffset = 0x18E;
inline constexpr std::uint64_t kChecksumStart = 0x200;

/// The running sum over consecutive pieces of a ROM, from 0x200 on; pieces may have any length.
class ChecksumSum {
 public:
  void Add(std::span<const std::uint8_t> bytes);
  [[nodiscard]] std::uint16_t Value() const { return sum_; }

 private:
  std::uint16_t sum_ = 0;
  bool high_ = true;  // the next byte is the high byte of a word
};

struct RomChecksum {
  std::uint16_t stored = 0;
  std::uint16_t computed = 0;
  [[nodiscard]] bool ok() const { return stored == computed; }
};

/// The checksum of a whole image in memory; an image shorter than 0x200 bytes is refused.
Status ChecksumOfImage(std::span<const std::uint8_t> image, RomChecksum& out);

/// Reads the stored and the computed checksum of the ROM file at `path`.
Status ReadRomChecksum(const std::string& path, RomChecksum& out);

/// Writes the computed checksum over the stored one, in place: two bytes, the length unchanged.
/// `out` tells what was there before; a ROM whose checksum is right is not written at all.
Status FixRomChecksum(const std::string& path, RomChecksum& out);

}  // namespace zelvane
