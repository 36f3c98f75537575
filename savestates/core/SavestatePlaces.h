#pragma once
// Where the 68000 work memory lies in Genecyst and KGen savestates, and the place references
// ("11BD8|I") by which the savestate editors name a value in it. States of other emulators are
// read through a store of their RAM (savestates/core/EmulatorStateStore.h).

#include "catalog/EditorKinds.h"
#include "common/FieldFile.h"
#include "common/Status.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zelvane {

/// OtherEmulator: a state of BlastEm or Genesis Plus GX, whose first bytes tell its form; its
/// places are RAM addresses.
enum class SavestateLayout { Genecyst, KGen, OtherEmulator };

/// File offsets of the RAM image (68000 address 0xFF0000) in each layout.
inline constexpr std::uint64_t kGenecystRamOffset = 0x2478;
inline constexpr std::uint64_t kKGenRamOffset = 0x2098;
/// KGen keeps the image this much lower in the file; references are written in Genecyst offsets.
inline constexpr std::uint64_t kKGenShift = kGenecystRamOffset - kKGenRamOffset;

enum class PlaceType { Word, Byte };  // "I": 16-bit big-endian; "B": one byte

struct Place {
  std::uint64_t offset = 0;  // in the Genecyst layout
  PlaceType type = PlaceType::Byte;
  bool operator==(const Place&) const = default;
};

/// A hexadecimal offset without prefix ("11BD8"); nothing for an empty or non-hexadecimal text.
std::optional<std::uint64_t> ParseHexOffset(std::string_view text);
/// "offset|type": the offset is what precedes the first bar, the type the last character ("I" or
/// "B", either case). Any other reference names nothing.
std::optional<Place> ParsePlace(std::string_view reference);

/// The file offset of a Genecyst offset in `layout` (for another emulator's state, the RAM
/// address); nothing when the layout has no such place.
std::optional<std::uint64_t> PlaceFileOffset(std::uint64_t genecystOffset, SavestateLayout layout);

/// A value in a Genecyst or KGen file; another emulator's state has no plain file offsets.
Status ReadPlace(const FieldFile& file, const Place& place, SavestateLayout layout,
                 std::uint32_t& value);
/// Refuses a value that does not fit the place's width rather than storing part of it.
Status WritePlace(FieldFile& file, const Place& place, SavestateLayout layout, std::uint32_t value);

/// The game marker: four bytes at RAM offset 0xFFFC.
inline constexpr std::uint64_t kGameMarkerRamOffset = 0xFFFC;
/// For another emulator's state, the RAM address its store reads.
std::uint64_t GameMarkerOffset(SavestateLayout layout);

/// The editor kind whose marker the file holds in `layout`, compared exactly; null for another
/// marker, a file too short to hold one, or another emulator's state (read through its store).
const SavestateEditorKind* ReadSavestateKind(const FieldFile& file, SavestateLayout layout);

}  // namespace zelvane
