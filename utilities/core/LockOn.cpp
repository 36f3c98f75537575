/*
 * Builds a combined image by streaming a Sonic & Knuckles ROM, a second ROM and, for "S2",
 * COMBINE.DAT through CopyPatched into one sink, in that order. CombineLockOn chooses which fixed
 * bytes are laid over the first ROM: the two cleaning bytes always, plus the save-memory
 * declaration for "S3". One CopyProgress is shared by all the copies, so the bar counts bytes of
 * the whole image. CreateFiles checks the paths, opens everything, and holds the image in memory
 * only when the checksum is to be fixed. The lookup functions map recognised codes to picture keys
 * and names.
 */
#include "utilities/core/LockOn.h"

#include "catalog/RomCatalog.h"
#include "common/Files.h"
#include "utilities/core/ChecksumFix.h"
#include "utilities/core/ToolRun.h"

#include <algorithm>
#include <array>
#include <span>

namespace zelvane {
namespace {

// Bytes to write at an absolute offset in a source. A patch that straddles two chunks is split
// between them by the per-byte test in CopyPatched.
struct BytePatch {
  std::uint64_t offset;
  std::span<const std::uint8_t> bytes;
};

// The two bytes that the Knuckles editor's ROM cleaning also writes.
constexpr std::uint8_t kClean3B5[] = {0x02};
constexpr std::uint8_t kClean433[] = {0x2C};
// Header save-memory field: "RA", type 0xF8 0x20, start 0x00200001, end 0x002003FF.
constexpr std::uint8_t kSramDeclaration[] = {0x52, 0x41, 0xF8, 0x20, 0x00, 0x20,
                                             0x00, 0x01, 0x00, 0x20, 0x03, 0xFF};
// kSramDeclaration's 12 bytes land at 0x1B0 through 0x1BB.
constexpr std::uint64_t kSramOffset = 0x1B0;
// One past the later cleaning byte at 0x433, so both cleaning writes fall inside the ROM. A
// shorter ROM is refused before anything is written.
constexpr std::uint64_t kMinimumKnucklesSize = 0x434;
constexpr std::size_t kChunk = 1 << 20;

// Where a copy stands: the bytes written of all the copies make, reported every chunk, so a
// stop is seen within a MiB however large a source is.
struct CopyProgress {
  ProgressReporter& reporter;
  std::uint64_t done = 0;
};

// Copies all of `source` into `output`, laying `patches` over the bytes on the way.
Status CopyPatched(ByteSource& source, ByteSink& output, std::span<const BytePatch> patches,
                   CopyProgress& progress) {
  // The buffer is sized to the smaller of a chunk and the source, so a small source takes no whole
  // MiB. An empty source allocates nothing, and the loop does not run.
  Bytes buffer(static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, source.Size())));
  for (std::uint64_t at = 0; at < source.Size();) {
    // Checked before each chunk, so a stop is seen within a MiB of copying.
    if (progress.reporter.StopRequested()) return Status::Fail(kStoppedByUser);
    const auto count =
        static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, source.Size() - at));
    const std::span<std::uint8_t> chunk(buffer.data(), count);
    if (Status read = source.ReadAt(at, chunk); !read.ok()) return read;
    for (const BytePatch& p : patches) {
      for (std::size_t i = 0; i < p.bytes.size(); ++i) {
        // Each patch byte is placed only in the chunk that holds its offset. For example, 0x433
        // falls in the chunk at 0 of 0x100000 bytes at index 0x433. A byte beyond the source's end
        // is never written.
        if (p.offset + i >= at && p.offset + i < at + count) chunk[p.offset + i - at] = p.bytes[i];
      }
    }
    if (Status written = output.Write(chunk); !written.ok()) return written;
    at += count;
    // The count adds up across calls, so the value keeps rising through the second ROM and
    // COMBINE.DAT.
    progress.done += count;
    progress.reporter.SetProgressValue(static_cast<std::int64_t>(progress.done));
  }
  return Status::Ok();
}

}  // namespace

// "S1" and "S1R2" both give "S1K" (the first two characters plus "K"), "S2" gives "S2K" and "S3"
// gives "S3K". "S3BH" is unknown, and every other code predicts "SO".
LockOnPrediction PredictLockOn(std::string_view secondCode) {
  if (secondCode == "S1" || secondCode == "S1R2" || secondCode == "S2" || secondCode == "S3") {
    const std::string key = std::string(secondCode.substr(0, 2)) + "K";
    return {key, RomTypeName(key, false)};
  }
  if (secondCode == "S3BH") return {"U", "Unknown"};
  return {"SO", RomTypeName("SO", false)};
}

std::optional<std::string> RomPictureKey(std::string_view code) {
  if (code == "?") return std::nullopt;
  if (code == "S1R2" || code == "S1BH") return "S1";
  if (code == "S3BH") return "S3";
  if (code == "SSBB" || code == "SSBJ") return "SSB";
  return std::string(code);
}

