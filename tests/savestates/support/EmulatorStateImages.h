#pragma once
// Savestates of today's emulators built from their published layouts: BlastEm's sections, the
// Genesis Plus GX core's fixed layout with byte-swapped words, RetroArch's "RASTATE" blocks and
// its "#RZIPv" chunks (here zlib streams of stored blocks, so no compressor is involved).

#include "common/Status.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace zelvane::test {

inline constexpr std::size_t kStateRamSize = 0x10000;
inline constexpr std::size_t kGpgxStateSize = 0xFD000;

/// A work RAM of a running game: a pattern, the game marker at 0xFFFC, rings 0x1234 at 0xFE21 and
/// three lives at 0xFE12.
inline Bytes GameRam(const std::string& marker = "init") {
  Bytes ram(kStateRamSize);
  for (std::size_t i = 0; i < ram.size(); ++i) ram[i] = static_cast<std::uint8_t>(i * 7 + 3);
  std::copy(marker.begin(), marker.end(), ram.begin() + 0xFFFC);
  ram[0xFE21] = 0x12;
  ram[0xFE22] = 0x34;
  ram[0xFE12] = 3;
  return ram;
}

inline void Append(Bytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

inline void AppendNumber(Bytes& out, std::uint64_t value, int bytes, bool bigEndian) {
  for (int i = 0; i < bytes; ++i) {
    const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

inline void AppendBlastEmSection(Bytes& out, std::uint16_t id, const Bytes& payload) {
  AppendNumber(out, id, 2, true);
  AppendNumber(out, payload.size(), 4, true);
  out.insert(out.end(), payload.begin(), payload.end());
}

/// Sections before and after the RAM, of ids it knows and one it does not, id 0 among them.
inline Bytes BlastEmState(const Bytes& ram) {
  Bytes state;
  Append(state, std::string("BLSTSZ\x01\x07", 8));
  AppendBlastEmSection(state, 0, Bytes(4, 0x11));
  AppendBlastEmSection(state, 1, Bytes(85, 0x22));
  AppendBlastEmSection(state, 99, Bytes(3, 0x33));
  Bytes work{0x40};
  work.insert(work.end(), ram.begin(), ram.end());
  AppendBlastEmSection(state, 10, work);
  AppendBlastEmSection(state, 11, Bytes(8193, 0x44));
  return state;
}

/// The core's own bytes: the version text, the RAM as little-endian words, then the rest.
inline Bytes GpgxState(const Bytes& ram, const std::string& version = "GENPLUS-GX 1.7.6") {
  Bytes state(kGpgxStateSize);
  for (std::size_t i = 0; i < state.size(); ++i) state[i] = static_cast<std::uint8_t>(i * 3 + 1);
  std::copy(version.begin(), version.end(), state.begin());
  for (std::size_t n = 0; n < ram.size(); ++n) state[0x10 + (n ^ 1)] = ram[n];
  return state;
}

inline void AppendRaBlock(Bytes& out, const std::string& id, const Bytes& payload) {
  Append(out, id);
  AppendNumber(out, payload.size(), 4, false);
  out.insert(out.end(), payload.begin(), payload.end());
  out.resize(out.size() + (8 - payload.size() % 8) % 8, 0);
}

/// RetroArch's wrapper; with `replay`, a recording block of an odd length comes first.
inline Bytes RaState(const Bytes& core, bool replay = false) {
  Bytes state;
  Append(state, "RASTATE");
  state.push_back(1);
  if (replay) AppendRaBlock(state, "RPLY", Bytes(5, 0x55));
  AppendRaBlock(state, "MEM ", core);
  AppendRaBlock(state, "END ", {});
  return state;
}

/// A zlib stream of stored deflate blocks holding `data`.
inline Bytes StoredZlib(const Bytes& data) {
  Bytes out{0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t count = std::min<std::size_t>(0xFFFF, data.size() - at);
    out.push_back(at + count == data.size() ? 1 : 0);
    AppendNumber(out, count, 2, false);
    AppendNumber(out, ~count & 0xFFFF, 2, false);
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + count));
    at += count;
  } while (at < data.size());
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  AppendNumber(out, b << 16 | a, 4, true);
  return out;
}

/// RetroArch's compression around `content` in chunks of `chunkSize`, declaring `declared` bytes
/// (by default the true size).
inline Bytes RzipState(const Bytes& content, std::uint32_t chunkSize,
                       std::uint64_t declared = UINT64_MAX) {
  Bytes file;
  Append(file, std::string("#RZIPv\x01#", 8));
  AppendNumber(file, chunkSize, 4, false);
  AppendNumber(file, declared == UINT64_MAX ? content.size() : declared, 8, false);
  for (std::size_t at = 0; at < content.size(); at += chunkSize) {
    const auto end = content.begin() + static_cast<std::ptrdiff_t>(
                                           std::min<std::size_t>(at + chunkSize, content.size()));
    const Bytes chunk = StoredZlib(Bytes(content.begin() + static_cast<std::ptrdiff_t>(at), end));
    AppendNumber(file, chunk.size(), 4, false);
    file.insert(file.end(), chunk.begin(), chunk.end());
  }
  return file;
}

}  // namespace zelvane::test
