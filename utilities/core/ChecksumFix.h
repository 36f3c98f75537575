#pragma once
// The header checksum written into a ROM that a tool has just made, before it is written out, so
// that emulators and flash carts that compare it at start-up accept the result.

#include "catalog/RomChecksum.h"
#include "common/Status.h"

#include <string>

namespace zelvane {

/// Writes the computed checksum over the stored word at 0x18E; `was` tells both words. An image
/// shorter than 0x200 bytes has no checksum and is refused.
Status FixImageChecksum(Bytes& image, RomChecksum& was);

/// The status text after a fix: "header checksum set to 1234 (was ABCD)", or that it was right.
std::string ChecksumFixText(const RomChecksum& was);

}  // namespace zelvane
