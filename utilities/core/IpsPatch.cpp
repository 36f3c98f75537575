#include "utilities/core/IpsPatch.h"

#include "common/Files.h"
#include "common/Hex.h"
#include "utilities/core/ToolRun.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace zelvane {
namespace {

constexpr std::uint8_t kHeader[] = {'P', 'A', 'T', 'C', 'H'};
constexpr std::uint8_t kEnd[] = {'E', 'O', 'F'};

// Walks the patch; every read is checked against the patch's end.
class PatchReader {
 public:
  explicit PatchReader(std::span<const std::uint8_t> patch) : patch_(patch) {}
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return patch_.size() - pos_; }
  bool Take(std::size_t count, std::span<const std::uint8_t>& out) {
    if (count > remaining()) return false;
    out = patch_.subspan(pos_, count);
    pos_ += count;
    return true;
  }
  bool Number(std::size_t width, std::size_t& value) {
    std::span<const std::uint8_t> bytes;
    if (!Take(width, bytes)) return false;
    value = 0;
    for (const std::uint8_t b : bytes) value = value << 8 | b;
    return true;
  }
  // Four short of the reading position: after a header, the record's place counted from 1.
  void Report(ProgressReporter& progress) const {
    progress.SetProgressValue(static_cast<std::int64_t>(pos_ - 4));
  }

 private:
  std::span<const std::uint8_t> patch_;
  std::size_t pos_ = 0;
};

// One record of the patch: `length` bytes of `data`, or `length` copies of `fill` for a run.
struct Record {
  std::uint64_t offset;
  std::uint64_t length;
  const std::uint8_t* data;
  std::uint8_t fill;
};

// Everything a patch says, checked before any output is made.
struct Plan {
  std::vector<Record> records;
  std::optional<std::uint64_t> cut;
};

Status CutShort(std::size_t record) {
  return Status::Fail("Invalid IPS patch: the record at " + Hex(record) +
                      " runs past the end of the patch");
}

// The rest of one record, after its offset; the bar moves after the record's header and again
// after its data.
Status ReadRecord(PatchReader& reader, std::size_t at, std::size_t offset, Plan& plan,
                  ProgressReporter& progress) {
  std::size_t length = 0;
  if (!reader.Number(2, length)) return CutShort(at);
  reader.Report(progress);
  if (length > 0) {
    std::span<const std::uint8_t> data;
    if (!reader.Take(length, data)) return CutShort(at);
    reader.Report(progress);
    plan.records.push_back({offset, length, data.data(), 0});
    return Status::Ok();
  }
  std::size_t count = 0;
  std::span<const std::uint8_t> fill;
  if (!reader.Number(2, count) || !reader.Take(1, fill)) return CutShort(at);
  reader.Report(progress);
  if (count == 0) {
    return Status::Fail("Invalid IPS patch: the run-length record at " + Hex(at) +
                        " has a length of 0");
  }
  plan.records.push_back({offset, count, nullptr, fill[0]});
  return Status::Ok();
}

Status ReadPlan(std::span<const std::uint8_t> patch, Plan& plan, ProgressReporter& progress) {
  PatchReader reader(patch);
  std::span<const std::uint8_t> header;
  if (!reader.Take(5, header) || !std::equal(header.begin(), header.end(), kHeader))
    return Status::Fail("Invalid IPS patch: it does not begin with \"PATCH\"");
  // A patch that simply stops after a whole record is applied up to there.
  while (reader.remaining() > 0) {
    const std::size_t at = reader.position();
    std::span<const std::uint8_t> tag;
    if (reader.remaining() >= 3 && std::equal(kEnd, kEnd + 3, patch.begin() + at)) {
      (void)reader.Take(3, tag);
      progress.SetProgressValue(static_cast<std::int64_t>(at + 1));  // as after a header
      // Three more bytes give the length the result is cut to; anything else is ignored.
      std::size_t cut = 0;
      if (reader.remaining() == 3 && reader.Number(3, cut)) plan.cut = cut;
      break;
    }
    std::size_t offset = 0;
    if (!reader.Number(3, offset)) return CutShort(at);
    if (Status read = ReadRecord(reader, at, offset, plan, progress); !read.ok()) return read;
  }
  return Status::Ok();
}

// Records past the ROM's end lengthen it; the cut only ever shortens.
std::uint64_t OutputSize(const Plan& plan, std::uint64_t romSize) {
  std::uint64_t size = romSize;
  for (const Record& r : plan.records) size = std::max(size, r.offset + r.length);
  return plan.cut && *plan.cut < size ? *plan.cut : size;
}

// Lays the records over the output bytes from `start`, in patch order, so later ones win.
void ApplyRecords(const Plan& plan, std::uint64_t start, std::span<std::uint8_t> chunk) {
  const std::uint64_t end = start + chunk.size();
  for (const Record& r : plan.records) {
    const std::uint64_t from = std::max(r.offset, start);
    const std::uint64_t to = std::min(r.offset + r.length, end);
    if (from >= to) continue;
    std::uint8_t* out = chunk.data() + (from - start);
    if (r.data == nullptr) {
      std::memset(out, r.fill, to - from);
    } else {
      std::memcpy(out, r.data + (from - r.offset), to - from);
    }
  }
}

}  // namespace

Status PatchImage(std::span<const std::uint8_t> patch, Bytes& image, ProgressReporter& progress) {
  Plan plan;
  if (Status read = ReadPlan(patch, plan, progress); !read.ok()) return read;
  image.resize(OutputSize(plan, image.size()), 0);
  ApplyRecords(plan, 0, image);
  return Status::Ok();
}

namespace {

// The ROM streams through one chunk at a time; bytes past its end start as zeros.
Status WritePatched(InputFile& rom, const Plan& plan, ByteSink& output) {
  constexpr std::uint64_t kChunk = 256 * 1024;
  const std::uint64_t size = OutputSize(plan, rom.Size());
  Bytes buffer(static_cast<std::size_t>(std::min(kChunk, size)));
  for (std::uint64_t at = 0; at < size; at += kChunk) {
    const std::span<std::uint8_t> chunk(buffer.data(), std::min(kChunk, size - at));
    const std::uint64_t fromRom = at < rom.Size() ? std::min(chunk.size(), rom.Size() - at) : 0;
    if (Status read = rom.ReadAt(at, chunk.first(fromRom)); !read.ok()) return read;
    std::fill(chunk.begin() + static_cast<std::ptrdiff_t>(fromRom), chunk.end(), 0);
    ApplyRecords(plan, at, chunk);
    if (Status written = output.Write(chunk); !written.ok()) return written;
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
  Bytes patchBytes;
  Plan plan;
  if (Status read = patch.ReadAll(patchBytes); !read.ok()) return read;
  if (Status read = ReadPlan(patchBytes, plan, progress); !read.ok()) return read;
  OutputFile output;
  if (Status created = output.Create(outputPath); !created.ok()) return created;
  if (Status written = WritePatched(rom, plan, output); !written.ok()) return written;
  return output.Commit();
}

}  // namespace

Status ApplyIpsPatch(const std::string& romPath, const std::string& patchPath,
                     const std::string& outputPath, ProgressReporter& progress) {
  return FinishTool(progress, PatchFiles(romPath, patchPath, outputPath, progress), "ROM Patched.");
}

}  // namespace zelvane
