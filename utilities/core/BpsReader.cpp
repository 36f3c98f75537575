/*
 * Checks and reads BPS patches strictly in order through a 64 KiB buffer, adding each byte read to
 * a running CRC32. CheckBpsPatch tests the start, skips a silent reader to the footer and compares
 * checksums. Fill, Read, Skip and Number share one position, and CheckCrc holds only once that
 * position reaches the footer.
 */
#include "utilities/core/BpsReader.h"

#include "common/Hex.h"
#include "utilities/core/BpsFormat.h"

#include <algorithm>
#include <cstring>

namespace zelvane {
namespace {

// Both the refill size and the size from which Read bypasses the buffer.
constexpr std::size_t kBufferSize = 64 * 1024;
// "BPS1", three one-byte numbers and the footer.
constexpr std::uint64_t kSmallestPatch = sizeof kBpsMagic + 3 + kBpsFooterSize;

Status CrcMismatch(std::uint32_t actual, std::uint32_t stored) {
  return BpsInvalid("its CRC32 is " + Crc32Text(actual) + " where it should be " +
                    Crc32Text(stored) + "; it is damaged or was cut short");
}

}  // namespace

Status BpsInvalid(const std::string& why) {
  return Status::Fail("Invalid BPS patch: " + why);
}

Status CheckBpsStart(ByteSource& patch) {
  std::uint8_t magic[sizeof kBpsMagic] = {};
  if (patch.Size() >= sizeof magic) {
    if (Status read = patch.ReadAt(0, magic); !read.ok()) return read;
  }
  // The magic is tested before the length, so a file of another kind is named as such, not as too
  // short.
  if (!std::equal(magic, std::end(magic), kBpsMagic))
    return BpsInvalid("it does not begin with \"BPS1\"");
  if (patch.Size() < kSmallestPatch)
    return BpsInvalid("it is too short to hold its header and checksums");
  return Status::Ok();
}

Status CheckBpsPatch(ByteSource& patch) {
  if (Status start = CheckBpsStart(patch); !start.ok()) return start;
  SilentProgress quiet;
  BpsReader reader(patch, quiet);
  if (Status read = reader.Skip(reader.remaining()); !read.ok()) return read;
  return reader.CheckCrc();
}

// The magic is never read through the buffer, so the CRC is seeded with it; end_ relies on
// CheckBpsStart having ensured room for the footer.
BpsReader::BpsReader(ByteSource& patch, ProgressReporter& progress)
    : patch_(patch),
      progress_(progress),
      buffer_(kBufferSize),
      start_(sizeof kBpsMagic),
      pos_(sizeof kBpsMagic),
      end_(patch.Size() - kBpsFooterSize),
      crc_(Crc32(kBpsMagic)) {}

Status BpsReader::Fill() {
  start_ += filled_;
  filled_ = static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, remaining()));
  if (filled_ == 0) return BpsInvalid("it reads past the end of its actions");
  progress_.SetProgressValue(static_cast<std::int64_t>(pos_));
  const std::span<std::uint8_t> piece = std::span(buffer_).first(filled_);
  if (Status read = patch_.ReadAt(start_, piece); !read.ok()) {
    filled_ = 0;
    return read;
  }
  // The CRC is taken as pieces arrive, which works only because reading never goes back.
  crc_ = Crc32(piece, crc_);
  return Status::Ok();
}

// Reading is strictly in order, so the buffer always ends where the next piece begins; long
// stretches past the buffer go straight to their destination.
Status BpsReader::Read(std::span<std::uint8_t> out) {
  for (std::size_t done = 0; done < out.size();) {
    const std::size_t left = out.size() - done;
    // Example: 200000 bytes asked for with the buffer used up become one ReadAt into `out`; start_
    // jumps to the new pos_ with filled_ 0, so the next Fill starts there.
    if (pos_ == start_ + filled_ && left >= kBufferSize) {
      const std::span<std::uint8_t> direct = out.subspan(done);
      progress_.SetProgressValue(static_cast<std::int64_t>(pos_));
      if (Status read = patch_.ReadAt(pos_, direct); !read.ok()) return read;
      crc_ = Crc32(direct, crc_);
      start_ = pos_ += left;
      filled_ = 0;
      return Status::Ok();
    }
    if (pos_ == start_ + filled_) {
      if (Status filled = Fill(); !filled.ok()) return filled;
    }
    const auto at = static_cast<std::size_t>(pos_ - start_);
    const std::size_t count = std::min(left, filled_ - at);
    std::memcpy(out.data() + done, buffer_.data() + at, count);
    done += count;
    pos_ += count;
  }
  return Status::Ok();
}

Status BpsReader::Skip(std::uint64_t count) {
  // Every skipped byte still goes through Read so the CRC stays whole; scratch is never larger
  // than one buffer.
  Bytes scratch(static_cast<std::size_t>(std::min<std::uint64_t>(count, kBufferSize)));
  while (count > 0) {
    const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, scratch.size()));
    if (Status read = Read(std::span(scratch).first(piece)); !read.ok()) return read;
    count -= piece;
  }
  return Status::Ok();
}

Status BpsReader::CheckCrc() {
  std::uint8_t footer[kBpsFooterSize] = {};
  if (Status read = patch_.ReadAt(end_, footer); !read.ok()) return read;
  // The patch checksum covers the first 8 footer bytes; only the last four, the stored value, are
  // left out.
  const std::uint32_t crc = Crc32(std::span(footer).first(8), crc_);
  const std::uint32_t stored = ReadLittle32(std::span(footer).subspan(8));
  return crc == stored ? Status::Ok() : CrcMismatch(crc, stored);
}

Status BpsReader::Number(std::uint64_t& value) {
  if (QuickNumber(value)) return Status::Ok();
  const std::uint64_t at = pos_;
  BpsNumberDecoder decoder;
  for (;;) {
    // Tested before every byte, so an unfinished number fails instead of running into the footer.
    if (remaining() == 0)
      return BpsInvalid("the number at " + Hex(at) + " runs into the checksums");
    std::uint8_t b = 0;
    // Buffered bytes are already in the CRC; only past the buffer does Read refill it.
    if (pos_ < start_ + filled_) {
      b = buffer_[static_cast<std::size_t>(pos_++ - start_)];
    } else if (Status read = Read(std::span(&b, 1)); !read.ok()) {
      return read;
    }
    const BpsNumberDecoder::Step step = decoder.Add(b);
    if (step == BpsNumberDecoder::Step::kTooLong)
      return BpsInvalid("the number at " + Hex(at) + " is too long");
    if (step == BpsNumberDecoder::Step::kDone) break;
  }
  value = decoder.value();
  return Status::Ok();
}

}  // namespace zelvane
