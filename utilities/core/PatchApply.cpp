#include "utilities/core/PatchApply.h"

#include "common/Files.h"
#include "utilities/core/BpsFormat.h"
#include "utilities/core/BpsPatch.h"
#include "utilities/core/ChecksumFix.h"
#include "utilities/core/ImageBytes.h"
#include "utilities/core/IpsPatch.h"
#include "utilities/core/PatchCombine.h"
#include "utilities/core/SmdPatch.h"
#include "utilities/core/ToolRun.h"
#include "utilities/core/UpsPatch.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

namespace zelvane {
namespace {

constexpr std::uint8_t kIpsMagic[] = {'P', 'A', 'T', 'C', 'H'};
constexpr const char* kDone = "ROM Patched.";

const char* KindName(PatchKind kind) {
  return kind == PatchKind::kIps ? "an IPS" : kind == PatchKind::kBps ? "a BPS" : "a UPS";
}

Status Named(const std::string& patch, const Status& failure) {
  return Status::Fail(patch + ": " + failure.error());
}

// Passes a patch's status texts on, named, but keeps the bar counting patches.
class TextsOnly final : public ProgressReporter {
 public:
  TextsOnly(ProgressReporter& to, std::string name) : to_(to), name_(std::move(name)) {}
  void SetStatusText(const std::string& text) override { to_.SetStatusText(name_ + ": " + text); }
  void SetProgressRange(std::int64_t, std::int64_t) override {}
  void SetProgressValue(std::int64_t) override {}
  bool StopRequested() override { return to_.StopRequested(); }

 private:
  ProgressReporter& to_;
  std::string name_;
};

Status KindOfFile(const PatchJob& job, InputFile& file, const std::string& path, PatchKind& kind) {
  std::uint8_t start[sizeof kIpsMagic] = {};
  const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), sizeof start));
  if (Status read = file.ReadAt(0, std::span(start, length)); !read.ok()) return read;
  kind = PatchKindOf(std::span(start, length));
  if (kind == PatchKind::kUnknown) {
    return Status::Fail(path +
                        " is not an IPS patch (\"PATCH\"), a BPS patch (\"BPS1\") nor a "
                        "UPS patch (\"UPS1\")");
  }
  if (job.only != PatchKind::kUnknown && kind != job.only)
    return Status::Fail(path + " is " + KindName(kind) + " patch, not " + KindName(job.only));
  return Status::Ok();
}

// IPS records reach no further than 16 MiB and 64 KiB but may repeat, and UPS patches are held
// whole: either is bounded like a ROM before it is read. An IPS patch is then read a piece at a
// time and laid on the copy where it lies.
Status ApplyBounded(PatchKind kind, InputFile& patch, const PatchJob& job,
                    std::span<const std::uint8_t> rom, const std::string& path, ImageBytes& out,
                    ProgressReporter& texts) {
  if (patch.Size() > kBpsMaxFileSize)
    return Status::Fail(path + " is larger than 256 MiB, the most Zelvane holds in memory");
  if (kind == PatchKind::kIps) {
    out.assign(rom.begin(), rom.end());
    return PatchImage(patch, out, texts);
  }
  Bytes bytes;
  if (Status read = patch.ReadAll(bytes); !read.ok()) return read;
  Bytes target;
  if (Status applied = ApplyUpsImage(bytes, rom, target, job.ignoreChecksums, texts); !applied.ok())
    return applied;
  out.assign(target.begin(), target.end());
  return Status::Ok();
}

