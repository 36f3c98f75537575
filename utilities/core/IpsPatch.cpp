#include "utilities/core/IpsPatch.h"

#include "common/Files.h"
#include "common/Hex.h"
#include "utilities/core/ImageBytes.h"
#include "utilities/core/IpsPieces.h"
#include "utilities/core/PatchApply.h"
#include "utilities/core/SmdPatch.h"
#include "utilities/core/ToolRun.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

namespace zelvane {
namespace {

constexpr std::uint8_t kHeader[] = {'P', 'A', 'T', 'C', 'H'};
constexpr std::uint8_t kEnd[] = {'E', 'O', 'F'};
// A 3-byte offset and a 16-bit length: no record reaches further, however long the patch.
constexpr std::uint64_t kReach = 0xFFFFFF + 0xFFFF;
constexpr std::size_t kBufferSize = 64 * 1024;
// A patch up to this size is read in one piece and kept for the second pass.
constexpr std::uint64_t kWholePatch = 16 << 20;

// Reads a patch front to back: whole when it is small enough, else through a small buffer, since
// a patch's records may repeat and so its size has no limit.
class PatchReader {
 public:
  explicit PatchReader(ByteSource& patch)
      : patch_(patch),
        size_(patch.Size()),
        buffer_(static_cast<std::size_t>(size_ <= kWholePatch ? size_ : kBufferSize)) {}
  std::uint64_t position() const { return pos_; }
  std::uint64_t remaining() const { return size_ - pos_; }
  // Back to the start for a second pass; a patch read whole is not read again.
  void Rewind() { pos_ = 0; }
  // The next `count` bytes (at most a record's 0xFFFF), or nothing when they cannot be read: then
  // `failure()` tells why. The caller has checked that they are there. They stay until the next
  // Take.
  const std::uint8_t* Take(std::size_t count) {
    if (pos_ < start_ || pos_ + count > start_ + filled_) [[unlikely]] {
      if (!Refill(count)) return nullptr;
    }
    const std::uint8_t* at = buffer_.data() + (pos_ - start_);
    pos_ += count;
    return at;
  }
  const Status& failure() const { return failure_; }
  // Whether the patch is read in one piece, which then stays.
  bool HeldWhole() const { return size_ <= kWholePatch; }
  // The whole patch, once it has been read through; the patch is held whole.
  std::span<const std::uint8_t> Whole() const { return std::span(buffer_).first(filled_); }
  void Skip(std::uint64_t count) { pos_ += count; }
  // Four short of the reading position: after a header, the record's place counted from 1.
  void Report(ProgressReporter& progress) const {
    progress.SetProgressValue(static_cast<std::int64_t>(pos_ - 4));
  }

 private:
  [[gnu::noinline]] bool Refill(std::size_t count) {
    start_ = pos_;
    filled_ = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), remaining()));
    if (filled_ < count) {
      filled_ = 0;
      failure_ = Status::Fail("read past the end of the patch");
      return false;
    }
    failure_ = patch_.ReadAt(start_, std::span(buffer_).first(filled_));
    if (failure_.ok()) return true;
    filled_ = 0;
    return false;
  }

  ByteSource& patch_;
  std::uint64_t size_;
  ImageBytes buffer_;
  std::uint64_t start_ = 0;
  std::size_t filled_ = 0;
  std::uint64_t pos_ = 0;
  Status failure_;
};

std::uint64_t Number(const std::uint8_t* bytes, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = value << 8 | bytes[i];
  return value;
}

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

enum class Next { kRecord, kEnd, kFailed };

// The next record, or the end marker; on a failure `failure` says why. The bar moves after the
// record's header and again after its data; the data itself is left for the caller to read or
// skip.
Next NextRecord(PatchReader& reader, Record& r, Status& failure, ProgressReporter& progress) {
  r = Record{reader.position()};
  const auto fail = [&failure](Status why) {
    failure = std::move(why);
    return Next::kFailed;
  };
  // A patch cut at a record's border looks whole but for its end marker.
  if (reader.remaining() == 0) {
    return fail(Status::Fail("Invalid IPS patch: it ends at " + Hex(r.at) +
                             " without \"EOF\"; it may have been cut short"));
  }
  if (reader.remaining() < 3) return fail(CutShort(r.at));
  const std::uint8_t* tag = reader.Take(3);
  if (tag == nullptr) return fail(reader.failure());
  if (std::equal(tag, tag + 3, kEnd)) {
    progress.SetProgressValue(static_cast<std::int64_t>(r.at + 1));  // as after a header
    return Next::kEnd;
  }
  r.offset = Number(tag, 3);  // before the next Take, which may refill the buffer under `tag`
  if (reader.remaining() < 2) return fail(CutShort(r.at));
  const std::uint8_t* length = reader.Take(2);
  if (length == nullptr) return fail(reader.failure());
  r.length = Number(length, 2);
  reader.Report(progress);
  if (r.length > 0) return reader.remaining() < r.length ? fail(CutShort(r.at)) : Next::kRecord;
  if (reader.remaining() < 3) return fail(CutShort(r.at));
  const std::uint8_t* run = reader.Take(3);
  if (run == nullptr) return fail(reader.failure());
  r.length = Number(run, 2);
  r.fill = run[2];
  reader.Report(progress);
  if (r.length == 0) {
    return fail(Status::Fail("Invalid IPS patch: the run-length record at " + Hex(r.at) +
                             " has a length of 0"));
  }
  r.run = true;
  return Next::kRecord;
}

