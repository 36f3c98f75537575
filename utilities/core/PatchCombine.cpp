/*
 * Combines several patched copies of one original ROM into one result while holding only the bytes
 * each copy changed. Each Add compares a copy with the original (ChangedStretches) and looks for a
 * byte an earlier patch set otherwise (FindClash). It then appends the changed bytes to store_ and
 * makes them that copy's own in owners_ (TakeOver). owners_ stays sorted and non-overlapping, so
 * Fill can build any window of the result from the original plus the stretches that meet it. Check
 * must run after the last Add and before WriteTo; Finish runs it itself, and Clash reports what
 * Check and the Adds remembered.
 */
#include "utilities/core/PatchCombine.h"

#include "common/Hex.h"
#include "utilities/core/ByteScan.h"
#include "utilities/core/ImageBytes.h"

#include <algorithm>

namespace zelvane {
namespace {

std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

}  // namespace

PatchCombiner::PatchCombiner(std::span<const std::uint8_t> original, bool allowOverlap)
    : original_(original), allowOverlap_(allowOverlap) {}

// Keeps only the lowest-offset overlap across all patches, so the one reported is the first in the
// ROM whatever order the patches were added in.
void PatchCombiner::Remember(const Overlap& found) {
  if (!first_ || found.offset < first_->offset) first_ = found;
}

// Where `copy` differs from the original, found many bytes at a time, within `onlyIn` when it is
// given; past the original's end every byte is the patch's own.
std::vector<PatchCombiner::Stretch> PatchCombiner::ChangedStretches(
    std::span<const std::uint8_t> copy, std::size_t k, const std::vector<ByteRange>* onlyIn) const {
  std::vector<Stretch> changed;
  const std::size_t common = std::min(copy.size(), original_.size());
  // FirstDifference skips equal bytes in bulk, then the byte loop extends the run while they
  // differ; if a copy differs only at bytes 4 and 5, the result is one stretch [4, 6) owned by k,
  // whose kept is filled in later by Add.
  const auto scan = [&](std::size_t x, std::size_t to) {
    while (x < to) {
      x += FirstDifference(copy.data() + x, original_.data() + x, to - x);
      if (x == to) break;
      std::size_t end = x + 1;
      while (end < to && copy[end] != original_[end]) ++end;
      changed.push_back({x, end, k, 0});
      x = end;
    }
  };
  if (onlyIn == nullptr) {
    scan(0, common);
  } else {
    // onlyIn is in order, so once a range starts at or past the shared length no later range can
    // meet it.
    for (const ByteRange& r : *onlyIn) {
      if (r.start >= common) break;
      scan(static_cast<std::size_t>(r.start),
           static_cast<std::size_t>(std::min<std::uint64_t>(r.end, common)));
    }
  }
  // A grown copy owns everything past the original's end as changed, even bytes that happen to be
  // zero.
  if (copy.size() > original_.size()) changed.push_back({original_.size(), copy.size(), k, 0});
  return changed;
}

// The first byte an earlier patch changed that this one sets otherwise.
void PatchCombiner::FindClash(std::span<const std::uint8_t> copy,
                              const std::vector<Stretch>& changed) {
  // Both changed and owners_ are in order, so i only moves forward and the first difference found
  // is this patch's lowest clashing offset.
  std::size_t i = 0;
  for (const Stretch& c : changed) {
    while (i < owners_.size() && owners_[i].end <= c.start) ++i;
    for (std::size_t j = i; j < owners_.size() && owners_[j].start < c.end; ++j) {
      const std::uint64_t from = std::max(c.start, owners_[j].start);
      const std::uint64_t to = std::min(c.end, owners_[j].end);
      // had points at the earlier owner's saved bytes for the same offset `from`.
      const std::uint8_t* had = store_.data() + owners_[j].kept + (from - owners_[j].start);
      const std::size_t at = FirstDifference(had, copy.data() + from, to - from);
      if (at < to - from) return Remember({from + at, owners_[j].owner, c.owner});
    }
  }
}

// The changed stretches become this patch's, cutting away what earlier patches held there.
void PatchCombiner::TakeOver(const std::vector<Stretch>& changed) {
  std::vector<Stretch> merged;
  // Room for every old stretch plus the new ones and the pieces split off around them.
  merged.reserve(owners_.size() + 2 * changed.size());
  std::size_t i = 0;
  for (const Stretch& c : changed) {
    while (i < owners_.size() && owners_[i].end <= c.start) merged.push_back(owners_[i++]);
    // With owners_ holding [0, 10) of patch 0 and a new stretch [3, 5) of patch 1, merged gets [0,
    // 3) of patch 0, then [3, 5) of patch 1, and the tail becomes [5, 10) of patch 0 with kept
    // advanced by 5 so it still points at byte 5's saved value.
    for (; i < owners_.size() && owners_[i].start < c.end; ++i) {
      const Stretch o = owners_[i];
      if (o.start < c.start) merged.push_back({o.start, c.start, o.owner, o.kept});
      if (o.end > c.end) {
        owners_[i].kept += c.end - o.start;  // the rest may meet the next stretch
        owners_[i].start = c.end;
        break;
      }
    }
    merged.push_back(c);
  }
  merged.insert(merged.end(), owners_.begin() + static_cast<std::ptrdiff_t>(i), owners_.end());
  owners_ = std::move(merged);
}

Status PatchCombiner::Add(const std::string& patchName, std::span<const std::uint8_t> copy,
                          const std::vector<ByteRange>* onlyIn) {
  // k is the new patch's index in names_ and the owner of all its stretches.
  const std::size_t k = names_.size();
  // Only the first length-changing patch sets the length; every later one must match it, while
  // copies of the original length always combine.
  if (copy.size() != original_.size()) {
    if (resizer_ && resizedLength_ != copy.size()) {
      return Status::Fail("the patches " + Quoted(names_[*resizer_]) + " and " + Quoted(patchName) +
                          " leave ROMs of different lengths (" + std::to_string(resizedLength_) +
                          " and " + std::to_string(copy.size()) + " bytes)");
    }
    if (!resizer_) resizer_ = k, resizedLength_ = copy.size();
  }
  names_.push_back(patchName);
  std::vector<Stretch> changed = ChangedStretches(copy, k, onlyIn);
  // FindClash runs before TakeOver, while owners_ still shows what earlier patches set.
  FindClash(copy, changed);
  for (Stretch& c : changed) {
    // Each stretch records where its bytes will begin in store_ before they are appended.
    c.kept = store_.size();
    store_.insert(store_.end(), copy.begin() + static_cast<std::ptrdiff_t>(c.start),
                  copy.begin() + static_cast<std::ptrdiff_t>(c.end));
  }
  TakeOver(changed);
  return Status::Ok();
}

Status PatchCombiner::Refuse(const Overlap& o) const {
  const std::string at = " at " + Hex(o.offset);
  // earlier equal to later marks a change lost past a shrunk end; std::minmax names the two
  // patches in the order they were added.
  if (o.earlier == o.later) {
    const auto& [a, b] = std::minmax(o.later, *resizer_);
    return Status::Fail("the patches " + Quoted(names_[a]) + " and " + Quoted(names_[b]) +
                        " overlap" + at + ": " + Quoted(names_[*resizer_]) + " cuts the ROM to " +
                        std::to_string(Length()) + " bytes, and the other changes it there");
  }
  return Status::Fail("the patches " + Quoted(names_[o.earlier]) + " and " +
                      Quoted(names_[o.later]) + " overlap" + at +
                      ": they set that byte to different values");
}

std::uint64_t PatchCombiner::Length() const {
  return resizer_ ? resizedLength_ : original_.size();
}

std::optional<PatchClash> PatchCombiner::Clash() const {
  if (!first_) return std::nullopt;
  if (first_->earlier != first_->later)
    return PatchClash{names_[first_->earlier], names_[first_->later], first_->offset};
  const auto& [a, b] = std::minmax(first_->later, *resizer_);
  return PatchClash{names_[a], names_[b], first_->offset};
}

Status PatchCombiner::Check() {
  const std::uint64_t length = Length();
  // What another patch changed past a shrunk end would be lost.
  if (resizer_ && length < original_.size()) {
    for (const Stretch& o : owners_) {
      if (o.end <= length || o.start >= original_.size() || o.owner == *resizer_) continue;
      Remember({std::max(o.start, length), o.owner, o.owner});
      break;
    }
  }
  // The overlap stays remembered even when overlaps are allowed, so Clash can still report it.
  if (first_ && !allowOverlap_) return Refuse(*first_);
  return Status::Ok();
}

// The original (zeros past its end), then every changed stretch that meets the piece.
void PatchCombiner::Fill(std::uint64_t at, std::span<std::uint8_t> piece) const {
  const std::uint64_t end = at + piece.size();
  // With a 100-byte original, a 32-byte piece at 90 takes 10 bytes from the original and the other
  // 22 are zeroed before the stretches are laid over them.
  const std::uint64_t fromOriginal =
      at < original_.size() ? std::min(end, original_.size()) - at : 0;
  std::copy_n(original_.begin() + static_cast<std::ptrdiff_t>(at), fromOriginal, piece.begin());
  std::fill(piece.begin() + static_cast<std::ptrdiff_t>(fromOriginal), piece.end(), 0);
  // Stretches are apart and in order, so their ends are sorted too and partition_point finds the
  // first stretch ending past at.
  const auto first = std::partition_point(owners_.begin(), owners_.end(),
                                          [at](const Stretch& o) { return o.end <= at; });
  for (auto o = first; o != owners_.end() && o->start < end; ++o) {
    const std::uint64_t from = std::max(o->start, at);
    const std::uint64_t to = std::min(o->end, end);
    std::copy_n(store_.begin() + static_cast<std::ptrdiff_t>(o->kept + (from - o->start)),
                to - from, piece.begin() + static_cast<std::ptrdiff_t>(from - at));
  }
}

Status PatchCombiner::Finish(Bytes& combined) {
  if (Status clash = Check(); !clash.ok()) return clash;
  Bytes result(static_cast<std::size_t>(Length()));
  Fill(0, result);
  combined = std::move(result);
  return Status::Ok();
}

Status PatchCombiner::WriteTo(ByteSink& output) const {
  constexpr std::uint64_t kPiece = 256 * 1024;  // each piece still in the cache when written
  ImageBytes piece(static_cast<std::size_t>(std::min(kPiece, Length())));
  // A 600 KiB result goes out as pieces of 256, 256 and 88 KiB, all through one reused buffer.
  for (std::uint64_t at = 0; at < Length(); at += kPiece) {
    const std::span<std::uint8_t> part =
        std::span(piece).first(static_cast<std::size_t>(std::min(kPiece, Length() - at)));
    Fill(at, part);
    if (Status written = output.Write(part); !written.ok()) return written;
  }
  return Status::Ok();
}

Status CombinePatched(std::span<const std::uint8_t> original, std::span<const PatchedCopy> copies,
                      bool allowOverlap, Bytes& combined) {
  PatchCombiner combiner(original, allowOverlap);
  // The first Add that fails ends the combining; combined is then left untouched.
  for (const PatchedCopy& copy : copies) {
    if (Status added = combiner.Add(copy.patchName, copy.bytes); !added.ok()) return added;
  }
  return combiner.Finish(combined);
}

}  // namespace zelvane
