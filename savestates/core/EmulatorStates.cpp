/*
 * Recognises three savestate forms by their leading text and finds where the 68000 work RAM lies
 * in each, filling a StateRam with a form name, an offset and a swap flag. LocateStateRam
 * dispatches on the prefix. BlastEm states are walked section by section. Genesis Plus GX states
 * are checked for version and exact size, and use a fixed offset. RetroArch states are walked
 * block by block up to a "MEM " block, whose contents are located as a Genesis Plus GX state, with
 * the block's start added to the offset.
 */
#include "savestates/core/EmulatorStates.h"

#include "savestates/core/RzipStream.h"

#include <algorithm>
#include <string_view>

namespace zelvane {
namespace {

using Span = std::span<const std::uint8_t>;

// LocateBlastEm compares all eight bytes, while detection uses only the six-letter prefix, so a
// BlastEm state of another version is detected and then refused with a message.
constexpr std::string_view kBlastEmMagic{"BLSTSZ\x01\x07", 8};
constexpr std::string_view kBlastEmPrefix = "BLSTSZ";
constexpr std::string_view kGpgxPrefix = "GENPLUS-GX ";
constexpr std::string_view kRaState = "RASTATE";
constexpr std::uint16_t kBlastEmWorkRam = 10;
constexpr std::uint64_t kGpgxSize = 0xFD000;
constexpr std::uint64_t kGpgxRam = 0x10;
constexpr std::size_t kGpgxVersionSize = 16;

bool StartsWith(Span bytes, std::string_view text) {
  return bytes.size() >= text.size() &&
         std::equal(text.begin(), text.end(), bytes.begin(),
                    [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

// Most significant byte first: bytes 00 01 00 00 with count 4 give 0x10000. The caller ensures
// that at + count lies within bytes.
std::uint64_t BigEndian(Span bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

std::uint64_t LittleEndian(Span bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  // Least significant byte first: bytes 00 00 01 00 with count 4 give 0x10000.
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// Every section is walked, so a damaged one anywhere is found before anything is written.
Status LocateBlastEm(Span state, StateRam& ram) {
  if (!StartsWith(state, kBlastEmMagic))
    return Status::Fail("the BlastEm state is of a version this program does not know");
  bool found = false;
  std::size_t at = kBlastEmMagic.size();
  while (at < state.size()) {
    // A section header is a two-byte big-endian id followed by a four-byte big-endian length, so
    // fewer than six bytes left cannot hold one.
    if (state.size() - at < 6) return Status::Fail("the BlastEm state ends inside a section");
    const auto id = static_cast<std::uint16_t>(BigEndian(state, at, 2));
    const std::uint64_t length = BigEndian(state, at + 2, 4);
    at += 6;
    // The length is compared with the bytes left rather than added to at, so a huge length cannot
    // wrap around.
    if (length > state.size() - at) {
      return Status::Fail("a section of the BlastEm state runs past the end of the file");
    }
    // Only the first work RAM section is used; any later one with the same id is only
    // bounds-checked.
    if (id == kBlastEmWorkRam && !found) {
      // One byte of the size in KiB, then the RAM in the console's order.
      if (length != kWorkRamSize + 1 || state[at] != kWorkRamSize / 1024) {
        return Status::Fail("the BlastEm state's work RAM is not 64 KiB");
      }
      ram = {"BlastEm", at + 1, false};
      found = true;
    }
    at += static_cast<std::size_t>(length);
  }
  if (!found) return Status::Fail("the BlastEm state holds no work RAM");
  return Status::Ok();
}

// "GENPLUS-GX 1.7.6": the core loads 1.7.5 and later, and only states of its one size.
bool KnownGpgxVersion(Span state) {
  // All 16 bytes must be present before positions up to 15 are indexed.
  if (state.size() < kGpgxVersionSize) return false;
  const auto digit = [&](std::size_t at) { return state[at] >= '0' && state[at] <= '9'; };
  // Positions 11, 13 and 15 follow the 11-character prefix, so only single-digit parts are read:
  // "1.7.6" gives 176 and passes, "1.7.4" fails, and "1.10.0" fails because position 14 is not
  // '.'.
  if (!digit(11) || state[12] != '.' || !digit(13) || state[14] != '.' || !digit(15)) return false;
  const int version = (state[11] - '0') * 100 + (state[13] - '0') * 10 + (state[15] - '0');
  return version >= 175;
}

Status LocateGpgx(Span state, std::uint64_t base, StateRam& ram) {
  if (!KnownGpgxVersion(state))
    return Status::Fail("the Genesis Plus GX state is of a version this program does not know");
  if (state.size() != kGpgxSize) {
    return Status::Fail("the Genesis Plus GX state has " + std::to_string(state.size()) +
                        " bytes instead of " + std::to_string(kGpgxSize));
  }
  // base is where the core's bytes start in the file (0 alone, or the MEM block's data inside
  // RetroArch), so the offset counts from the file's start.
  ram = {"Genesis Plus GX", base + kGpgxRam, true};
  return Status::Ok();
}

// The core's bytes are the "MEM " block; other blocks are skipped by their padded length.
Status LocateRaState(Span state, StateRam& ram) {
  // Byte 7 follows the seven letters of "RASTATE" and must be version 1.
  if (state.size() < 8 || state[7] != 1)
    return Status::Fail("the RetroArch state is of a version this program does not know");
  std::size_t at = 8;
  while (at < state.size()) {
    if (state.size() - at < 8) return Status::Fail("the RetroArch state ends inside a block");
    const Span id = state.subspan(at, 4);
    // A block header is a four-character id followed by a four-byte little-endian length.
    const std::uint64_t length = LittleEndian(state, at + 4, 4);
    at += 8;
    if (length > state.size() - at) {
      return Status::Fail("a block of the RetroArch state runs past the end of the file");
    }
    if (StartsWith(id, "MEM ")) {
      const Span core = state.subspan(at, static_cast<std::size_t>(length));
      if (!StartsWith(core, kGpgxPrefix))
        return Status::Fail("the RetroArch state holds no Genesis Plus GX state");
      Status found = LocateGpgx(core, at, ram);
      if (found.ok()) ram.form = "RetroArch (Genesis Plus GX)";
      return found;
    }
    if (StartsWith(id, "END ")) break;
    // Blocks are padded to a multiple of 8, so a length of 13 skips 16 bytes; the clamp to the
    // bytes left lets a padded last block end the loop instead of pushing at past the end.
    at +=
        static_cast<std::size_t>(std::min<std::uint64_t>((length + 7) / 8 * 8, state.size() - at));
  }
  return Status::Fail("the RetroArch state holds no \"MEM \" block");
}

}  // namespace

bool HasEmulatorStateSignature(std::span<const std::uint8_t> file) {
  // Only prefixes are checked here; LocateStateRam still has to accept the bytes, and a compressed
  // file must be inflated before that.
  return StartsWith(file, kBlastEmPrefix) || StartsWith(file, kGpgxPrefix) ||
         StartsWith(file, kRaState) || IsRzip(file);
}

Status LocateStateRam(std::span<const std::uint8_t> state, StateRam& ram) {
  if (StartsWith(state, kBlastEmPrefix)) return LocateBlastEm(state, ram);
  if (StartsWith(state, kGpgxPrefix)) return LocateGpgx(state, 0, ram);
  if (StartsWith(state, kRaState)) return LocateRaState(state, ram);
  return Status::Fail("the file is not a savestate of BlastEm or Genesis Plus GX");
}

}  // namespace zelvane
