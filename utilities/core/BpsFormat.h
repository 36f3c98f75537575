#pragma once
// The pieces of a BPS patch that applying and creating share: its numbers, its action kinds, its
// checksum and the limits of what Zelvane holds in memory.

#include "common/Status.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zelvane {

inline constexpr std::uint8_t kBpsMagic[] = {'B', 'P', 'S', '1'};
/// Source, target and patch CRC32 after the actions.
inline constexpr std::uint64_t kBpsFooterSize = 12;
/// Source and target are held whole while a patch is applied or made; this keeps that bounded.
inline constexpr std::uint64_t kBpsMaxFileSize = 256ull << 20;

enum class BpsAction : std::uint8_t {
  kSourceRead = 0,
  kTargetRead = 1,
  kSourceCopy = 2,
  kTargetCopy = 3
};

/// CRC32 as zlib computes it, continuing from `crc` (0 to start).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

/// "1234ABCD": how checksums are shown to the user.
std::string Crc32Text(std::uint32_t crc);

/// Appends `value` as a patch number: seven bits a byte, the last one marked.
void PutBpsNumber(std::uint64_t value, Bytes& out);

/// How many bytes `value` takes as a patch number.
int BpsNumberSize(std::uint64_t value);

/// Decodes a patch number byte by byte, for readers that take their bytes one at a time.
class BpsNumberDecoder {
 public:
  enum class Step { kMore, kDone, kTooLong };
  Step Add(std::uint8_t b);
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0;
  std::uint64_t shift_ = 1;
  int count_ = 0;
};

/// Reads one patch number from the front of `bytes`; nothing when it is cut off or longer than
/// nine bytes. `used` tells how many bytes it took.
std::optional<std::uint64_t> ReadBpsNumber(std::span<const std::uint8_t> bytes, std::size_t& used);

/// The number that moves a relative offset from `from` to `to`: the distance doubled, plus one
/// when it goes backwards.
std::uint64_t BpsOffsetNumber(std::uint64_t from, std::uint64_t to);

/// A little-endian 32-bit number at the front of `bytes` (at least four).
std::uint32_t ReadLittle32(std::span<const std::uint8_t> bytes);

/// Refuses a size above kBpsMaxFileSize, naming `what`.
Status RefuseOversized(std::uint64_t size, const std::string& what);

}  // namespace zelvane
