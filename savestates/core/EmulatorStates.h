#pragma once
// Where today's emulators keep the 68000 work RAM in their savestates: BlastEm's own states (a
// walk over numbered sections), Genesis Plus GX states (a fixed place, words byte-swapped), and
// RetroArch's "RASTATE" blocks around the latter. RetroArch's compression is undone before this.

#include "common/Status.h"

#include <cstdint>
#include <span>
#include <string>

namespace zelvane {

inline constexpr std::uint64_t kWorkRamSize = 0x10000;

/// The RAM image inside a state's (uncompressed) bytes.
struct StateRam {
  std::string form;          // for messages: "BlastEm", "Genesis Plus GX"...
  std::uint64_t offset = 0;  // of the byte of 68000 address 0xFF0000
  bool swapped = false;      // words in the host's order: address n lies at offset + (n ^ 1)
};

/// The file starts as one of the forms above (or RetroArch's compressed wrapper).
bool HasEmulatorStateSignature(std::span<const std::uint8_t> file);

/// Finds the RAM in `state`, or says why the bytes are not a state of a known form.
Status LocateStateRam(std::span<const std::uint8_t> state, StateRam& ram);

}  // namespace zelvane
