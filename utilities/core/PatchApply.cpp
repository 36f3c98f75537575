#include "utilities/core/PatchApply.h"

#include "common/Files.h"
#include "utilities/core/BpsFormat.h"
#include "utilities/core/BpsPatch.h"
#include "utilities/core/IpsPatch.h"
#include "utilities/core/PatchCombine.h"
#include "utilities/core/ToolRun.h"

#include <algorithm>
#include <new>
#include <optional>

namespace zelvane {
namespace {

constexpr std::uint8_t kIpsMagic[] = {'P', 'A', 'T', 'C', 'H'};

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

 private:
  ProgressReporter& to_;
  std::string name_;
};

Status KindOfFile(InputFile& file, const std::string& path, PatchKind& kind) {
  std::uint8_t start[sizeof kIpsMagic] = {};
  const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), sizeof start));
  if (Status read = file.ReadAt(0, std::span(start, length)); !read.ok()) return read;
  kind = PatchKindOf(std::span(start, length));
  if (kind != PatchKind::kUnknown) return Status::Ok();
  return Status::Fail(path + " is neither an IPS patch (\"PATCH\") nor a BPS patch (\"BPS1\")");
}

// The original with one patch applied, in memory. The ROM's CRC32 is taken for the first BPS
// patch and kept for the others.
Status ApplyOne(const PatchJob& job, std::span<const std::uint8_t> rom,
                std::optional<std::uint32_t>& romCrc, const std::string& path, ImageBytes& copy,
                ProgressReporter& progress) {
  InputFile patch;
  if (Status opened = patch.Open(path); !opened.ok()) return opened;
  PatchKind kind = PatchKind::kUnknown;
  if (Status known = KindOfFile(patch, path, kind); !known.ok()) return known;
  TextsOnly texts(progress, path);
  if (kind == PatchKind::kBps) {
    if (!romCrc) romCrc = Crc32(rom);
    BpsOptions options;
    options.ignoreChecksums = job.ignoreChecksums;
    options.sourceCrc = romCrc;
    if (Status applied = ApplyBpsImage(patch, rom, copy, options, texts); !applied.ok())
      return Named(path, applied);
    return Status::Ok();
  }
  // IPS records reach no further than 16 MiB and 64 KiB, but may repeat: the patch is read a
  // piece at a time, whatever its size.
  copy.assign(rom.begin(), rom.end());
  if (Status applied = PatchImage(patch, copy, texts); !applied.ok()) return Named(path, applied);
  return Status::Ok();
}

Status ApplyAll(const PatchJob& job, ProgressReporter& progress) {
  InputFile romFile;
  if (Status opened = romFile.Open(job.rom); !opened.ok()) return opened;
  if (Status large = RefuseOversized(romFile.Size(), "the ROM"); !large.ok()) return large;
  progress.SetStatusText("Patching ROM...");
  progress.SetProgressRange(0, static_cast<std::int64_t>(job.patches.size()));
  progress.SetProgressValue(0);
  ImageBytes rom(static_cast<std::size_t>(romFile.Size()));
  if (Status read = romFile.ReadAt(0, rom); !read.ok()) return read;
  // One patched copy at a time: only the combined ROM is kept besides it.
  PatchCombiner combiner(rom, job.allowOverlap);
  std::optional<std::uint32_t> romCrc;
  for (std::size_t k = 0; k < job.patches.size(); ++k) {
    ImageBytes copy;
    if (Status applied = ApplyOne(job, rom, romCrc, job.patches[k], copy, progress); !applied.ok())
      return applied;
    if (Status added = combiner.Add(job.patches[k], copy); !added.ok()) return added;
    progress.SetProgressValue(static_cast<std::int64_t>(k + 1));
  }
  if (Status laid = combiner.Check(); !laid.ok()) return laid;
  OutputFile output;
  if (Status created = output.Create(job.output); !created.ok()) return created;
  if (Status written = combiner.WriteTo(output); !written.ok()) return written;
  return output.Commit();
}

Status ApplySeveral(const PatchJob& job, ProgressReporter& progress) {
  Status result = Status::Ok();
  try {
    result = ApplyAll(job, progress);
  } catch (const std::bad_alloc&) {
    result = Status::Fail("not enough memory to patch " + job.rom);
  }
  return FinishTool(progress, std::move(result), "ROM Patched.");
}

Status RefuseInputs(const PatchJob& job) {
  if (job.patches.empty()) return Status::Fail("no patch to apply");
  if (Status distinct = RefuseSameFile(job.output, job.rom); !distinct.ok()) return distinct;
  for (const std::string& patch : job.patches) {
    if (Status distinct = RefuseSameFile(job.output, patch); !distinct.ok()) return distinct;
  }
  return Status::Ok();
}

}  // namespace

PatchKind PatchKindOf(std::span<const std::uint8_t> start) {
  if (LooksLikeBps(start)) return PatchKind::kBps;
  if (start.size() >= sizeof kIpsMagic && std::equal(kIpsMagic, std::end(kIpsMagic), start.begin()))
    return PatchKind::kIps;
  return PatchKind::kUnknown;
}

Status ApplyPatches(const PatchJob& job, ProgressReporter& progress) {
  if (Status refused = RefuseInputs(job); !refused.ok())
    return FinishTool(progress, std::move(refused), "ROM Patched.");
  if (job.patches.size() > 1) return ApplySeveral(job, progress);
  InputFile patch;
  PatchKind kind = PatchKind::kUnknown;
  Status known = patch.Open(job.patches[0]);
  if (known.ok()) known = KindOfFile(patch, job.patches[0], kind);
  if (!known.ok()) return FinishTool(progress, std::move(known), "ROM Patched.");
  if (kind == PatchKind::kIps) return ApplyIpsPatch(job.rom, job.patches[0], job.output, progress);
  BpsOptions options;
  options.ignoreChecksums = job.ignoreChecksums;
  return ApplyBpsPatch(job.rom, job.patches[0], job.output, options, progress);
}

}  // namespace zelvane
