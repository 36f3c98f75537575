#pragma once
// BPS patches written out by hand for the tests, with a CRC32 of their own so that the code under
// test is checked against the standard checksum rather than against itself.

#include "common/Status.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace zelvane::test {

/// The common CRC32, bit by bit.
inline std::uint32_t ReferenceCrc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const std::uint8_t b : bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

/// Eight upper-case hexadecimal digits.
inline std::string HexCrc(std::uint32_t crc) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", crc);
  return text;
}

/// Builds a patch action by action.
class BpsTestPatch {
 public:
  BpsTestPatch(std::uint64_t sourceSize, std::uint64_t targetSize, const Bytes& metadata = {}) {
    bytes_ = {'B', 'P', 'S', '1'};
    Number(sourceSize).Number(targetSize).Number(metadata.size()).Raw(metadata);
  }
  /// A patch that starts with `start` as it is, for headers made by hand.
  explicit BpsTestPatch(const Bytes& start) : bytes_(start) {}
  BpsTestPatch& SourceRead(std::uint64_t length) { return Action(0, length); }
  BpsTestPatch& TargetRead(const Bytes& data) { return Action(1, data.size()).Raw(data); }
  BpsTestPatch& SourceCopy(std::uint64_t length, std::int64_t move) {
    return Action(2, length).Offset(move);
  }
  BpsTestPatch& TargetCopy(std::uint64_t length, std::int64_t move) {
    return Action(3, length).Offset(move);
  }
  BpsTestPatch& Raw(const Bytes& raw) {
    bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    return *this;
  }
  BpsTestPatch& Number(std::uint64_t value) {
    for (;;) {
      const auto low = static_cast<std::uint8_t>(value & 0x7F);
      value >>= 7;
      if (value == 0) {
        bytes_.push_back(low | 0x80);
        return *this;
      }
      bytes_.push_back(low);
      --value;
    }
  }
  /// The footer: the checksums given, then the patch's own.
  Bytes Finish(std::uint32_t sourceCrc, std::uint32_t targetCrc) const {
    Bytes patch = bytes_;
    Little(sourceCrc, patch);
    Little(targetCrc, patch);
    Little(ReferenceCrc32(patch), patch);
    return patch;
  }
  Bytes Finish(const Bytes& source, const Bytes& target) const {
    return Finish(ReferenceCrc32(source), ReferenceCrc32(target));
  }

 private:
  BpsTestPatch& Action(std::uint64_t kind, std::uint64_t length) {
    return Number((length - 1) << 2 | kind);
  }
  BpsTestPatch& Offset(std::int64_t move) {
    const auto distance = static_cast<std::uint64_t>(move < 0 ? -move : move);
    return Number(distance << 1 | (move < 0 ? 1 : 0));
  }
  static void Little(std::uint32_t value, Bytes& out) {
    for (int shift = 0; shift < 32; shift += 8)
      out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  Bytes bytes_;
};

}  // namespace zelvane::test
