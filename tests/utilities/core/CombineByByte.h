/*
 * Lays each patched copy over the original one byte at a time and keeps, for every byte, the index
 * of the copy that last changed it, so the combiner can be checked for the same ROM and the same
 * reported clash. A copy's bytes that equal the original are skipped. Any other byte that another
 * copy already set to a different value is a clash, and only the clash at the lowest offset is
 * kept. Copies of another length must all agree on it; the first such copy does the resizing and
 * clashes with any other copy that changed a byte it cuts away.
 */
#pragma once
// Patched copies laid together byte by byte, with a table naming the patch that last changed each
// byte, as the combiner did before it learnt to pass over unchanged stretches: the combiner must
// give the same ROM and name the same clash.
#include "common/Hex.h"
#include "utilities/core/PatchCombine.h"

#include <algorithm>

namespace zelvane::test {

inline Status CombineByteByByte(std::span<const std::uint8_t> original,
                                std::span<const PatchedCopy> copies, bool allowOverlap,
                                Bytes& combined) {
  // Marks a byte no copy has changed; the owner table stores copy indices as 32-bit values.
  constexpr std::uint32_t kNobody = 0xFFFFFFFF;
  const auto quoted = [](const std::string& name) { return "\"" + name + "\""; };
  Bytes result(original.begin(), original.end());
  std::vector<std::uint32_t> owner(original.size(), kNobody);
  std::optional<std::size_t> resizer;
  std::uint64_t resized = 0;
  struct Overlap {
    std::uint64_t offset;
    std::size_t earlier, later;
  };
  std::optional<Overlap> first;
  const auto remember = [&first](Overlap o) {
    if (!first || o.offset < first->offset) first = o;
  };
  for (std::size_t k = 0; k < copies.size(); ++k) {
    const Bytes& copy = copies[k].bytes;
    if (copy.size() != original.size()) {
      if (resizer && resized != copy.size()) {
        return Status::Fail("the patches " + quoted(copies[*resizer].patchName) + " and " +
                            quoted(copies[k].patchName) + " leave ROMs of different lengths (" +
                            std::to_string(resized) + " and " + std::to_string(copy.size()) +
                            " bytes)");
      }
      if (!resizer) resizer = k, resized = copy.size();
      if (copy.size() > result.size())
        result.resize(copy.size(), 0), owner.resize(copy.size(), kNobody);
    }
    for (std::size_t x = 0; x < copy.size(); ++x) {
      if (x < original.size() && copy[x] == original[x]) continue;
      // Equal values from two copies are no clash: if copies 0 and 1 both set byte 1 to 5, nothing
      // is kept, but 5 and then 6 keeps {1, 0, 1}.
      if (owner[x] != kNobody && result[x] != copy[x]) remember({x, owner[x], k});
      result[x] = copy[x];
      owner[x] = static_cast<std::uint32_t>(k);
    }
  }
  const auto length = static_cast<std::size_t>(resizer ? resized : original.size());
  if (resizer && length < original.size()) {
    for (std::size_t x = length; x < original.size(); ++x) {
      if (owner[x] == kNobody || owner[x] == *resizer) continue;
      // An earlier equal to later marks a clash with the cut, since an ordinary clash always has
      // an owner below k.
      remember({x, owner[x], owner[x]});
      break;
    }
  }
  result.resize(length);
  if (first && !allowOverlap) {
    const Overlap& o = *first;
    const std::string at = " at " + Hex(o.offset);
    if (o.earlier == o.later) {
      const auto& [a, b] = std::minmax(o.later, *resizer);
      return Status::Fail("the patches " + quoted(copies[a].patchName) + " and " +
                          quoted(copies[b].patchName) + " overlap" + at + ": " +
                          quoted(copies[*resizer].patchName) + " cuts the ROM to " +
                          std::to_string(result.size()) + " bytes, and the other changes it there");
    }
    return Status::Fail("the patches " + quoted(copies[o.earlier].patchName) + " and " +
                        quoted(copies[o.later].patchName) + " overlap" + at +
                        ": they set that byte to different values");
  }
  combined = std::move(result);
  return Status::Ok();
}

}  // namespace zelvane::test
