/*
 * Builds a BPS patch from two ROM images in memory. It writes the magic, both sizes and an empty
 * metadata field, then actions chosen by one greedy walk over the modified ROM, then three CRC32s.
 * At each position the Encoder compares the run of bytes unchanged in place, the longest match in
 * the original (SourceIndex) and the longest match in the modified ROM (TargetIndex). It emits a
 * SourceRead, a SourceCopy or a TargetCopy, or adds the byte to a pending run of new bytes that
 * Flush writes as one TargetRead. A stop request or a missing sort ends with an empty patch and a
 * failed status.
 */
#include "utilities/core/BpsCreate.h"

#include "utilities/core/BpsFormat.h"
#include "utilities/core/BpsMatch.h"
#include "utilities/core/PatchCreateFile.h"
#include "utilities/core/ToolRun.h"

#include <algorithm>
#include <new>
#include <optional>

namespace zelvane {
namespace {

// Shorter stretches still in place cost more as actions of their own than as new bytes.
constexpr std::uint64_t kShortestSourceRead = 3;
// A copy must save this much over storing its bytes, which also pays for splitting new bytes.
constexpr std::uint64_t kLeastSaving = 2;
constexpr std::uint64_t kReportEvery = 1 << 20;

std::uint64_t ActionNumber(BpsAction kind, std::uint64_t length) {
  // The length less one sits above the two kind bits. For example, length 5 gives 4 << 2 = 16,
  // plus the kind in the low bits; a reader recovers length as (number >> 2) + 1.
  return (length - 1) << 2 | static_cast<std::uint64_t>(kind);
}

// The bar runs over the modified ROM's size: its first two thirds while the original's suffixes
// are sorted, the rest while the modified ROM is walked.
class Bar {
 public:
  Bar(std::uint64_t size, ProgressReporter& progress) : size_(size), progress_(progress) {}
  void Sorted(double done) const { Show(done * kSortShare); }
  [[nodiscard]] bool StopRequested() const { return progress_.StopRequested(); }
  void Walked(std::uint64_t at) const {
    // Maps walk position onto the last third. With size 900 and at 450: 2/3 + 1/3 · 0.5 ≈ 0.833,
    // shown as 750 of 900.
    Show(kSortShare + (1 - kSortShare) * static_cast<double>(at) / static_cast<double>(size_));
  }

 private:
  static constexpr double kSortShare = 2.0 / 3;
  void Show(double part) const {
    progress_.SetProgressValue(static_cast<std::int64_t>(part * static_cast<double>(size_)));
  }
  std::uint64_t size_;
  ProgressReporter& progress_;
};

// Walks the modified ROM once, choosing at each place the longest stretch the patch can take
// from what is already there.
class Encoder {
 public:
  Encoder(std::span<const std::uint8_t> source, std::span<const std::uint8_t> target, Bytes& out,
          const Bar& bar)
      : source_(source),
        target_(target),
        sources_(
            source, [&bar](double done) { bar.Sorted(done); },
            [&bar] { return bar.StopRequested(); }),
        targets_(target),
        out_(out) {}

  void Run(const Bar& bar) {
    for (std::uint64_t at = 0; at < target_.size();) {
      // The bar is updated only when the walk crosses into a new MiB, not at every step.
      if (at / kReportEvery != reported_) {
        reported_ = at / kReportEvery;
        bar.Walked(at);
      }
      targets_.PassTo(at);
      at += Step(at);
    }
    // New bytes still pending at the end become the last TargetRead.
    Flush(target_.size());
  }

 private:
  // One decision at `at`; how many bytes it covered.
  std::uint64_t Step(std::uint64_t at) {
    const std::uint64_t inPlace = InPlace(at);
    const BpsMatch fromSource = sources_.Longest(target_.subspan(static_cast<std::size_t>(at)));
    const BpsMatch fromTarget = targets_.Longest(at);
    // In-place bytes win ties against either copy, and need at least three bytes.
    if (inPlace >= kShortestSourceRead &&
        inPlace >= std::max(fromSource.length, fromTarget.length)) {
      Flush(at);
      Put(ActionNumber(BpsAction::kSourceRead, inPlace));
      return inPlace;
    }
    const std::uint64_t sourceSaving = Saving(fromSource, sourceRelative_, BpsAction::kSourceCopy);
    const std::uint64_t targetSaving = Saving(fromTarget, targetRelative_, BpsAction::kTargetCopy);
    // A copy must save at least two bytes. For example, a 10-byte match whose action number takes
    // 1 byte and offset number 2 costs 3 and saves 7. Otherwise this byte joins the pending run.
    if (std::max(sourceSaving, targetSaving) < kLeastSaving) {
      // Only the first byte of a run records where it started.
      if (!pending_) pending_ = at;
      return 1;
    }
    Flush(at);
    // Equal savings go to the source copy.
    if (sourceSaving >= targetSaving)
      return Copy(fromSource, sourceRelative_, BpsAction::kSourceCopy);
    return Copy(fromTarget, targetRelative_, BpsAction::kTargetCopy);
  }

