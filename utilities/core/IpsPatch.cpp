#include "utilities/core/IpsPatch.h"

#include "common/Files.h"
#include "common/Hex.h"
#include "utilities/core/PatchApply.h"
#include "utilities/core/SmdPatch.h"
#include "utilities/core/ToolRun.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

namespace zelvane {
namespace {

constexpr std::uint8_t kHeader[] = {'P', 'A', 'T', 'C', 'H'};
constexpr std::uint8_t kEnd[] = {'E', 'O', 'F'};
// A 3-byte offset and a 16-bit length: no record reaches further, however long the patch.
constexpr std::uint64_t kReach = 0xFFFFFF + 0xFFFF;
constexpr std::size_t kBufferSize = 64 * 1024;

// Reads a patch front to back through a small buffer: a patch's records may repeat, so its size
// has no limit and it is never held whole.
class PatchReader {
 public:
  explicit PatchReader(ByteSource& patch) : patch_(patch), buffer_(kBufferSize) {}
  std::uint64_t position() const { return pos_; }
  std::uint64_t remaining() const { return patch_.Size() - pos_; }
  // `out.size()` bytes; the caller has checked that they are there.
  Status Read(std::span<std::uint8_t> out) {
    for (std::size_t done = 0; done < out.size();) {
      if (pos_ < start_ || pos_ >= start_ + filled_) {
        filled_ = static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, remaining()));
        start_ = pos_;
        if (filled_ == 0) return Status::Fail("read past the end of the patch");
        if (Status read = patch_.ReadAt(pos_, std::span(buffer_).first(filled_)); !read.ok()) {
          filled_ = 0;
          return read;
        }
      }
      const auto at = static_cast<std::size_t>(pos_ - start_);
      const std::size_t count = std::min(out.size() - done, filled_ - at);
      std::memcpy(out.data() + done, buffer_.data() + at, count);
      done += count;
      pos_ += count;
    }
    return Status::Ok();
  }
  Status Number(std::size_t width, std::uint64_t& value) {
    std::uint8_t bytes[3] = {};
    if (Status read = Read(std::span(bytes, width)); !read.ok()) return read;
    value = 0;
    for (std::size_t i = 0; i < width; ++i) value = value << 8 | bytes[i];
    return Status::Ok();
  }
  void Skip(std::uint64_t count) { pos_ += count; }
  // Four short of the reading position: after a header, the record's place counted from 1.
  void Report(ProgressReporter& progress) const {
    progress.SetProgressValue(static_cast<std::int64_t>(pos_ - 4));
  }

 private:
  ByteSource& patch_;
  Bytes buffer_;
  std::uint64_t start_ = 0;
  std::size_t filled_ = 0;
  std::uint64_t pos_ = 0;
};

// One record as read: `length` bytes of data from the patch, or `length` copies of `fill`.
struct Record {
  std::uint64_t at;  // where it begins in the patch
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  bool run = false;
  std::uint8_t fill = 0;
};

// What the whole patch does to the size of the image, learnt before any output is made.
struct Shape {
  std::uint64_t reach = 0;  // the end of the furthest record
  std::optional<std::uint64_t> cut;
};

Status CutShort(std::uint64_t record) {
  return Status::Fail("Invalid IPS patch: the record at " + Hex(record) +
                      " runs past the end of the patch");
}

// The next record, or nothing at the end marker. The bar moves after the record's header and
// again after its data; the data itself is left for the caller to read or skip.
Status NextRecord(PatchReader& reader, std::optional<Record>& record, ProgressReporter& progress) {
  Record r{reader.position()};
  record.reset();
  // A patch cut at a record's border looks whole but for its end marker.
  if (reader.remaining() == 0) {
    return Status::Fail("Invalid IPS patch: it ends at " + Hex(r.at) +
                        " without \"EOF\"; it may have been cut short");
  }
  if (reader.remaining() < 3) return CutShort(r.at);
  std::uint8_t tag[3] = {};
  if (Status read = reader.Read(tag); !read.ok()) return read;
  if (std::equal(tag, tag + 3, kEnd)) {
    progress.SetProgressValue(static_cast<std::int64_t>(r.at + 1));  // as after a header
    return Status::Ok();
  }
  if (reader.remaining() < 2) return CutShort(r.at);
  r.offset = std::uint64_t{tag[0]} << 16 | std::uint64_t{tag[1]} << 8 | tag[2];
  if (Status read = reader.Number(2, r.length); !read.ok()) return read;
  reader.Report(progress);
  if (r.length > 0) {
    if (reader.remaining() < r.length) return CutShort(r.at);
    record = r;
    return Status::Ok();
  }
  if (reader.remaining() < 3) return CutShort(r.at);
  if (Status read = reader.Number(2, r.length); !read.ok()) return read;
  if (Status read = reader.Read(std::span(&r.fill, 1)); !read.ok()) return read;
  reader.Report(progress);
  if (r.length == 0) {
    return Status::Fail("Invalid IPS patch: the run-length record at " + Hex(r.at) +
                        " has a length of 0");
  }
  r.run = true;
  record = r;
  return Status::Ok();
}

Status ReadHeader(PatchReader& reader) {
  std::uint8_t header[5] = {};
  if (reader.remaining() >= 5) {
    if (Status read = reader.Read(header); !read.ok()) return read;
  }
  if (!std::equal(header, header + 5, kHeader))
    return Status::Fail("Invalid IPS patch: it does not begin with \"PATCH\"");
  return Status::Ok();
}

