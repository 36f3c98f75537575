#include "utilities/core/BpsReader.h"

#include "common/Hex.h"
#include "utilities/core/BpsFormat.h"

#include <algorithm>
#include <cstring>

namespace zelvane {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kCrcChunk = 1 << 20;
// "BPS1", three one-byte numbers and the footer.
constexpr std::uint64_t kSmallestPatch = sizeof kBpsMagic + 3 + kBpsFooterSize;

}  // namespace

Status BpsInvalid(const std::string& why) {
  return Status::Fail("Invalid BPS patch: " + why);
}

Status CheckBpsPatch(ByteSource& patch) {
  const std::uint64_t size = patch.Size();
  std::uint8_t magic[sizeof kBpsMagic] = {};
  if (size >= sizeof magic) {
    if (Status read = patch.ReadAt(0, magic); !read.ok()) return read;
  }
  if (!std::equal(magic, std::end(magic), kBpsMagic))
    return BpsInvalid("it does not begin with \"BPS1\"");
  if (size < kSmallestPatch) return BpsInvalid("it is too short to hold its header and checksums");
  Bytes chunk(static_cast<std::size_t>(std::min<std::uint64_t>(kCrcChunk, size)));
  std::uint32_t crc = 0;
  const std::uint64_t covered = size - 4;
  for (std::uint64_t at = 0; at < covered;) {
    const auto count =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), covered - at));
    if (Status read = patch.ReadAt(at, std::span(chunk).first(count)); !read.ok()) return read;
    crc = Crc32(std::span(chunk).first(count), crc);
    at += count;
  }
  std::uint8_t stored[4] = {};
  if (Status read = patch.ReadAt(covered, stored); !read.ok()) return read;
  if (ReadLittle32(stored) == crc) return Status::Ok();
  return BpsInvalid("its CRC32 is " + Crc32Text(crc) + " where it should be " +
                    Crc32Text(ReadLittle32(stored)) + "; it is damaged or was cut short");
}

BpsReader::BpsReader(ByteSource& patch, ProgressReporter& progress)
    : patch_(patch),
      progress_(progress),
      buffer_(kBufferSize),
      pos_(sizeof kBpsMagic),
      end_(patch.Size() - kBpsFooterSize) {}

Status BpsReader::Fill() {
  filled_ = static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, remaining()));
  start_ = pos_;
  if (filled_ == 0) return BpsInvalid("it reads past the end of its actions");
  progress_.SetProgressValue(static_cast<std::int64_t>(pos_));
  if (Status read = patch_.ReadAt(pos_, std::span(buffer_).first(filled_)); !read.ok()) {
    filled_ = 0;
    return read;
  }
  return Status::Ok();
}

Status BpsReader::Read(std::span<std::uint8_t> out) {
  for (std::size_t done = 0; done < out.size();) {
    if (pos_ < start_ || pos_ >= start_ + filled_) {
      if (Status filled = Fill(); !filled.ok()) return filled;
    }
    const auto at = static_cast<std::size_t>(pos_ - start_);
    const std::size_t count = std::min(out.size() - done, filled_ - at);
    std::memcpy(out.data() + done, buffer_.data() + at, count);
    done += count;
    pos_ += count;
  }
  return Status::Ok();
}

Status BpsReader::Number(std::uint64_t& value) {
  const std::uint64_t at = pos_;
  BpsNumberDecoder decoder;
  for (;;) {
    if (remaining() == 0)
      return BpsInvalid("the number at " + Hex(at) + " runs into the checksums");
    std::uint8_t b = 0;
    if (Status read = Read(std::span(&b, 1)); !read.ok()) return read;
    const BpsNumberDecoder::Step step = decoder.Add(b);
    if (step == BpsNumberDecoder::Step::kTooLong)
      return BpsInvalid("the number at " + Hex(at) + " is too long");
    if (step == BpsNumberDecoder::Step::kDone) break;
  }
  value = decoder.value();
  return Status::Ok();
}

}  // namespace zelvane
