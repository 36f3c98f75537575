#include "utilities/core/PatchCombine.h"

#include "common/Hex.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zelvane {
namespace {

constexpr std::uint32_t kNobody = 0xFFFFFFFF;

struct Overlap {
  std::uint64_t offset = 0;
  std::size_t earlier = 0;
  std::size_t later = 0;
};

std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// The length of the combined ROM: the original's, or the one length every resizing patch agrees on.
Status CombinedLength(std::uint64_t original, std::span<const PatchedCopy> copies,
                      std::uint64_t& length) {
  std::optional<std::size_t> resizer;
  for (std::size_t k = 0; k < copies.size(); ++k) {
    const std::uint64_t size = copies[k].bytes.size();
    if (size == original) continue;
    if (!resizer) {
      resizer = k;
      continue;
    }
    const PatchedCopy& first = copies[*resizer];
    if (first.bytes.size() != size) {
      return Status::Fail("the patches " + Quoted(first.patchName) + " and " +
                          Quoted(copies[k].patchName) + " leave ROMs of different lengths (" +
                          std::to_string(first.bytes.size()) + " and " + std::to_string(size) +
                          " bytes)");
    }
  }
  length = resizer ? copies[*resizer].bytes.size() : original;
  return Status::Ok();
}

void Remember(std::optional<Overlap>& first, const Overlap& found) {
  if (!first || found.offset < first->offset) first = found;
}

// Lays one patch's changed bytes over `combined`, noting where it meets another patch's change.
void Lay(std::span<const std::uint8_t> original, const Bytes& copy, std::size_t k, Bytes& combined,
         std::vector<std::uint32_t>& owner, std::optional<Overlap>& first) {
  const std::size_t reach = std::min(copy.size(), combined.size());
  for (std::size_t x = 0; x < reach; ++x) {
    if (x < original.size() && copy[x] == original[x]) continue;
    if (owner[x] != kNobody && combined[x] != copy[x]) Remember(first, {x, owner[x], k});
    combined[x] = copy[x];
    owner[x] = static_cast<std::uint32_t>(k);
  }
  // What the copy changed past a shrunk end is lost: an overlap with the patch that shrank it.
  for (std::size_t x = reach; x < copy.size() && x < original.size(); ++x) {
    if (copy[x] != original[x]) {
      Remember(first, {x, k, k});
      break;
    }
  }
}

Status Refuse(const Overlap& o, std::span<const PatchedCopy> copies, std::uint64_t length,
              std::size_t shrinker) {
  const std::string at = " at " + Hex(o.offset);
  if (o.earlier == o.later) {
    const auto& [a, b] = std::minmax(o.later, shrinker);
    return Status::Fail("the patches " + Quoted(copies[a].patchName) + " and " +
                        Quoted(copies[b].patchName) + " overlap" + at + ": " +
                        Quoted(copies[shrinker].patchName) + " cuts the ROM to " +
                        std::to_string(length) + " bytes, and the other changes it there");
  }
  return Status::Fail("the patches " + Quoted(copies[o.earlier].patchName) + " and " +
                      Quoted(copies[o.later].patchName) + " overlap" + at +
                      ": they set that byte to different values");
}

}  // namespace

Status CombinePatched(std::span<const std::uint8_t> original, std::span<const PatchedCopy> copies,
                      bool allowOverlap, Bytes& combined) {
  std::uint64_t length = 0;
  if (Status agreed = CombinedLength(original.size(), copies, length); !agreed.ok()) return agreed;
  Bytes result(original.begin(),
               original.begin() +
                   static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(length, original.size())));
  result.resize(static_cast<std::size_t>(length), 0);
  std::vector<std::uint32_t> owner(result.size(), kNobody);
  std::optional<Overlap> first;
  std::size_t shrinker = 0;
  for (std::size_t k = 0; k < copies.size(); ++k) {
    if (copies[k].bytes.size() < original.size()) shrinker = k;
    Lay(original, copies[k].bytes, k, result, owner, first);
  }
  if (first && !allowOverlap) return Refuse(*first, copies, length, shrinker);
  combined = std::move(result);
  return Status::Ok();
}

}  // namespace zelvane