  std::uint64_t InPlace(std::uint64_t at) const {
    // Past the original's end nothing can be in place.
    if (at >= source_.size()) return 0;
    // The comparison stops at the shorter image's end, so mismatch never reads past either span.
    const std::size_t limit = static_cast<std::size_t>(std::min(source_.size(), target_.size()));
    const auto from = target_.begin() + static_cast<std::ptrdiff_t>(at);
    const auto end = target_.begin() + static_cast<std::ptrdiff_t>(limit);
    return static_cast<std::uint64_t>(
        std::mismatch(from, end, source_.begin() + static_cast<std::ptrdiff_t>(at)).first - from);
  }

  static std::uint64_t Saving(const BpsMatch& match, std::uint64_t relative, BpsAction kind) {
    if (match.length == 0) return 0;
    const std::uint64_t cost = BpsNumberSize(ActionNumber(kind, match.length)) +
                               BpsNumberSize(BpsOffsetNumber(relative, match.offset));
    return match.length > cost ? match.length - cost : 0;
  }

  std::uint64_t Copy(const BpsMatch& match, std::uint64_t& relative, BpsAction kind) {
    Put(ActionNumber(kind, match.length));
    Put(BpsOffsetNumber(relative, match.offset));
    // The relative offset moves to the end of this copy, because the next offset number of the
    // same kind is measured from there.
    relative = match.offset + match.length;
    return match.length;
  }

  // Stores the new bytes waiting before `at`.
  void Flush(std::uint64_t at) {
    if (!pending_) return;
    const std::uint64_t from = *pending_;
    pending_.reset();
    // The run from its start up to `at` becomes one TargetRead, followed by its raw bytes.
    Put(ActionNumber(BpsAction::kTargetRead, at - from));
    out_.insert(out_.end(), target_.begin() + static_cast<std::ptrdiff_t>(from),
                target_.begin() + static_cast<std::ptrdiff_t>(at));
  }

  void Put(std::uint64_t number) { PutBpsNumber(number, out_); }

  std::span<const std::uint8_t> source_;
  std::span<const std::uint8_t> target_;
  SourceIndex sources_;
  TargetIndex targets_;
  Bytes& out_;
  std::optional<std::uint64_t> pending_;
  std::uint64_t sourceRelative_ = 0;
  std::uint64_t targetRelative_ = 0;
  std::uint64_t reported_ = 0;
};

void PutLittle32(std::uint32_t value, Bytes& out) {
  // Low byte first: little-endian.
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

Status MakeBpsPatch(std::span<const std::uint8_t> original, std::span<const std::uint8_t> modified,
                    Bytes& patch, ProgressReporter& progress) {
  // Both sizes are refused before any byte of the patch is written.
  if (Status large = RefuseOversized(original.size(), "the original ROM"); !large.ok())
    return large;
  if (Status large = RefuseOversized(modified.size(), "the modified ROM"); !large.ok())
    return large;
  patch.assign(std::begin(kBpsMagic), std::end(kBpsMagic));
  PutBpsNumber(original.size(), patch);
  PutBpsNumber(modified.size(), patch);
  PutBpsNumber(0, patch);  // no metadata
  const Bar bar(modified.size(), progress);
  try {
    Encoder(original, modified, patch, bar).Run(bar);
  } catch (const SortStopped&) {
    // A stopped or failed walk leaves no partial patch behind.
    patch.clear();
    return Status::Fail(kStoppedByUser);
  } catch (const SortUnavailable& missing) {
    patch.clear();
    return Status::Fail(std::string("cannot make the patch: ") + missing.what());
  }
  PutLittle32(Crc32(original), patch);
  PutLittle32(Crc32(modified), patch);
  // The patch's own CRC covers everything before it, including the two CRCs just appended.
  PutLittle32(Crc32(patch), patch);
  return Status::Ok();
}

Status CreateBpsPatch(const std::string& originalPath, const std::string& modifiedPath,
                      const std::string& patchPath, ProgressReporter& progress) {
  // Bundles the format's name, size check and maker for the shared file routine, which reads the
  // inputs and writes the result.
  static constexpr PatchFormat kBps{"BPS", RefuseOversized, MakeBpsPatch};
  return CreatePatchFile(kBps, originalPath, modifiedPath, patchPath, progress);
}

}  // namespace zelvane
