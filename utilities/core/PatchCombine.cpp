#include "utilities/core/PatchCombine.h"

#include "common/Hex.h"

#include <algorithm>

namespace zelvane {
namespace {

constexpr std::uint32_t kNobody = 0xFFFFFFFF;

std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

}  // namespace

PatchCombiner::PatchCombiner(std::span<const std::uint8_t> original, bool allowOverlap)
    : original_(original),
      allowOverlap_(allowOverlap),
      result_(original.begin(), original.end()),
      owner_(original.size(), kNobody) {}

void PatchCombiner::Remember(const Overlap& found) {
  if (!first_ || found.offset < first_->offset) first_ = found;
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
    if (copy.size() > result_.size()) {
      result_.resize(copy.size(), 0);
      owner_.resize(copy.size(), kNobody);
    }
  }
  names_.push_back(patchName);
  for (std::size_t x = 0; x < copy.size(); ++x) {
    if (x < original_.size() && copy[x] == original_[x]) continue;
    if (owner_[x] != kNobody && result_[x] != copy[x]) Remember({x, owner_[x], k});
    result_[x] = copy[x];
    owner_[x] = static_cast<std::uint32_t>(k);
  }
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

std::optional<PatchClash> PatchCombiner::Clash() const {
  if (!first_) return std::nullopt;
  if (first_->earlier != first_->later)
    return PatchClash{names_[first_->earlier], names_[first_->later], first_->offset};
  const auto& [a, b] = std::minmax(first_->later, *resizer_);
  return PatchClash{names_[a], names_[b], first_->offset};
}

Status PatchCombiner::Finish(Bytes& combined) {
  const auto length = static_cast<std::size_t>(resizer_ ? resizedLength_ : original_.size());
  // What another patch changed past a shrunk end would be lost.
  if (resizer_ && length < original_.size()) {
    for (std::size_t x = length; x < original_.size(); ++x) {
      if (owner_[x] == kNobody || owner_[x] == *resizer_) continue;
      Remember({x, owner_[x], owner_[x]});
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
