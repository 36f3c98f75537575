#include "utilities/core/BpsPatch.h"

#include "common/Files.h"
#include "common/Hex.h"
#include "utilities/core/BpsActions.h"
#include "utilities/core/BpsFormat.h"
#include "utilities/core/BpsReader.h"
#include "utilities/core/PatchApply.h"
#include "utilities/core/SmdPatch.h"
#include "utilities/core/ToolRun.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace zelvane {
namespace {

struct Header {
  std::uint64_t sourceSize = 0;
  std::uint64_t targetSize = 0;
  std::uint32_t sourceCrc = 0;
  std::uint32_t targetCrc = 0;
};

Status ReadHeader(ByteSource& patch, BpsReader& reader, Header& header, const BpsOptions& options) {
  std::uint8_t footer[8] = {};
  if (Status read = patch.ReadAt(patch.Size() - kBpsFooterSize, footer); !read.ok()) return read;
  header.sourceCrc = ReadLittle32(std::span(footer).first(4));
  header.targetCrc = ReadLittle32(std::span(footer).subspan(4));
  std::uint64_t metadata = 0;
  if (Status n = reader.Number(header.sourceSize); !n.ok()) return n;
  if (Status n = reader.Number(header.targetSize); !n.ok()) return n;
  if (Status n = reader.Number(metadata); !n.ok()) return n;
  if (metadata > reader.remaining())
    return BpsInvalid("its metadata runs past the end of the patch");
  if (Status skipped = reader.Skip(metadata); !skipped.ok()) return skipped;
  if (header.targetSize > options.maxTargetSize) {
    return Status::Fail("the patched ROM would be " + std::to_string(header.targetSize) +
                        " bytes, more than the " + std::to_string(options.maxTargetSize) +
                        " Zelvane's BPS patcher holds");
  }
  return Status::Ok();
}

std::string SourceText(std::uint64_t size, std::uint32_t crc) {
  return std::to_string(size) + " bytes with CRC32 " + Crc32Text(crc);
}

// A wrong source is refused with both checksums, so the user can tell which ROM the patch wants.
Status CheckSource(ByteSource& patch, const Header& header, std::span<const std::uint8_t> source,
                   const BpsOptions& options, ProgressReporter& progress) {
  const std::uint32_t crc = Crc32(source);
  if (crc == header.sourceCrc && source.size() == header.sourceSize) return Status::Ok();
  std::string why = "the patch is for another ROM: it expects ";
  if (source.size() == header.sourceSize) {
    why += "CRC32 " + Crc32Text(header.sourceCrc) + ", this ROM has CRC32 " + Crc32Text(crc);
  } else {
    why += SourceText(header.sourceSize, header.sourceCrc) + ", this ROM has " +
           SourceText(source.size(), crc);
  }
  if (!options.ignoreChecksums) return Status::Fail(why);
  if (Status sound = CheckBpsPatch(patch); !sound.ok()) return sound;
  progress.SetStatusText("Applying anyway: " + why);
  return Status::Ok();
}

Status CheckTarget(const Header& header, std::span<const std::uint8_t> target,
                   const BpsOptions& options, ProgressReporter& progress) {
  const std::uint32_t crc = Crc32(target);
  if (crc == header.targetCrc) return Status::Ok();
  const std::string why = "the patched ROM has CRC32 " + Crc32Text(crc) +
                          " where the patch expects " + Crc32Text(header.targetCrc);
  if (!options.ignoreChecksums) return BpsInvalid(why);
  progress.SetStatusText("Applying anyway: " + why);
  return Status::Ok();
}

// One pass over the patch: header, source check, actions, and the patch's own CRC32 at the end.
Status ReadAndApply(ByteSource& patch, ByteSource& source, Header& header, Bytes& target,
                    const BpsOptions& options, ProgressReporter& progress) {
  BpsReader reader(patch, progress);
  if (Status read = ReadHeader(patch, reader, header, options); !read.ok()) return read;
  // Room for the larger of the two, claimed only as it is written.
  target.reserve(static_cast<std::size_t>(std::max(source.Size(), header.targetSize)));
  target.resize(static_cast<std::size_t>(source.Size()));
  if (Status read = source.ReadAt(0, target); !read.ok()) return read;
  if (Status checked = CheckSource(patch, header, target, options, progress); !checked.ok())
    return checked;
  BpsWorkspace work{source, source.Size(), header.targetSize, target};
  if (Status applied = ApplyBpsActions(reader, work); !applied.ok()) return applied;
  return reader.CheckCrc();
}

Status Apply(ByteSource& patch, ByteSource& source, Bytes& target, const BpsOptions& options,
             ProgressReporter& progress) {
  if (Status start = CheckBpsStart(patch); !start.ok()) return start;
  Header header;
  if (Status applied = ReadAndApply(patch, source, header, target, options, progress);
      !applied.ok()) {
    // A damaged patch fails in whatever its damage says; its checksum tells the real reason.
    if (Status sound = CheckBpsPatch(patch); !sound.ok()) return sound;
    return applied;
  }
  return CheckTarget(header, target, options, progress);
}

// Fills `target` or leaves it empty.
Status ApplyOrClear(ByteSource& patch, ByteSource& source, Bytes& target, const BpsOptions& options,
                    ProgressReporter& progress) {
  target.clear();
  Status result = Apply(patch, source, target, options, progress);
  if (!result.ok()) Bytes().swap(target);
  return result;
}

Status PatchFiles(const std::string& romPath, const std::string& patchPath,
                  const std::string& outputPath, const BpsOptions& options,
                  ProgressReporter& progress) {
  if (Status distinct = RefuseSameFile(outputPath, romPath); !distinct.ok()) return distinct;
  if (Status distinct = RefuseSameFile(outputPath, patchPath); !distinct.ok()) return distinct;
  InputFile rom;
  InputFile patch;
  if (Status opened = rom.Open(romPath); !opened.ok()) return opened;
  if (Status opened = patch.Open(patchPath); !opened.ok()) return opened;
  if (Status large = RefuseOversized(rom.Size(), "the ROM"); !large.ok()) return large;
  progress.SetStatusText("Patching ROM...");
  progress.SetProgressRange(0, static_cast<std::int64_t>(patch.Size()));
  progress.SetProgressValue(0);
  Bytes target;
  if (Status applied = ApplyOrClear(patch, rom, target, options, progress); !applied.ok())
    return applied;
  OutputFile output;
  if (Status created = output.Create(outputPath); !created.ok()) return created;
  if (Status written = output.Write(target); !written.ok()) return written;
  return ReplaceTarget(output, progress);
}

}  // namespace