// The original with one patch applied, in memory. The ROM's CRC32 is taken for the first BPS
// patch and kept for the others. A BPS patch also tells where alone the copy may differ from the
// ROM: `onlyIn` then points at `ranges`.
Status ApplyOne(const PatchJob& job, std::span<const std::uint8_t> rom,
                std::optional<std::uint32_t>& romCrc, const std::string& path, ImageBytes& copy,
                std::vector<ByteRange>& ranges, const std::vector<ByteRange>*& onlyIn,
                ProgressReporter& progress) {
  onlyIn = nullptr;
  InputFile patch;
  if (Status opened = patch.Open(path); !opened.ok()) return opened;
  PatchKind kind = PatchKind::kUnknown;
  if (Status known = KindOfFile(job, patch, path, kind); !known.ok()) return known;
  TextsOnly texts(progress, path);
  Status applied = Status::Ok();
  if (kind == PatchKind::kBps) {
    if (!romCrc) romCrc = Crc32(rom);
    BpsOptions options;
    options.ignoreChecksums = job.ignoreChecksums;
    options.sourceCrc = romCrc;
    options.mayDiffer = &ranges;
    applied = ApplyBpsImage(patch, rom, copy, options, texts);
    onlyIn = &ranges;
  } else {
    applied = ApplyBounded(kind, patch, job, rom, path, copy, texts);
  }
  return applied.ok() ? applied : Named(path, applied);
}

// Every patch laid on the original; the first clash is told to the caller even when overlaps are
// allowed.
Status Combine(const PatchJob& job, PatchCombiner& combiner, std::span<const std::uint8_t> rom,
               std::optional<PatchClash>* clash, ProgressReporter& progress) {
  // One patched copy at a time, in one buffer: only the changed bytes are kept besides it.
  std::optional<std::uint32_t> romCrc;
  ImageBytes copy;
  std::vector<ByteRange> ranges;
  const std::vector<ByteRange>* onlyIn = nullptr;
  for (std::size_t k = 0; k < job.patches.size(); ++k) {
    const std::string& path = job.patches[k];
    if (Status applied = ApplyOne(job, rom, romCrc, path, copy, ranges, onlyIn, progress);
        !applied.ok())
      return applied;
    if (Status added = combiner.Add(path, copy, onlyIn); !added.ok()) return added;
    progress.SetProgressValue(static_cast<std::int64_t>(k + 1));
  }
  const Status laid = combiner.Check();
  if (clash != nullptr) *clash = combiner.Clash();
  return laid;
}

// An SMD (or a file refused as one) is combined on its plain image and written back in its form.
Status ApplyAllThroughImage(const PatchJob& job, std::string& done,
                            std::optional<PatchClash>* clash, ProgressReporter& progress) {
  RomImage source;
  if (Status read = ReadRomImage(job.rom, source); !read.ok()) return read;
  PatchCombiner combiner(source.plain, job.allowOverlap);
  if (Status laid = Combine(job, combiner, source.plain, clash, progress); !laid.ok()) return laid;
  Bytes combined;
  if (Status laid = combiner.Finish(combined); !laid.ok()) return laid;
  if (job.fixChecksum) {
    RomChecksum was;
    if (Status fixed = FixImageChecksum(combined, was); !fixed.ok()) return fixed;
    done = "ROM Patched; " + ChecksumFixText(was) + ".";
  }
  // An SMD stays an SMD unless the output's name asks for a BIN.
  return WriteRomImage(job.output, source, combined, progress);
}