Status ReadHeader(PatchReader& reader) {
  const std::uint8_t* header = reader.remaining() >= 5 ? reader.Take(5) : nullptr;
  if (header == nullptr && !reader.failure().ok()) return reader.failure();
  if (header == nullptr || !std::equal(header, header + 5, kHeader))
    return Status::Fail("Invalid IPS patch: it does not begin with \"PATCH\"");
  return Status::Ok();
}

// Reads the patch once through, checking every record; each is noted in `placed` when given.
Status SurveyPatch(PatchReader& reader, Shape& shape, ProgressReporter& progress,
                   std::vector<PlacedRecord>* placed = nullptr) {
  if (Status header = ReadHeader(reader); !header.ok()) return header;
  Status failure;
  for (Record record;;) {
    const Next next = NextRecord(reader, record, failure, progress);
    if (next == Next::kFailed) return failure;
    if (next == Next::kEnd) break;
    shape.reach = std::max(shape.reach, record.offset + record.length);
    if (placed != nullptr) {
      placed->push_back({static_cast<std::uint32_t>(record.offset),
                         static_cast<std::uint32_t>(reader.position()),
                         static_cast<std::uint16_t>(record.length), record.run, record.fill});
    }
    if (record.run) continue;
    reader.Skip(record.length);
    reader.Report(progress);
  }
  // Three more bytes give the length the result is cut to; anything else is ignored.
  if (reader.remaining() == 3) {
    if (const std::uint8_t* cut = reader.Take(3)) shape.cut = Number(cut, 3);
  }
  return Status::Ok();
}

// Records past the image's end lengthen it; the cut only ever shortens.
std::uint64_t OutputSize(const Shape& shape, std::uint64_t imageSize) {
  const std::uint64_t size = std::max(imageSize, shape.reach);
  return shape.cut && *shape.cut < size ? *shape.cut : size;
}

// Lays the records over `window`, the first bytes of the output, in patch order so that later
// ones win. The patch has been surveyed.
Status ApplyRecords(PatchReader& reader, std::span<std::uint8_t> window) {
  SilentProgress quiet;
  reader.Rewind();
  if (Status header = ReadHeader(reader); !header.ok()) return header;
  Status failure;
  for (Record record;;) {
    const Next next = NextRecord(reader, record, failure, quiet);
    if (next == Next::kFailed) return failure;
    if (next == Next::kEnd) return Status::Ok();
    const std::uint8_t* data = nullptr;
    if (!record.run) {
      data = reader.Take(static_cast<std::size_t>(record.length));
      if (data == nullptr) return reader.failure();
    }
    if (record.offset >= window.size()) continue;
    const auto count = static_cast<std::size_t>(
        std::min<std::uint64_t>(record.length, window.size() - record.offset));
    std::uint8_t* to = window.data() + record.offset;
    if (record.run) {
      std::memset(to, record.fill, count);
    } else {
      std::memcpy(to, data, count);
    }
  }
}

}  // namespace

Status PatchImage(std::span<const std::uint8_t> patch, Bytes& image, ProgressReporter& progress) {
  MemorySource source(patch);
  PatchReader reader(source);
  Shape shape;
  if (Status survey = SurveyPatch(reader, shape, progress); !survey.ok()) return survey;
  Bytes patched = image;
  patched.resize(OutputSize(shape, image.size()), 0);
  if (Status applied = ApplyRecords(reader, patched); !applied.ok()) return applied;
  image = std::move(patched);
  return Status::Ok();
}

Status PatchImage(ByteSource& patch, ImageBytes& image, ProgressReporter& progress) {
  PatchReader reader(patch);
  Shape shape;
  if (Status survey = SurveyPatch(reader, shape, progress); !survey.ok()) return survey;
  const std::size_t before = image.size();
  image.resize(static_cast<std::size_t>(OutputSize(shape, before)));
  if (image.size() > before)
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(before), image.end(), 0);
  return ApplyRecords(reader, image);
}

namespace {

// Only the first 16 MiB and 64 KiB can change: the ROM is read straight into the output's
// buffer and patched there, and the rest of a longer ROM streams through.
Status WritePatched(InputFile& rom, PatchReader& patch, const Shape& shape, ByteSink& output) {
  constexpr std::uint64_t kChunk = 256 * 1024;
  const std::uint64_t size = OutputSize(shape, rom.Size());
  const auto windowSize = static_cast<std::size_t>(std::min(size, kReach));
  ImageBytes buffer(windowSize);
  const auto fromRom = static_cast<std::size_t>(std::min<std::uint64_t>(windowSize, rom.Size()));
  if (Status read = rom.ReadAt(0, std::span(buffer).first(fromRom)); !read.ok()) return read;
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(fromRom), buffer.end(), 0);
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
  PatchReader reader(patch);
  Shape shape;
  // A patch held whole is read once: its records are noted and laid on the ROM piece by piece.
  std::vector<PlacedRecord> placed;
  std::vector<PlacedRecord>* noted = reader.HeldWhole() ? &placed : nullptr;
  // Room for a record every 16 bytes of patch, so that most patches note theirs without moving
  // them; memory not written is never touched.
  if (noted != nullptr) placed.reserve(static_cast<std::size_t>(patch.Size() / 16));
  if (Status survey = SurveyPatch(reader, shape, progress, noted); !survey.ok()) return survey;
  OutputFile output;
  if (Status created = output.Create(outputPath); !created.ok()) return created;
  const std::uint64_t size = OutputSize(shape, rom.Size());
  const Status written = noted != nullptr
                             ? WriteRecordsInPieces(rom, reader.Whole(), placed, size, output)
                             : WritePatched(rom, reader, shape, output);
  if (!written.ok()) return written;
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