Status ApplyBpsImage(ByteSource& patch, std::span<const std::uint8_t> source, Bytes& target,
                     const BpsOptions& options, ProgressReporter& progress) {
  MemorySource original(source);
  return ApplyOrClear(patch, original, target, options, progress);
}

bool LooksLikeBps(std::span<const std::uint8_t> start) {
  return start.size() >= sizeof kBpsMagic &&
         std::equal(kBpsMagic, std::end(kBpsMagic), start.begin());
}

bool IsBpsPatchFile(const std::string& path) {
  InputFile file;
  std::uint8_t start[sizeof kBpsMagic] = {};
  return file.Open(path).ok() && file.Size() >= sizeof start && file.ReadAt(0, start).ok() &&
         LooksLikeBps(start);
}

Status ApplyBpsPatch(const std::string& romPath, const std::string& patchPath,
                     const std::string& outputPath, const BpsOptions& options,
                     ProgressReporter& progress) {
  if (PatchesThroughImage(romPath)) {
    return ApplyPatches({.rom = romPath,
                         .patches = {patchPath},
                         .output = outputPath,
                         .ignoreChecksums = options.ignoreChecksums},
                        progress);
  }
  Status result = Status::Ok();
  try {
    result = PatchFiles(romPath, patchPath, outputPath, options, progress);
  } catch (const std::bad_alloc&) {
    result = Status::Fail("not enough memory to patch " + romPath);
  }
  return FinishTool(progress, std::move(result), "ROM Patched.");
}

}  // namespace zelvane