Status ApplyAll(const PatchJob& job, std::string& done, std::optional<PatchClash>* clash,
                ProgressReporter& progress) {
  InputFile romFile;
  if (Status opened = romFile.Open(job.rom); !opened.ok()) return opened;
  if (Status large = RefuseOversized(romFile.Size(), "the ROM"); !large.ok()) return large;
  progress.SetStatusText("Patching ROM...");
  progress.SetProgressRange(0, static_cast<std::int64_t>(job.patches.size()));
  progress.SetProgressValue(0);
  if (PatchesThroughImage(job.rom)) return ApplyAllThroughImage(job, done, clash, progress);
  ImageBytes rom(static_cast<std::size_t>(romFile.Size()));
  if (Status read = romFile.ReadAt(0, rom); !read.ok()) return read;
  PatchCombiner combiner(rom, job.allowOverlap);
  if (Status laid = Combine(job, combiner, rom, clash, progress); !laid.ok()) return laid;
  OutputFile output;
  if (job.fixChecksum) {
    // The checksum covers the whole ROM and sits in its header: the ROM is laid out in memory.
    Bytes combined;
    if (Status laid = combiner.Finish(combined); !laid.ok()) return laid;
    RomChecksum was;
    if (Status fixed = FixImageChecksum(combined, was); !fixed.ok()) return fixed;
    done = "ROM Patched; " + ChecksumFixText(was) + ".";
    if (Status created = output.Create(job.output); !created.ok()) return created;
    if (Status written = output.Write(combined); !written.ok()) return written;
  } else {
    if (Status created = output.Create(job.output); !created.ok()) return created;
    if (Status written = combiner.WriteTo(output); !written.ok()) return written;
  }
  return ReplaceTarget(output, progress);
}

Status ApplyInMemory(const PatchJob& job, std::optional<PatchClash>* clash,
                     ProgressReporter& progress) {
  Status result = Status::Ok();
  std::string done = kDone;
  try {
    result = ApplyAll(job, done, clash, progress);
  } catch (const std::bad_alloc&) {
    result = Status::Fail("not enough memory to patch " + job.rom);
  }
  return FinishTool(progress, std::move(result), done.c_str());
}

Status RefuseInputs(const PatchJob& job) {
  if (job.patches.empty()) return Status::Fail("no patch to apply");
  if (Status distinct = RefuseSameFile(job.output, job.rom); !distinct.ok()) return distinct;
  for (std::size_t k = 0; k < job.patches.size(); ++k) {
    const std::string& patch = job.patches[k];
    if (Status distinct = RefuseSameFile(job.output, patch); !distinct.ok()) return distinct;
    if (IsSameFile(patch, job.rom)) return Status::Fail(patch + " is the ROM itself, not a patch");
    for (std::size_t j = 0; j < k; ++j) {
      if (IsSameFile(patch, job.patches[j]))
        return Status::Fail(patch + " is in the patch list twice (also as " + job.patches[j] + ")");
    }
  }
  return Status::Ok();
}

}  // namespace

PatchKind PatchKindOf(std::span<const std::uint8_t> start) {
  if (LooksLikeBps(start)) return PatchKind::kBps;
  if (LooksLikeUps(start)) return PatchKind::kUps;
  if (start.size() >= sizeof kIpsMagic && std::equal(kIpsMagic, std::end(kIpsMagic), start.begin()))
    return PatchKind::kIps;
  return PatchKind::kUnknown;
}

Status ApplyPatches(const PatchJob& job, ProgressReporter& progress,
                    std::optional<PatchClash>* clash) {
  if (clash != nullptr) clash->reset();
  if (Status refused = RefuseInputs(job); !refused.ok())
    return FinishTool(progress, std::move(refused), kDone);
  InputFile patch;
  PatchKind kind = PatchKind::kUnknown;
  Status known = patch.Open(job.patches[0]);
  if (known.ok()) known = KindOfFile(job, patch, job.patches[0], kind);
  if (!known.ok()) return FinishTool(progress, std::move(known), kDone);
  // One IPS or BPS patch onto a BIN streams; UPS, several patches, the checksum and an SMD need
  // the ROM in memory.
  if (job.patches.size() > 1 || job.fixChecksum || kind == PatchKind::kUps ||
      PatchesThroughImage(job.rom))
    return ApplyInMemory(job, clash, progress);
  if (kind == PatchKind::kIps) return ApplyIpsPatch(job.rom, job.patches[0], job.output, progress);
  BpsOptions options;
  options.ignoreChecksums = job.ignoreChecksums;
  return ApplyBpsPatch(job.rom, job.patches[0], job.output, options, progress);
}

}  // namespace zelvane