std::optional<std::string> CheckFirstLockOnRom(std::string_view code) {
  if (code == "SK") return std::nullopt;
  return "The first ROM must be Sonic & Knuckles.\nYou have selected " + RomTypeName(code, false) +
         ".";
}

Status CombineLockOn(ByteSource& knuckles, ByteSource& second, ByteSource* combineDat,
                     std::string_view secondCode, ByteSink& output, ProgressReporter& progress) {
  const bool withSram = secondCode == "S3";
  const bool withSecondary = secondCode == "S2";
  if (withSecondary && combineDat == nullptr)
    return Status::Fail("COMBINE.DAT is needed to lock Sonic the Hedgehog 2 on");
  if (knuckles.Size() < kMinimumKnucklesSize)
    return Status::Fail("the Sonic & Knuckles ROM is too short to be cleaned");
  progress.SetStatusText("Reading Sonic & Knuckles ROM...");
  // COMBINE.DAT is counted only for "S2", where the check above has made sure it is not null.
  const std::uint64_t total =
      knuckles.Size() + second.Size() + (withSecondary ? combineDat->Size() : 0);
  progress.SetProgressRange(0, static_cast<std::int64_t>(total));
  progress.SetProgressValue(0);
  CopyProgress copied{progress};
  // The patches are laid in list order, so a later entry would win on overlap. The cleaning bytes
  // and the declaration at 0x1B0 do not overlap.
  std::vector<BytePatch> patches = {{0x3B5, kClean3B5}, {0x433, kClean433}};
  progress.SetStatusText("Cleaning Sonic & Knuckles ROM...");
  if (withSram) {
    progress.SetStatusText("Adding SRAM support for Sonic 3 & Knuckles...");
    patches.push_back({kSramOffset, kSramDeclaration});
  }
  progress.SetStatusText("Writing Sonic & Knuckles ROM to combined ROM...");
  if (Status done = CopyPatched(knuckles, output, patches, copied); !done.ok()) return done;
  progress.SetStatusText("Reading Lock-On ROM...");
  progress.SetStatusText("Writing Lock-On ROM to combined ROM...");
  // The second ROM is copied as it is, with no patches.
  if (Status done = CopyPatched(second, output, {}, copied); !done.ok()) return done;
  if (!withSecondary) return Status::Ok();
  progress.SetStatusText("Reading Sonic 2 Secondary ROM...");
  progress.SetStatusText("Writing Sonic 2 Secondary ROM to combined ROM...");
  return CopyPatched(*combineDat, output, {}, copied);
}

namespace {

Status CreateFiles(const LockOnJob& job, RomChecksum& was, ProgressReporter& progress) {
  const bool withSecondary = job.secondCode == "S2";
  // Every path is checked against the output before any file is opened or created. COMBINE.DAT is
  // checked only when it will be read.
  for (const std::string* source : {&job.knucklesRom, &job.secondRom, &job.combineDat}) {
    if (source == &job.combineDat && !withSecondary) continue;
    if (Status distinct = RefuseSameFile(job.output, *source); !distinct.ok()) return distinct;
  }
  progress.SetStatusText("Initializing...");
  InputFile knuckles;
  InputFile second;
  InputFile combineDat;
  if (Status opened = knuckles.Open(job.knucklesRom); !opened.ok()) return opened;
  if (Status opened = second.Open(job.secondRom); !opened.ok()) return opened;
  if (withSecondary) {
    if (Status opened = combineDat.Open(job.combineDat); !opened.ok()) return opened;
  }
  OutputFile output;
  if (Status created = output.Create(job.output); !created.ok()) return created;
  // The checksum covers the whole image, so a fixed one is made in memory first.
  MemorySink held;
  // With a checksum fix the image goes to memory, and the file gets it only after the fix.
  ByteSink& sink = job.fixChecksum ? static_cast<ByteSink&>(held) : output;
  Status combined = CombineLockOn(knuckles, second, withSecondary ? &combineDat : nullptr,
                                  job.secondCode, sink, progress);
  if (!combined.ok()) return combined;
  if (job.fixChecksum) {
    // `was` receives the old checksum for the completion message in CreateLockOnRom.
    if (Status fixed = FixImageChecksum(held.data, was); !fixed.ok()) return fixed;
    if (Status written = output.Write(held.data); !written.ok()) return written;
  }
  // Every failing step returns before this point, so ReplaceTarget is reached only once the whole
  // image is written.
  return ReplaceTarget(output, progress);
}

}  // namespace

Status CreateLockOnRom(const LockOnJob& job, ProgressReporter& progress) {
  RomChecksum was;
  Status result = CreateFiles(job, was, progress);
  // The checksum text is added only when a fix was asked for and the combination succeeded.
  const std::string done = job.fixChecksum && result.ok()
                               ? "ROM combination complete; " + ChecksumFixText(was) + "."
                               : std::string("ROM combination complete.");
  return FinishTool(progress, std::move(result), done.c_str());
}

}  // namespace zelvane
