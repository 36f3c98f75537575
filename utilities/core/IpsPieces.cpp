#include "utilities/core/IpsPieces.h"

#include "utilities/core/ImageBytes.h"

#include <algorithm>
#include <cstring>

namespace zelvane {
namespace {

// Small enough for the second-level cache, large enough that a record (at most 0xFFFF bytes)
// meets at most two pieces.
constexpr std::uint64_t kPiece = 256 * 1024;

// A piece's records take their bytes from all over the patch when its records are not in ROM
// order: those of a record this many ahead are asked for early.
constexpr std::uint32_t kAhead = 8;

// The records meeting piece p are indices[first[p] .. first[p + 1]), in patch order.
struct Buckets {
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> indices;
};

Buckets ByPiece(const std::vector<PlacedRecord>& records, std::uint64_t size) {
  const auto pieces = static_cast<std::size_t>((size + kPiece - 1) / kPiece);
  Buckets b;
  b.first.assign(pieces + 1, 0);
  const auto each = [&](auto&& visit) {
    for (std::uint32_t i = 0; i < records.size(); ++i) {
      const PlacedRecord& r = records[i];
      if (r.offset >= size) continue;
      const std::uint64_t end = std::min<std::uint64_t>(r.offset + r.length, size);
      for (std::uint64_t p = r.offset / kPiece; p <= (end - 1) / kPiece; ++p) visit(p, i);
    }
  };
  each([&](std::uint64_t p, std::uint32_t) { ++b.first[p + 1]; });
  for (std::size_t p = 0; p < pieces; ++p) b.first[p + 1] += b.first[p];
  b.indices.resize(b.first[pieces]);
  std::vector<std::uint32_t> next(b.first.begin(), b.first.end() - 1);
  each([&](std::uint64_t p, std::uint32_t i) { b.indices[next[p]++] = i; });
  return b;
}

// Most records are a few bytes long: copied inline by two fixed-size copies that may overlap,
// rather than through a call that first works out how to copy.
template <std::size_t kWidth>
void CopyOverlapping(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
  std::memcpy(to, from, kWidth);
  std::memcpy(to + n - kWidth, from + n - kWidth, kWidth);
}

void CopyBytes(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
  if (n > 64) {
    std::memcpy(to, from, n);
  } else if (n >= 32) {
    CopyOverlapping<32>(to, from, n);
  } else if (n >= 16) {
    CopyOverlapping<16>(to, from, n);
  } else if (n >= 8) {
    CopyOverlapping<8>(to, from, n);
  } else if (n >= 4) {
    CopyOverlapping<4>(to, from, n);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

// The part of `r` inside the piece at `at`, laid on it.
void Lay(const PlacedRecord& r, std::span<const std::uint8_t> patch, std::uint64_t at,
         std::span<std::uint8_t> piece) {
  const std::uint64_t from = std::max<std::uint64_t>(r.offset, at);
  const std::uint64_t to = std::min<std::uint64_t>(r.offset + r.length, at + piece.size());
  std::uint8_t* dest = piece.data() + (from - at);
  if (r.run) {
    std::memset(dest, r.fill, to - from);
  } else {
    CopyBytes(dest, patch.data() + r.data + (from - r.offset), to - from);
  }
}

}  // namespace

Status WriteRecordsInPieces(InputFile& rom, std::span<const std::uint8_t> patch,
                            const std::vector<PlacedRecord>& records, std::uint64_t size,
                            ByteSink& output) {
  const Buckets buckets = ByPiece(records, size);
  ImageBytes buffer(static_cast<std::size_t>(std::min(kPiece, size)));
  for (std::uint64_t at = 0, p = 0; at < size; at += kPiece, ++p) {
    const std::span<std::uint8_t> piece =
        std::span(buffer).first(static_cast<std::size_t>(std::min(kPiece, size - at)));
    const auto fromRom = static_cast<std::size_t>(
        at < rom.Size() ? std::min<std::uint64_t>(piece.size(), rom.Size() - at) : 0);
    if (Status read = rom.ReadAt(at, piece.first(fromRom)); !read.ok()) return read;
    std::fill(piece.begin() + static_cast<std::ptrdiff_t>(fromRom), piece.end(), 0);
    const std::uint32_t end = buckets.first[p + 1];
    for (std::uint32_t k = buckets.first[p]; k < end; ++k) {
      if (k + kAhead < end)
        __builtin_prefetch(patch.data() + records[buckets.indices[k + kAhead]].data);
      Lay(records[buckets.indices[k]], patch, at, piece);
    }
    if (Status written = output.Write(piece); !written.ok()) return written;
  }
  return Status::Ok();
}

}  // namespace zelvane
