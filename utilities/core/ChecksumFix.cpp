/*
 * Writes a freshly computed header checksum into an image and phrases the outcome for the status
 * line.
 */
#include "utilities/core/ChecksumFix.h"

#include "common/Hex.h"

namespace zelvane {

Status FixImageChecksum(Bytes& image, RomChecksum& was) {
  if (Status summed = ChecksumOfImage(image, was); !summed.ok()) return summed;
  // Stored big-endian: 0x1234 is written as 0x12 then 0x34.
  image[kChecksumOffset] = static_cast<std::uint8_t>(was.computed >> 8);
  image[kChecksumOffset + 1] = static_cast<std::uint8_t>(was.computed & 0xFF);
  return Status::Ok();
}

std::string ChecksumFixText(const RomChecksum& was) {
  if (was.ok()) return "header checksum " + HexDigits(was.computed, 4) + " was already right";
  return "header checksum set to " + HexDigits(was.computed, 4) + " (was " +
         HexDigits(was.stored, 4) + ")";
}

}  // namespace zelvane
