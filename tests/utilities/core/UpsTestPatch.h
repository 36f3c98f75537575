#pragma once
// UPS patches made for the tests straight from the format's description: every byte that differs
// between source and target starts or continues a hunk of XOR bytes.

#include "tests/utilities/core/BpsTestPatch.h"

#include <algorithm>

namespace zelvane::test {

inline void PutUpsNumber(std::uint64_t value, Bytes& out) {
  for (;;) {
    const auto low = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
    if (value == 0) {
      out.push_back(low | 0x80);
      return;
    }
    out.push_back(low);
    --value;
  }
}

inline void PutLittle32(std::uint32_t value, Bytes& out) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

/// Everything before the footer: magic, sizes and hunks.
inline Bytes UpsBody(const Bytes& source, const Bytes& target) {
  Bytes patch = {'U', 'P', 'S', '1'};
  PutUpsNumber(source.size(), patch);
  PutUpsNumber(target.size(), patch);
  const std::size_t reach = std::max(source.size(), target.size());
  auto at = [](const Bytes& b, std::size_t i) -> std::uint8_t { return i < b.size() ? b[i] : 0; };
  std::size_t last = 0;
  for (std::size_t i = 0; i < reach; ++i) {
    if (at(source, i) == at(target, i)) continue;
    PutUpsNumber(i - last, patch);
    for (; i < reach && at(source, i) != at(target, i); ++i)
      patch.push_back(at(source, i) ^ at(target, i));
    patch.push_back(0);
    last = i + 1;
  }
  return patch;
}

/// Ends `body` with the source and target CRC32s given and its own.
inline Bytes UpsFinish(Bytes body, std::uint32_t sourceCrc, std::uint32_t targetCrc) {
  PutLittle32(sourceCrc, body);
  PutLittle32(targetCrc, body);
  PutLittle32(ReferenceCrc32(body), body);
  return body;
}

inline Bytes UpsPatchOf(const Bytes& source, const Bytes& target) {
  return UpsFinish(UpsBody(source, target), ReferenceCrc32(source), ReferenceCrc32(target));
}

}  // namespace zelvane::test
