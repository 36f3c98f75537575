#include "utilities/core/PatchCombine.h"

#include "common/Hex.h"
#include "utilities/core/ByteScan.h"

#include <algorithm>

namespace zelvane {
namespace {

std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

}  // namespace

PatchCombiner::PatchCombiner(std::span<const std::uint8_t> original, bool allowOverlap)
    : original_(original), allowOverlap_(allowOverlap), result_(original.begin(), original.end()) {}

void PatchCombiner::Remember(const Overlap& found) {
  if (!first_ || found.offset < first_->offset) first_ = found;
}

// Where `copy` differs from the original, found many bytes at a time; past the original's end
// every byte is the patch's own.
std::vector<PatchCombiner::Stretch> PatchCombiner::ChangedStretches(
    std::span<const std::uint8_t> copy, std::size_t k) const {
  std::vector<Stretch> changed;
  const std::size_t common = std::min(copy.size(), original_.size());
  for (std::size_t x = 0; x < common;) {
    x += FirstDifference(copy.data() + x, original_.data() + x, common - x);
    if (x == common) break;
    std::size_t end = x + 1;
    while (end < common && copy[end] != original_[end]) ++end;
    changed.push_back({x, end, k});
    x = end;
  }
  if (copy.size() > original_.size()) changed.push_back({original_.size(), copy.size(), k});
  return changed;
}

// The first byte an earlier patch changed that this one sets otherwise.
void PatchCombiner::FindClash(std::span<const std::uint8_t> copy,
                              const std::vector<Stretch>& changed) {
  std::size_t i = 0;
  for (const Stretch& c : changed) {
    while (i < owners_.size() && owners_[i].end <= c.start) ++i;
    for (std::size_t j = i; j < owners_.size() && owners_[j].start < c.end; ++j) {
      const std::uint64_t from = std::max(c.start, owners_[j].start);
      const std::uint64_t to = std::min(c.end, owners_[j].end);
      const std::size_t at = FirstDifference(result_.data() + from, copy.data() + from, to - from);
      if (at < to - from) return Remember({from + at, owners_[j].owner, c.owner});
    }
  }
}

// The changed stretches become this patch's, cutting away what earlier patches held there.
void PatchCombiner::TakeOver(const std::vector<Stretch>& changed) {
  std::vector<Stretch> merged;
  merged.reserve(owners_.size() + 2 * changed.size());
  std::size_t i = 0;
  for (const Stretch& c : changed) {
    while (i < owners_.size() && owners_[i].end <= c.start) merged.push_back(owners_[i++]);
    for (; i < owners_.size() && owners_[i].start < c.end; ++i) {
      const Stretch o = owners_[i];
      if (o.start < c.start) merged.push_back({o.start, c.start, o.owner});
      if (o.end > c.end) {
        owners_[i].start = c.end;  // the rest may meet the next stretch
        break;
      }
    }
    merged.push_back(c);
  }
  merged.insert(merged.end(), owners_.begin() + static_cast<std::ptrdiff_t>(i), owners_.end());
  owners_ = std::move(merged);
}

Status PatchCombiner::Add(const std::string& patchName, std::span<const std::uint8_t> copy) {
  const std::size_t k = names_.size();
  if (copy.size() != original_.size()) {
    if (resizer_ && resizedLength_ != copy.size()) {
      return Status::Fail("the patches " + Quoted(names_[*resizer_]) + " and " + Quoted(patchName) +
                          " leave ROMs of different lengths (" + std::to_string(resizedLength_) +
                          " and " + std::to_string(copy.size()) + " bytes)");
    }
    if (!resizer_) resizer_ = k, resizedLength_ = copy.size();
    if (copy.size() > result_.size()) result_.resize(copy.size(), 0);
  }
  names_.push_back(patchName);
  const std::vector<Stretch> changed = ChangedStretches(copy, k);
  FindClash(copy, changed);
  for (const Stretch& c : changed)
    std::copy(copy.begin() + static_cast<std::ptrdiff_t>(c.start),
              copy.begin() + static_cast<std::ptrdiff_t>(c.end),
              result_.begin() + static_cast<std::ptrdiff_t>(c.start));
  TakeOver(changed);
  return Status::Ok();
}

Status PatchCombiner::Refuse(const Overlap& o) const {
  const std::string at = " at " + Hex(o.offset);
  if (o.earlier == o.later) {
    const auto& [a, b] = std::minmax(o.later, *resizer_);
    return Status::Fail("the patches " + Quoted(names_[a]) + " and " + Quoted(names_[b]) +
                        " overlap" + at + ": " + Quoted(names_[*resizer_]) + " cuts the ROM to " +
                        std::to_string(result_.size()) + " bytes, and the other changes it there");
  }
  return Status::Fail("the patches " + Quoted(names_[o.earlier]) + " and " +
                      Quoted(names_[o.later]) + " overlap" + at +
                      ": they set that byte to different values");
}

Status PatchCombiner::Finish(Bytes& combined) {
  const auto length = static_cast<std::size_t>(resizer_ ? resizedLength_ : original_.size());
  // What another patch changed past a shrunk end would be lost.
  if (resizer_ && length < original_.size()) {
    for (const Stretch& o : owners_) {
      if (o.end <= length || o.start >= original_.size() || o.owner == *resizer_) continue;
      Remember({std::max<std::uint64_t>(o.start, length), o.owner, o.owner});
      break;
    }
  }
  result_.resize(length);
  if (first_ && !allowOverlap_) return Refuse(*first_);
  combined = std::move(result_);
  return Status::Ok();
}

Status CombinePatched(std::span<const std::uint8_t> original, std::span<const PatchedCopy> copies,
                      bool allowOverlap, Bytes& combined) {
  PatchCombiner combiner(original, allowOverlap);
  for (const PatchedCopy& copy : copies) {
    if (Status added = combiner.Add(copy.patchName, copy.bytes); !added.ok()) return added;
  }
  return combiner.Finish(combined);
}

}  // namespace zelvane
