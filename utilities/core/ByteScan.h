#pragma once
// Finding the first byte that differs, eight bytes to a comparison and four comparisons to a
// step: the tools that compare whole images spend most of their time here.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zelvane {

namespace byte_scan {

inline std::uint64_t Load(const std::uint8_t* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The first differing byte of two words that differ.
inline std::size_t FirstSetByte(std::uint64_t difference) {
  if constexpr (std::endian::native == std::endian::little)
    return static_cast<std::size_t>(std::countr_zero(difference)) / 8;
  return static_cast<std::size_t>(std::countl_zero(difference)) / 8;
}

}  // namespace byte_scan

/// The first place where `a` and `b` differ, or `count` when they do not.
inline std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b,
                                   std::size_t count) {
  using byte_scan::Load;
  std::size_t at = 0;
  for (; at + 32 <= count; at += 32) {
    const std::uint64_t any =
        (Load(a + at) ^ Load(b + at)) | (Load(a + at + 8) ^ Load(b + at + 8)) |
        (Load(a + at + 16) ^ Load(b + at + 16)) | (Load(a + at + 24) ^ Load(b + at + 24));
    if (any != 0) break;
  }
  for (; at + 8 <= count; at += 8) {
    const std::uint64_t difference = Load(a + at) ^ Load(b + at);
    if (difference != 0) return at + byte_scan::FirstSetByte(difference);
  }
  for (; at < count; ++at) {
    if (a[at] != b[at]) return at;
  }
  return count;
}

/// The first byte of `a` that is not zero, or `count` when all are.
inline std::size_t FirstNonZero(const std::uint8_t* a, std::size_t count) {
  using byte_scan::Load;
  std::size_t at = 0;
  for (; at + 32 <= count; at += 32) {
    if ((Load(a + at) | Load(a + at + 8) | Load(a + at + 16) | Load(a + at + 24)) != 0) break;
  }
  for (; at + 8 <= count; at += 8) {
    const std::uint64_t word = Load(a + at);
    if (word != 0) return at + byte_scan::FirstSetByte(word);
  }
  for (; at < count; ++at) {
    if (a[at] != 0) return at;
  }
  return count;
}

}  // namespace zelvane
