#include "utilities/core/BpsPatch.h"

#include "common/Files.h"
#include "common/Hex.h"
#include "utilities/core/BehindWriter.h"
#include "utilities/core/BpsActions.h"
#include "utilities/core/BpsFormat.h"
#include "utilities/core/BpsReader.h"
#include "utilities/core/ImageBytes.h"
#include "utilities/core/PatchApply.h"
#include "utilities/core/SmdPatch.h"
#include "utilities/core/ToolRun.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include <sys/stat.h>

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
Status CheckSource(ByteSource& patch, const Header& header, std::uint64_t size, std::uint32_t crc,
                   const BpsOptions& options, ProgressReporter& progress) {
  if (crc == header.sourceCrc && size == header.sourceSize) return Status::Ok();
  std::string why = "the patch is for another ROM: it expects ";
  if (size == header.sourceSize) {
    why += "CRC32 " + Crc32Text(header.sourceCrc) + ", this ROM has CRC32 " + Crc32Text(crc);
  } else {
    why +=
        SourceText(header.sourceSize, header.sourceCrc) + ", this ROM has " + SourceText(size, crc);
  }
  if (!options.ignoreChecksums) return Status::Fail(why);
  if (Status sound = CheckBpsPatch(patch); !sound.ok()) return sound;
  progress.SetStatusText("Applying anyway: " + why);
  return Status::Ok();
}

Status CheckTarget(const Header& header, std::uint32_t crc, const BpsOptions& options,
                   ProgressReporter& progress) {
  if (crc == header.targetCrc) return Status::Ok();
  const std::string why = "the patched ROM has CRC32 " + Crc32Text(crc) +
                          " where the patch expects " + Crc32Text(header.targetCrc);
  if (!options.ignoreChecksums) return BpsInvalid(why);
  progress.SetStatusText("Applying anyway: " + why);
  return Status::Ok();
}

// Reads the rest of the source and checks it against what the patch asks for.
Status CheckWholeSource(ByteSource& patch, const Header& header, BpsWorkspace& work,
                        const BpsOptions& options, ProgressReporter& progress) {
  if (Status loaded = LoadSource(work, work.sourceSize); !loaded.ok()) return loaded;
  const std::uint32_t crc = options.sourceCrc ? *options.sourceCrc : work.sourceCrc;
  return CheckSource(patch, header, work.sourceSize, crc, options, progress);
}

// The patched ROM's way into its file: the temporary file is made once the patch's header and the
// source's size have passed, and written from a second thread while the actions run. Nothing
// replaces the target before every check has passed; a failed run leaves no file behind.
class FileTarget {
 public:
  explicit FileTarget(const std::string& path) : path_(path) {}
  Status Begin(std::span<const std::uint8_t> bytes) {
    if (Status created = output_.Create(path_); !created.ok()) return created;
    writer_.emplace(output_, bytes);
    return Status::Ok();
  }
  BehindWriter* sink() { return writer_ ? &*writer_ : nullptr; }
  Status Finish(const Header& header, const BpsOptions& options, ProgressReporter& progress) {
    std::uint32_t crc = 0;
    if (Status written = writer_->Finish(header.targetSize, crc); !written.ok()) return written;
    if (Status checked = CheckTarget(header, crc, options, progress); !checked.ok()) return checked;
    return ReplaceTarget(output_, progress);
  }

 private:
  std::string path_;
  OutputFile output_;
  std::optional<BehindWriter> writer_;  // after output_, so it stops before the file goes
};

