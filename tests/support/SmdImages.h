#pragma once
// The SMD copier form of a test's plain image, built block by block as copiers write it.

#include "common/SmdImage.h"

#include <span>

namespace zelvane::test {

/// `plain` (whole 16 KiB blocks) with a copier's header, or an all-zero one when `marked` is false.
inline Bytes SmdOf(const Bytes& plain, bool marked = true) {
  const std::size_t blocks = plain.size() / kSmdBlockSize;
  Bytes smd(kSmdHeaderSize, 0);
  if (marked) {
    smd[0] = static_cast<std::uint8_t>(blocks - 1);
    smd[1] = 0x03;
    smd[8] = 0xAA;
    smd[9] = 0xBB;
    smd[10] = 0x06;
  }
  smd.resize(kSmdHeaderSize + plain.size());
  for (std::size_t k = 0; k < blocks; ++k) {
    InterleaveBlock(std::span(plain).subspan(k * kSmdBlockSize, kSmdBlockSize),
                    std::span(smd).subspan(kSmdHeaderSize + k * kSmdBlockSize, kSmdBlockSize));
  }
  return smd;
}

}  // namespace zelvane::test
