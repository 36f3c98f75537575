/*
 * Reads and applies UPS patches to a source held in memory. ReadUpsHeader takes the two sizes
 * after "UPS1" and the three CRC32s from the 12-byte footer. Apply then checks the patch's CRC,
 * the size limit and the source, fills the target from the source, XORs the hunks in and checks
 * the target's CRC. ApplyUpsImage empties the target on any failure. With ignoreChecksums, source
 * and target mismatches become status texts instead of failures.
 */
#include "utilities/core/UpsPatch.h"

#include "common/Hex.h"
#include "utilities/core/BpsFormat.h"

#include <algorithm>

namespace zelvane {
namespace {

constexpr std::size_t kFooterSize = 12;
// "UPS1", two one-byte sizes and the footer.
constexpr std::size_t kSmallestPatch = sizeof kUpsMagic + 2 + kFooterSize;

std::string SizeAndCrc(std::uint64_t size, std::uint32_t crc) {
  return std::to_string(size) + " bytes with CRC32 " + Crc32Text(crc);
}

// A wrong source is the commonest mistake: both checksums are named, in the words BPS uses.
Status CheckSource(const UpsHeader& header, std::span<const std::uint8_t> source,
                   bool ignoreChecksums, ProgressReporter& progress) {
  const std::uint32_t crc = Crc32(source);
  if (source.size() == header.sourceSize && crc == header.sourceCrc) return Status::Ok();
  const std::string why = "the patch is for another ROM: it expects " +
                          SizeAndCrc(header.sourceSize, header.sourceCrc) + ", this ROM has " +
                          SizeAndCrc(source.size(), crc);
  if (!ignoreChecksums) return Status::Fail(why);
  progress.SetStatusText("Applying anyway: " + why);
  return Status::Ok();
}

// XORs every hunk into `target`; positions past its end read as zero and are dropped.
Status ApplyHunks(std::span<const std::uint8_t> patch, const UpsHeader& header, Bytes& target) {
  // The first footer byte; every hunk must end before it.
  const std::size_t end = patch.size() - kFooterSize;
  // Positions up to the larger of the two sizes are allowed; a hunk that reaches past both fails.
  const std::uint64_t reach = std::max(header.sourceSize, header.targetSize);
  std::uint64_t out = 0;
  for (std::size_t at = header.hunks; at < end;) {
    std::size_t used = 0;
    const auto skip = ReadBpsNumber(patch.subspan(at, end - at), used);
    if (!skip) return UpsInvalid("the hunk at " + Hex(at) + " runs into the checksums");
    at += used;
    // Comparing the skip with the room left, instead of adding it to `out`, keeps a huge skip from
    // overflowing; the min stops the subtraction from wrapping once `out` has passed `reach`. With
    // reach 100 and out 90, a skip of 10 passes and 11 fails.
    if (*skip > reach - std::min(out, reach))
      return UpsInvalid("the hunk at " + Hex(at - used) + " starts past the end of both files");
    out += *skip;
    // Each non-zero byte is XORed in at `out`; the zero ends the hunk.
    for (;; ++at, ++out) {
      if (at >= end) return UpsInvalid("the last hunk runs into the checksums without its end");
      const std::uint8_t x = patch[at];
      if (x == 0) break;
      if (out >= reach) return UpsInvalid("a hunk writes past the end of both files");
      // Positions between the target's size and `reach` (a source longer than the target) are
      // checked but dropped.
      if (out < target.size()) target[static_cast<std::size_t>(out)] ^= x;
    }
    // The terminating zero also uses up one position, which stays unchanged.
    ++at;
    ++out;
  }
  return Status::Ok();
}

Status Apply(std::span<const std::uint8_t> patch, std::span<const std::uint8_t> source,
             Bytes& target, bool ignoreChecksums, ProgressReporter& progress) {
  UpsHeader header;
  if (Status read = ReadUpsHeader(patch, header); !read.ok()) return read;
  // The CRC covers everything except its own last four bytes.
  const std::uint32_t patchCrc = Crc32(patch.first(patch.size() - 4));
  if (patchCrc != header.patchCrc) {
    return UpsInvalid("its CRC32 is " + Crc32Text(patchCrc) + " where it should be " +
                      Crc32Text(header.patchCrc) + "; it is damaged or was cut short");
  }
  // Checked before the target is sized, so a large stored size fails here instead of being
  // allocated.
  if (header.targetSize > kBpsMaxFileSize) {
    return Status::Fail("the patched ROM would be " + std::to_string(header.targetSize) +
                        " bytes, more than the 256 MiB Zelvane holds");
  }
  if (Status right = CheckSource(header, source, ignoreChecksums, progress); !right.ok())
    return right;
  const auto size = static_cast<std::size_t>(header.targetSize);
  // The target takes source bytes up to its own size and is zero-filled beyond: a 10-byte source
  // and a 12-byte target give 10 copied bytes and 2 zeros.
  target.assign(source.begin(),
                source.begin() + static_cast<std::ptrdiff_t>(std::min(source.size(), size)));
  target.resize(size, 0);
  if (Status applied = ApplyHunks(patch, header, target); !applied.ok()) return applied;
  const std::uint32_t crc = Crc32(target);
  if (crc == header.targetCrc) return Status::Ok();
  const std::string why = "the patched ROM has CRC32 " + Crc32Text(crc) +
                          " where the patch expects " + Crc32Text(header.targetCrc);
  if (!ignoreChecksums) return UpsInvalid(why);
  progress.SetStatusText("Applying anyway: " + why);
  return Status::Ok();
}

}  // namespace

Status UpsInvalid(const std::string& why) {
  return Status::Fail("Invalid UPS patch: " + why);
}

bool LooksLikeUps(std::span<const std::uint8_t> start) {
  // Only the first four bytes are compared; a shorter span gives false.
  return start.size() >= sizeof kUpsMagic &&
         std::equal(kUpsMagic, std::end(kUpsMagic), start.begin());
}

Status ReadUpsHeader(std::span<const std::uint8_t> patch, UpsHeader& header) {
  if (!LooksLikeUps(patch)) return UpsInvalid("it does not begin with \"UPS1\"");
  if (patch.size() < kSmallestPatch)
    return UpsInvalid("it is too short to hold its header and checksums");
  const std::span<const std::uint8_t> footer = patch.last(kFooterSize);
  header.sourceCrc = ReadLittle32(footer);
  header.targetCrc = ReadLittle32(footer.subspan(4));
  header.patchCrc = ReadLittle32(footer.subspan(8));
  const std::span<const std::uint8_t> body =
      patch.first(patch.size() - kFooterSize).subspan(sizeof kUpsMagic);
  std::size_t used = 0;
  std::size_t second = 0;
  const auto source = ReadBpsNumber(body, used);
  // The second size is read only when the first succeeded. Both are read from the body before the
  // footer, so they cannot run into the checksums.
  const auto target = source ? ReadBpsNumber(body.subspan(used), second) : std::nullopt;
  if (!source || !target) return UpsInvalid("its sizes run into the checksums or are too long");
  header.sourceSize = *source;
  header.targetSize = *target;
  // An offset from the patch's start: magic plus the lengths of both numbers, e.g. 4 + 1 + 1 = 6.
  header.hunks = sizeof kUpsMagic + used + second;
  return Status::Ok();
}

Status ApplyUpsImage(std::span<const std::uint8_t> patch, std::span<const std::uint8_t> source,
                     Bytes& target, bool ignoreChecksums, ProgressReporter& progress) {
  Status result = Apply(patch, source, target, ignoreChecksums, progress);
  // Swapping with an empty vector releases the memory as well as clearing it.
  if (!result.ok()) Bytes().swap(target);
  return result;
}

}  // namespace zelvane
