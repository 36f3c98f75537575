#include "utilities/core/BpsPatch.h"

#include "common/Files.h"
#include "common/Hex.h"
#include "utilities/core/BpsFormat.h"
#include "utilities/core/BpsReader.h"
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

// Where the actions stand: how much of the target is written, and the two relative offsets.
struct Cursor {
  std::uint64_t sourceRelative = 0;
  std::uint64_t targetRelative = 0;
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

Status ActionFailure(std::uint64_t at, const std::string& what) {
  return BpsInvalid("the action at " + Hex(at) + " " + what);
}

// Moves a relative offset by a patch number, keeping it within 0..limit.
bool Move(std::uint64_t number, std::uint64_t& offset, std::uint64_t limit) {
  const std::uint64_t distance = number >> 1;
  if (number & 1) {
    if (distance > offset) return false;
    offset -= distance;
    return true;
  }
  if (offset > limit || distance > limit - offset) return false;
  offset += distance;
  return true;
}

// Appends `length` bytes copied from `from` in the target itself, as if one at a time: a copy that
// overlaps what it writes repeats the bytes between.
void CopyWithin(Bytes& target, std::size_t from, std::size_t length) {
  const std::size_t at = target.size();
  target.resize(at + length);
  std::uint8_t* bytes = target.data();
  const std::size_t gap = at - from;
  if (gap == 1) {
    std::memset(bytes + at, bytes[from], length);
    return;
  }
  for (std::size_t done = 0; done < length;) {
    const std::size_t count = std::min(length - done, gap);
    std::memcpy(bytes + at + done, bytes + from + done, count);
    done += count;
  }
}

void Append(Bytes& target, std::span<const std::uint8_t> bytes) {
  target.insert(target.end(), bytes.begin(), bytes.end());
}

Status ApplyAction(BpsReader& reader, std::span<const std::uint8_t> source,
                   std::uint64_t targetSize, Cursor& cursor, Bytes& target) {
  const std::uint64_t at = reader.position();
  std::uint64_t number = 0;
  if (Status n = reader.Number(number); !n.ok()) return n;
  const auto kind = static_cast<BpsAction>(number & 3);
  const std::uint64_t length = (number >> 2) + 1;
  const std::uint64_t written = target.size();
  if (length > targetSize - written) return ActionFailure(at, "writes past the end of the target");
  const auto size = static_cast<std::size_t>(length);
  switch (kind) {
    case BpsAction::kSourceRead:
      if (written > source.size() || length > source.size() - written)
        return ActionFailure(at, "reads past the end of the source");
      Append(target, source.subspan(static_cast<std::size_t>(written), size));
      return Status::Ok();
    case BpsAction::kTargetRead:
      if (length > reader.remaining()) return ActionFailure(at, "runs past the end of the patch");
      target.resize(target.size() + size);
      return reader.Read(std::span(target).last(size));
    case BpsAction::kSourceCopy: {
      std::uint64_t& from = cursor.sourceRelative;
      if (Status n = reader.Number(number); !n.ok()) return n;
      if (!Move(number, from, source.size()) || length > source.size() - from)
        return ActionFailure(at, "copies from outside the source");
      Append(target, source.subspan(static_cast<std::size_t>(from), size));
      from += length;
      return Status::Ok();
    }
    case BpsAction::kTargetCopy: {
      std::uint64_t& from = cursor.targetRelative;
      if (Status n = reader.Number(number); !n.ok()) return n;
      if (!Move(number, from, written) || from >= written)
        return ActionFailure(at, "copies target bytes not yet written");
      CopyWithin(target, static_cast<std::size_t>(from), size);
      from += length;
      return Status::Ok();
    }
  }
  return Status::Ok();
}

Status ApplyActions(BpsReader& reader, std::span<const std::uint8_t> source, const Header& header,
                    Bytes& target) {
  Cursor cursor;
  target.reserve(static_cast<std::size_t>(header.targetSize));
  while (reader.remaining() > 0) {
    if (Status applied = ApplyAction(reader, source, header.targetSize, cursor, target);
        !applied.ok())
      return applied;
  }
  if (target.size() != header.targetSize) {
    return BpsInvalid("its actions end after " + std::to_string(target.size()) + " of the " +
                      std::to_string(header.targetSize) + " bytes of the patched ROM");
  }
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
Status ReadAndApply(ByteSource& patch, std::span<const std::uint8_t> source, Header& header,
                    Bytes& target, const BpsOptions& options, ProgressReporter& progress) {
  BpsReader reader(patch, progress);
  if (Status read = ReadHeader(patch, reader, header, options); !read.ok()) return read;
  if (Status checked = CheckSource(patch, header, source, options, progress); !checked.ok())
    return checked;
  if (Status applied = ApplyActions(reader, source, header, target); !applied.ok()) return applied;
  return reader.CheckCrc();
}

Status Apply(ByteSource& patch, std::span<const std::uint8_t> source, Bytes& target,
             const BpsOptions& options, ProgressReporter& progress) {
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
  Bytes source;
  if (Status read = rom.ReadAll(source); !read.ok()) return read;
  Bytes target;
  if (Status applied = ApplyBpsImage(patch, source, target, options, progress); !applied.ok())
    return applied;
  OutputFile output;
  if (Status created = output.Create(outputPath); !created.ok()) return created;
  if (Status written = output.Write(target); !written.ok()) return written;
  return output.Commit();
}

}  // namespace

Status ApplyBpsImage(ByteSource& patch, std::span<const std::uint8_t> source, Bytes& target,
                     const BpsOptions& options, ProgressReporter& progress) {
  target.clear();
  Status result = Apply(patch, source, target, options, progress);
  if (!result.ok()) Bytes().swap(target);
  return result;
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
  Status result = Status::Ok();
  try {
    result = PatchFiles(romPath, patchPath, outputPath, options, progress);
  } catch (const std::bad_alloc&) {
    result = Status::Fail("not enough memory to patch " + romPath);
  }
  return FinishTool(progress, std::move(result), "ROM Patched.");
}

}  // namespace zelvane
