/*
 * Converts between a plain ROM image and the SMD copier layout: a 512-byte header, then 16 KiB
 * blocks that store a block's odd plain bytes in the first half and its even bytes in the second.
 * InterleaveBlock and DeinterleaveBlock convert one block, with SSE2 when built with it and plain
 * loops otherwise. SmdBlockCount and SmdFileOffset map lengths and addresses. JudgeRomForm uses
 * these to choose BIN or SMD from a file's first bytes and its length.
 */
#include "common/SmdImage.h"

#include <algorithm>
#include <array>
#include <string>
// ZELVANE_PORTABLE_SMD builds the plain loops also where SSE2 exists, so that they are tested.
#if defined(__SSE2__) && !defined(ZELVANE_PORTABLE_SMD)
#define ZELVANE_SMD_SSE2 1
#include <emmintrin.h>
#endif

namespace zelvane {
namespace {

constexpr std::size_t kHalf = kSmdBlockSize / 2;
constexpr std::size_t kMarkOffset = 0x100;
constexpr std::array<std::uint8_t, 4> kSegaMark = {'S', 'E', 'G', 'A'};

}  // namespace

bool HoldsSegaMark(std::span<const std::uint8_t> image) {
  // An image shorter than 0x104 bytes cannot hold the mark and gives false.
  return image.size() >= kMarkOffset + kSegaMark.size() &&
         std::equal(kSegaMark.begin(), kSegaMark.end(), image.begin() + kMarkOffset);
}

namespace {

bool FirstBlockHoldsSegaMark(std::span<const std::uint8_t> start) {
  if (start.size() < kSmdHeaderSize + kSmdBlockSize) return false;
  std::array<std::uint8_t, kSmdBlockSize> plain{};
  DeinterleaveBlock(start.subspan(kSmdHeaderSize, kSmdBlockSize), plain);
  return HoldsSegaMark(plain);
}

std::string Blocks(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " block" : " blocks");
}

Status CheckMarkedSmd(std::span<const std::uint8_t> start, std::uint64_t size) {
  const std::optional<std::uint64_t> blocks = SmdBlockCount(size);
  if (!blocks) {
    return Status::Fail("not a valid SMD image: its length, " + std::to_string(size) +
                        " bytes, is not 512 + a multiple of 16384");
  }
  if (*blocks == 0) return Status::Fail("not a valid SMD image: a header and no 16 KiB blocks");
  // Header byte 0 holds the block count less one, so a file of 2 blocks must hold 1 there.
  const std::uint64_t claimed = start[0] + 1u;
  if (*blocks > kSmdMaxBlocks || claimed != *blocks) {
    return Status::Fail("not a valid SMD image: its header says " + Blocks(claimed) +
                        " of 16 KiB, the file holds " + Blocks(*blocks));
  }
  return Status::Ok();
}

}  // namespace

// The vector paths do what the plain loops say, sixteen bytes at a time.
void InterleaveBlock(std::span<const std::uint8_t> plain, std::span<std::uint8_t> stored) {
#ifdef ZELVANE_SMD_SSE2
  const __m128i low = _mm_set1_epi16(0x00FF);
  for (std::size_t i = 0; i < kSmdBlockSize; i += 32) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plain.data() + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plain.data() + i + 16));
    // On x86 the low byte of each 16-bit lane is the even plain byte; masked or shifted values
    // stay at most 0xFF, so the saturating pack never clamps.
    const __m128i even = _mm_packus_epi16(_mm_and_si128(a, low), _mm_and_si128(b, low));
    const __m128i odd = _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
    // Each turn turns 32 plain bytes into 16 odd ones at i/2 and 16 even ones at kHalf + i/2.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(stored.data() + i / 2), odd);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(stored.data() + kHalf + i / 2), even);
  }
#else
  for (std::size_t j = 0; j < kHalf; ++j) {
    stored[j] = plain[2 * j + 1];
    stored[kHalf + j] = plain[2 * j];
  }
#endif
}

void DeinterleaveBlock(std::span<const std::uint8_t> stored, std::span<std::uint8_t> plain) {
#ifdef ZELVANE_SMD_SSE2
  for (std::size_t j = 0; j < kHalf; j += 16) {
    const __m128i odd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored.data() + j));
    const __m128i even =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored.data() + kHalf + j));
    // Unpacking even with odd puts each even byte before its odd partner, giving back 32 plain
    // bytes per turn.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(plain.data() + 2 * j),
                     _mm_unpacklo_epi8(even, odd));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(plain.data() + 2 * j + 16),
                     _mm_unpackhi_epi8(even, odd));
  }
#else
  for (std::size_t j = 0; j < kHalf; ++j) {
    plain[2 * j + 1] = stored[j];
    plain[2 * j] = stored[kHalf + j];
  }
#endif
}

std::optional<std::uint64_t> SmdBlockCount(std::uint64_t size) {
  // A file of exactly the header gives 0 blocks, which the callers refuse or pass over.
  if (size < kSmdHeaderSize || (size - kSmdHeaderSize) % kSmdBlockSize != 0) return std::nullopt;
  return (size - kSmdHeaderSize) / kSmdBlockSize;
}

std::uint64_t SmdFileOffset(std::uint64_t address) {
  const std::uint64_t block = address / kSmdBlockSize;
  const std::uint64_t within = address % kSmdBlockSize;
  // Address 0x4003 is block 1, offset 3, odd, so stored at 1: 512 + 16384 + 1 = 16897.
  const std::uint64_t stored = (within % 2 == 1) ? within / 2 : kHalf + within / 2;
  return kSmdHeaderSize + block * kSmdBlockSize + stored;
}

Status JudgeRomForm(std::span<const std::uint8_t> start, std::uint64_t size, RomForm& form) {
  form = RomForm::Bin;
  // A mark at 0x100 of the raw bytes means BIN at once, whatever the length.
  if (HoldsSegaMark(start)) return Status::Ok();
  const bool marked = start.size() >= 10 && start[8] == 0xAA && start[9] == 0xBB;
  if (marked) {
    if (Status fits = CheckMarkedSmd(start, size); !fits.ok()) return fits;
    form = RomForm::Smd;
  } else if (SmdBlockCount(size).value_or(0) > 0 && FirstBlockHoldsSegaMark(start)) {
    form = RomForm::Smd;
  }
  return Status::Ok();
}

}  // namespace zelvane
