#include "utilities/core/IpsPatch.h"

#include "utilities/core/FileIo.h"
#include "utilities/core/ToolRun.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zelvane {
namespace {

constexpr std::uint8_t kHeader[] = {'P', 'A', 'T', 'C', 'H'};
constexpr std::uint8_t kEnd[] = {'E', 'O', 'F'};

std::string Hex(std::size_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%zX", value);
  return text;
}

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

 private:
  std::span<const std::uint8_t> patch_;
  std::size_t pos_ = 0;
};

void Place(Bytes& image, std::size_t offset, std::span<const std::uint8_t> data) {
  if (image.size() < offset + data.size()) image.resize(offset + data.size(), 0);
  std::copy(data.begin(), data.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

void Fill(Bytes& image, std::size_t offset, std::size_t count, std::uint8_t value) {
  if (image.size() < offset + count) image.resize(offset + count, 0);
  std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(offset), count, value);
}

Status CutShort(std::size_t record) {
  return Status::Fail("Invalid IPS patch: the record at " + Hex(record) +
                      " runs past the end of the patch");
}

// The rest of one record, after its offset.
Status ApplyRecord(PatchReader& reader, std::size_t record, std::size_t offset, Bytes& image) {
  std::size_t length = 0;
  if (!reader.Number(2, length)) return CutShort(record);
  if (length > 0) {
    std::span<const std::uint8_t> data;
    if (!reader.Take(length, data)) return CutShort(record);
    Place(image, offset, data);
    return Status::Ok();
  }
  std::size_t count = 0;
  std::span<const std::uint8_t> fill;
  if (!reader.Number(2, count) || !reader.Take(1, fill)) return CutShort(record);
  if (count == 0) {
    return Status::Fail("Invalid IPS patch: the run-length record at " + Hex(record) +
                        " has a length of 0");
  }
  Fill(image, offset, count, fill[0]);
  return Status::Ok();
}

// After "EOF" three more bytes give the length the result is cut to; anything else is ignored.
void ApplyTruncation(PatchReader& reader, Bytes& image) {
  std::size_t length = 0;
  if (reader.remaining() == 3 && reader.Number(3, length) && length < image.size())
    image.resize(length);
}

}  // namespace

Status PatchImage(std::span<const std::uint8_t> patch, Bytes& image, ProgressReporter& progress) {
  PatchReader reader(patch);
  std::span<const std::uint8_t> header;
  if (!reader.Take(5, header) || !std::equal(header.begin(), header.end(), kHeader))
    return Status::Fail("Invalid IPS patch: it does not begin with \"PATCH\"");
  const auto total = static_cast<std::int64_t>(patch.size());
  auto report = [&] {
    progress.SetProgressValue(
        std::min<std::int64_t>(total, static_cast<std::int64_t>(reader.position()) - 4));
  };
  // A patch that simply stops after a whole record is applied up to there.
  while (reader.remaining() > 0) {
    const std::size_t record = reader.position();
    std::span<const std::uint8_t> tag;
    if (reader.remaining() >= 3 && std::equal(kEnd, kEnd + 3, patch.begin() + record)) {
      (void)reader.Take(3, tag);
      ApplyTruncation(reader, image);
      break;
    }
    std::size_t offset = 0;
    if (!reader.Number(3, offset)) return CutShort(record);
    if (Status applied = ApplyRecord(reader, record, offset, image); !applied.ok()) return applied;
    report();
  }
  return Status::Ok();
}

namespace {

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
  Bytes image;
  Bytes patchBytes;
  if (Status read = rom.ReadAll(image); !read.ok()) return read;
  if (Status read = patch.ReadAll(patchBytes); !read.ok()) return read;
  if (Status patched = PatchImage(patchBytes, image, progress); !patched.ok()) return patched;
  OutputFile output;
  if (Status created = output.Create(outputPath); !created.ok()) return created;
  if (Status written = output.Write(image); !written.ok()) return written;
  return output.Commit();
}

}  // namespace

Status ApplyIpsPatch(const std::string& romPath, const std::string& patchPath,
                     const std::string& outputPath, ProgressReporter& progress) {
  return FinishTool(progress, PatchFiles(romPath, patchPath, outputPath, progress), "ROM Patched.");
}

}  // namespace zelvane
