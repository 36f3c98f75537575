#pragma once
// Several patches onto one ROM. Each patch is applied to the original on its own and their changes
// are then laid together; applying them one after the other would let a patch that moves data
// carry another's changes along, or break them.

#include "common/Status.h"

#include <span>
#include <string>

namespace zelvane {

/// The original ROM after one patch, and the name the user knows the patch by.
struct PatchedCopy {
  std::string patchName;
  Bytes bytes;
};

/// Lays the changes of `copies` over `original`. Two patches that set one byte to different
/// values are refused with both names and the first such offset, unless `allowOverlap`, when the
/// later patch wins. Copies keeping the original's length combine with ones that grow or shrink it,
/// but those must all agree on one length; a change past a shrunk end counts as an overlap.
Status CombinePatched(std::span<const std::uint8_t> original, std::span<const PatchedCopy> copies,
                      bool allowOverlap, Bytes& combined);

}  // namespace zelvane