// Reads the patch once through, checking every record, without keeping any of them.
Status SurveyPatch(ByteSource& patch, Shape& shape, ProgressReporter& progress) {
  PatchReader reader(patch);
  if (Status header = ReadHeader(reader); !header.ok()) return header;
  for (std::optional<Record> record;;) {
    if (Status next = NextRecord(reader, record, progress); !next.ok()) return next;
    if (!record) break;
    shape.reach = std::max(shape.reach, record->offset + record->length);
    if (record->run) continue;
    reader.Skip(record->length);
    reader.Report(progress);
  }
  // Three more bytes give the length the result is cut to; anything else is ignored.
  std::uint64_t cut = 0;
  if (reader.remaining() == 3 && reader.Number(3, cut).ok()) shape.cut = cut;
  return Status::Ok();
}

// Records past the image's end lengthen it; the cut only ever shortens.
std::uint64_t OutputSize(const Shape& shape, std::uint64_t imageSize) {
  const std::uint64_t size = std::max(imageSize, shape.reach);
  return shape.cut && *shape.cut < size ? *shape.cut : size;
}

// Lays the records over `window`, the first bytes of the output, in patch order so that later
// ones win.
Status ApplyRecords(ByteSource& patch, std::span<std::uint8_t> window) {
  PatchReader reader(patch);
  SilentProgress quiet;
  Bytes data(0xFFFF);
  if (Status header = ReadHeader(reader); !header.ok()) return header;
  for (std::optional<Record> record;;) {
    if (Status next = NextRecord(reader, record, quiet); !next.ok()) return next;
    if (!record) return Status::Ok();
    const std::span<std::uint8_t> bytes(data.data(), record->length);
    if (!record->run) {
      if (Status read = reader.Read(bytes); !read.ok()) return read;
    }
    if (record->offset >= window.size()) continue;
    const auto count = static_cast<std::size_t>(
        std::min<std::uint64_t>(record->length, window.size() - record->offset));
    std::uint8_t* to = window.data() + record->offset;
    if (record->run) {
      std::memset(to, record->fill, count);
    } else {
      std::memcpy(to, bytes.data(), count);
    }
  }
}

}  // namespace

Status PatchImage(std::span<const std::uint8_t> patch, Bytes& image, ProgressReporter& progress) {
  MemorySource source(patch);
  Shape shape;
  if (Status survey = SurveyPatch(source, shape, progress); !survey.ok()) return survey;
  Bytes patched = image;
  patched.resize(OutputSize(shape, image.size()), 0);
  if (Status applied = ApplyRecords(source, patched); !applied.ok()) return applied;
  image = std::move(patched);
  return Status::Ok();
}

namespace {

// Only the first 16 MiB and 64 KiB can change: they are patched in memory, and the rest of a
// longer ROM streams through.
Status WritePatched(InputFile& rom, ByteSource& patch, const Shape& shape, ByteSink& output) {
  constexpr std::uint64_t kChunk = 256 * 1024;
  const std::uint64_t size = OutputSize(shape, rom.Size());
  const std::uint64_t windowSize = std::min(size, kReach);
  Bytes buffer(static_cast<std::size_t>(windowSize));
  const std::span<std::uint8_t> fromRom =
      std::span(buffer).first(static_cast<std::size_t>(std::min(windowSize, rom.Size())));
  if (Status read = rom.ReadAt(0, fromRom); !read.ok()) return read;
  if (Status applied = ApplyRecords(patch, buffer); !applied.ok()) return applied;
  if (Status written = output.Write(buffer); !written.ok()) return written;
  for (std::uint64_t at = windowSize; at < size; at += kChunk) {
    buffer.resize(static_cast<std::size_t>(std::min(kChunk, size - at)));
    if (Status read = rom.ReadAt(at, buffer); !read.ok()) return read;
    if (Status written = output.Write(buffer); !written.ok()) return written;
  }
  return Status::Ok();
}

Status PatchFiles(const std::string& romPath, const std::string& patchPath,
                  const std::string& outputPath, ProgressReporter& progress) {
  if (Status distinct = RefuseSameFile(outputPath, romPath); !distinct.ok()) return distinct;
  if (Status distinct = RefuseSameFile(outputPath, patchPath); !distinct.ok()) return distinct;
  InputFile rom;
  InputFile patch;
  if (Status opened = rom.Open(romPath); !opened.ok()) return opened;
  if (Status opened = patch.Open(patchPath); !opened.ok()) return opened;
  progress.SetStatusText("Patching ROM...");
  progress.SetProgressRange(0, static_cast<std::int64_t>(patch.Size()));
  progress.SetProgressValue(0);
  Shape shape;
  if (Status survey = SurveyPatch(patch, shape, progress); !survey.ok()) return survey;
  OutputFile output;
  if (Status created = output.Create(outputPath); !created.ok()) return created;
  if (Status written = WritePatched(rom, patch, shape, output); !written.ok()) return written;
  return ReplaceTarget(output, progress);
}

}  // namespace

Status ApplyIpsPatch(const std::string& romPath, const std::string& patchPath,
                     const std::string& outputPath, ProgressReporter& progress) {
  if (PatchesThroughImage(romPath))
    return ApplyPatches({romPath, {patchPath}, outputPath}, progress);
  Status result = Status::Ok();
  try {
    result = PatchFiles(romPath, patchPath, outputPath, progress);
  } catch (const std::bad_alloc&) {
    result = Status::Fail("not enough memory to patch " + romPath);
  }
  return FinishTool(progress, std::move(result), "ROM Patched.");
}

}  // namespace zelvane
