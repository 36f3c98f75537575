/*
 * Reads and writes RetroArch's RZIP wrapper with libdeflate. InflateRzip checks the header, caps
 * the declared sizes, and inflates each chunk into a buffer of the declared total. It also returns
 * the chunk size, so DeflateRzip can write the content back split the same way. Both functions
 * hold their libdeflate object in a unique_ptr whose deleter frees it on every return path.
 */
#include "savestates/core/RzipStream.h"

#include <libdeflate.h>

#include <algorithm>
#include <memory>

namespace zelvane {
namespace {

constexpr std::uint8_t kSignature[] = {'#', 'R', 'Z', 'I', 'P', 'v', 0x01, '#'};
constexpr std::size_t kHeaderSize = 20;  // signature, chunk size, whole size
constexpr int kLevel = 6;                // what RetroArch itself uses

std::uint64_t LittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

void PutLittleEndian(Bytes& bytes, std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

Status Refuse(const std::string& why) {
  return Status::Fail("the compressed RetroArch state " + why);
}

struct FreeDecompressor {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
struct FreeCompressor {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

bool IsRzip(std::span<const std::uint8_t> file) {
  // Only the first six bytes are compared, so any version byte passes detection; InflateRzip then
  // requires all eight.
  return file.size() >= sizeof kSignature &&
         std::ranges::equal(file.first(6), std::span(kSignature, 6));
}

Status InflateRzip(std::span<const std::uint8_t> file, Bytes& content, std::uint32_t& chunkSize) {
  if (file.size() < kHeaderSize || !std::ranges::equal(file.first(8), kSignature))
    return Refuse("has a header this program does not know");
  // Header bytes 8 to 11 hold the chunk size and bytes 12 to 19 the total uncompressed size.
  chunkSize = static_cast<std::uint32_t>(LittleEndian(file, 8, 4));
  const std::uint64_t total = LittleEndian(file, 12, 8);
  // Rejecting a zero chunk size and capping both sizes keeps the allocation below bounded before
  // any data is inflated.
  if (chunkSize == 0 || chunkSize > kMaxStateBytes)
    return Refuse("declares an impossible chunk size");
  if (total > kMaxStateBytes) {
    return Refuse("declares " + std::to_string(total) +
                  " bytes, far more than any savestate holds");
  }
  std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater(
      libdeflate_alloc_decompressor());
  if (!inflater) return Status::Fail("out of memory");
  Bytes out(static_cast<std::size_t>(total));
  std::size_t at = kHeaderSize;
  std::size_t filled = 0;
  while (at < file.size()) {
    if (file.size() - at < 4) return Refuse("is cut short");
    const std::uint64_t length = LittleEndian(file, at, 4);
    at += 4;
    if (length > file.size() - at) return Refuse("is cut short");
    // Each chunk may fill a whole chunk or only what remains: with a total of 0x19000 and chunks
    // of 0x10000, the rooms are 0x10000 and then 0x9000. A chunk inflating past its room therefore
    // runs past the declared size.
    const std::size_t room = std::min<std::size_t>(chunkSize, out.size() - filled);
    std::size_t used = 0;
    std::size_t made = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(
        inflater.get(), file.data() + at, static_cast<std::size_t>(length), out.data() + filled,
        room, &used, &made);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE)
      return Refuse("inflates to more than its declared size");
    // used != length also refuses a chunk whose zlib stream ends before its stated length.
    if (result != LIBDEFLATE_SUCCESS || used != length) return Refuse("holds damaged data");
    if (made == 0) return Refuse("holds an empty chunk");
    filled += made;
    at += static_cast<std::size_t>(length);
  }
  // Fewer chunks than the declared total needs leave the buffer short of full.
  if (filled != out.size()) return Refuse("is cut short");
  content = std::move(out);
  return Status::Ok();
}

Status DeflateRzip(std::span<const std::uint8_t> content, std::uint32_t chunkSize, Bytes& file) {
  if (chunkSize == 0) return Status::Fail("a chunk size of zero");
  std::unique_ptr<libdeflate_compressor, FreeCompressor> deflater(
      libdeflate_alloc_compressor(kLevel));
  if (!deflater) return Status::Fail("out of memory");
  Bytes out(kSignature, kSignature + sizeof kSignature);
  PutLittleEndian(out, chunkSize, 4);
  PutLittleEndian(out, content.size(), 8);
  // One buffer sized for a full chunk serves every chunk, because the last chunk is never larger.
  Bytes chunk(libdeflate_zlib_compress_bound(deflater.get(), chunkSize));
  // Empty content produces only the 20-byte header.
  for (std::size_t at = 0; at < content.size(); at += chunkSize) {
    const std::size_t count = std::min<std::size_t>(chunkSize, content.size() - at);
    const std::size_t made = libdeflate_zlib_compress(deflater.get(), content.data() + at, count,
                                                      chunk.data(), chunk.size());
    // libdeflate returns 0 when the output does not fit the buffer, which is reported as a
    // failure.
    if (made == 0) return Status::Fail("cannot compress the state");
    PutLittleEndian(out, made, 4);
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(made));
  }
  file = std::move(out);
  return Status::Ok();
}

}  // namespace zelvane