// One pass over the patch: header, actions, source check, and the patch's own CRC32 at the end.
// `target` holds the larger of source and target while the actions run, the target after.
template <class Buffer>
Status ReadAndApply(ByteSource& patch, ByteSource& source, Header& header, Buffer& target,
                    const BpsOptions& options, ProgressReporter& progress, FileTarget* file) {
  BpsReader reader(patch, progress);
  if (Status read = ReadHeader(patch, reader, header, options); !read.ok()) return read;
  target.resize(static_cast<std::size_t>(std::max(source.Size(), header.targetSize)));
  BpsWorkspace work{source, source.Size(), header.targetSize, target};
  work.takeSourceCrc = !options.sourceCrc;
  // A source of another size is refused before anything is made. One of the right size is
  // read while the actions run, and checked once they ran: its fault then still comes first.
  const bool sizeDiffers = source.Size() != header.sourceSize;
  if (sizeDiffers) {
    if (Status checked = CheckWholeSource(patch, header, work, options, progress); !checked.ok())
      return checked;
  }
  // An output that cannot be made is told only after every fault of the source and the patch.
  const Status begun = file != nullptr ? file->Begin(target) : Status::Ok();
  work.sink = begun.ok() && file != nullptr ? file->sink() : nullptr;
  work.mayDiffer = options.mayDiffer;
  if (work.mayDiffer != nullptr) work.mayDiffer->clear();
  const Status applied = ApplyBpsActions(reader, work);
  if (!sizeDiffers) {
    if (Status checked = CheckWholeSource(patch, header, work, options, progress); !checked.ok())
      return checked;
  }
  if (!applied.ok()) return applied;
  target.resize(static_cast<std::size_t>(header.targetSize));
  if (Status sound = reader.CheckCrc(); !sound.ok()) return sound;
  return begun;
}

// Every check but the target's CRC32.
template <class Buffer>
Status ApplyUnchecked(ByteSource& patch, ByteSource& source, Header& header, Buffer& target,
                      const BpsOptions& options, ProgressReporter& progress,
                      FileTarget* file = nullptr) {
  if (Status start = CheckBpsStart(patch); !start.ok()) return start;
  if (Status applied = ReadAndApply(patch, source, header, target, options, progress, file);
      !applied.ok()) {
    // A damaged patch fails in whatever its damage says; its checksum tells the real reason.
    if (Status sound = CheckBpsPatch(patch); !sound.ok()) return sound;
    return applied;
  }
  return Status::Ok();
}

// Fills `target` or leaves it empty.
template <class Buffer>
Status ApplyOrClear(ByteSource& patch, ByteSource& source, Buffer& target,
                    const BpsOptions& options, ProgressReporter& progress) {
  target.clear();
  Header header;
  Status result = ApplyUnchecked(patch, source, header, target, options, progress);
  if (result.ok()) result = CheckTarget(header, Crc32(target), options, progress);
  if (!result.ok()) Buffer().swap(target);
  return result;
}

bool IsDevice(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

// A device is written straight away, so there the target's check comes first.
Status WriteToDevice(const Header& header, std::span<const std::uint8_t> target,
                     const std::string& outputPath, const BpsOptions& options,
                     ProgressReporter& progress) {
  if (Status checked = CheckTarget(header, Crc32(target), options, progress); !checked.ok())
    return checked;
  OutputFile output;
  if (Status created = output.Create(outputPath); !created.ok()) return created;
  if (Status written = output.Write(target); !written.ok()) return written;
  return ReplaceTarget(output, progress);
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
  Header header;
  ImageBytes target;
  if (IsDevice(outputPath)) {
    if (Status applied = ApplyUnchecked(patch, rom, header, target, options, progress);
        !applied.ok())
      return applied;
    return WriteToDevice(header, target, outputPath, options, progress);
  }
  FileTarget file(outputPath);
  if (Status applied = ApplyUnchecked(patch, rom, header, target, options, progress, &file);
      !applied.ok())
    return applied;
  return file.Finish(header, options, progress);
}

}  // namespace

Status ApplyBpsImage(ByteSource& patch, std::span<const std::uint8_t> source, Bytes& target,
                     const BpsOptions& options, ProgressReporter& progress) {
  MemorySource original(source);
  return ApplyOrClear(patch, original, target, options, progress);
}

Status ApplyBpsImage(ByteSource& patch, std::span<const std::uint8_t> source, ImageBytes& target,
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
