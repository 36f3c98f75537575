/*
 * Parses place references such as "11BD8|I", maps a Genecyst offset to the same RAM byte in a KGen
 * file or to a RAM address, and reads or writes byte and word places through a FieldFile.
 * ReadPlace and WritePlace share FileOffsetOf and NoSuchPlace. For another emulator's layout, or a
 * KGen offset below the shift, both return a failing Status that names the place in hex, before
 * any file access. ReadSavestateKind reads the four-byte game marker and asks the catalog which
 * editor kind it belongs to.
 */
#include "savestates/core/SavestatePlaces.h"

#include <cstdio>

namespace zelvane {
namespace {

// -1 marks any character that is not a hex digit, and ParseHexOffset refuses the whole text on it.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::uint64_t> FileOffsetOf(const Place& place, SavestateLayout layout) {
  // PlaceFileOffset would give a RAM address here, but such a file does not hold the RAM as plain
  // bytes, so no file offset exists.
  if (layout == SavestateLayout::OtherEmulator) return std::nullopt;
  return PlaceFileOffset(place.offset, layout);
}

Status NoSuchPlace(const Place& place, SavestateLayout layout) {
  char text[24];
  // 24 characters hold the widest 64-bit value, 16 hex digits, with room to spare. The offset
  // 0x11BD8 prints as "11BD8".
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(place.offset));
  if (layout == SavestateLayout::OtherEmulator) {
    return Status::Fail(std::string("the place ") + text +
                        " lies in another emulator's state, which is read through its store");
  }
  // Only KGen reaches this line, because every Genecyst offset maps to itself.
  return Status::Fail(std::string("the place ") + text + " does not exist in a KGen savestate");
}

}  // namespace

std::optional<std::uint64_t> ParseHexOffset(std::string_view text) {
  // 15 digits keep the value clear of overflow; real offsets have five.
  if (text.empty() || text.size() > 15) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    // "1228A": 1, then 0x12, 0x122, 0x1228, then 0x1228A.
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

std::optional<Place> ParsePlace(std::string_view reference) {
  const auto bar = reference.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  Place place;
  // Finding the bar means the text is not empty, so back() has a character to read. The type comes
  // from the last character only, whatever lies between the bar and it.
  switch (reference.back()) {
    case 'I':
    case 'i':
      place.type = PlaceType::Word;
      break;
    case 'B':
    case 'b':
      place.type = PlaceType::Byte;
      break;
    default:
      return std::nullopt;
  }
  // "12299|I" gives a Word at 0x12299. An empty offset, as in "|B", gives nothing.
  const auto offset = ParseHexOffset(reference.substr(0, bar));
  if (!offset) return std::nullopt;
  place.offset = *offset;
  return place;
}

std::optional<std::uint64_t> PlaceFileOffset(std::uint64_t genecystOffset, SavestateLayout layout) {
  switch (layout) {
    case SavestateLayout::Genecyst:
      return genecystOffset;
    case SavestateLayout::KGen:
      // An offset below 0x3E0 lies in the part of a Genecyst file that KGen has no counterpart
      // for. 0x11BD8 gives 0x117F8.
      if (genecystOffset < kKGenShift) return std::nullopt;
      return genecystOffset - kKGenShift;
    case SavestateLayout::OtherEmulator:
      // Offsets before the Genecyst RAM image have no RAM address. 0x11BD8 gives 0xF760.
      if (genecystOffset < kGenecystRamOffset) return std::nullopt;
      return genecystOffset - kGenecystRamOffset;
  }
  // Reached only by a value outside the three enumerators.
  return std::nullopt;
}

Status ReadPlace(const FieldFile& file, const Place& place, SavestateLayout layout,
                 std::uint32_t& value) {
  const auto offset = FileOffsetOf(place, layout);
  if (!offset) return NoSuchPlace(place, layout);
  if (place.type == PlaceType::Byte) {
    std::uint8_t byte = 0;
    Status read = file.ReadByte(*offset, byte);
    // On a failed read, `value` keeps what the caller passed in.
    if (read.ok()) value = byte;
    return read;
  }
  std::uint16_t word = 0;
  Status read = file.ReadWord(*offset, word);
  if (read.ok()) value = word;
  return read;
}

Status WritePlace(FieldFile& file, const Place& place, SavestateLayout layout,
                  std::uint32_t value) {
  const auto offset = FileOffsetOf(place, layout);
  if (!offset) return NoSuchPlace(place, layout);
  const std::uint32_t limit = place.type == PlaceType::Byte ? 0xFF : 0xFFFF;
  // Writing 300 to a byte place fails with "does not fit in one byte" and leaves the file as it
  // was.
  if (value > limit) {
    return Status::Fail("the value " + std::to_string(value) + " does not fit in " +
                        (place.type == PlaceType::Byte ? "one byte" : "two bytes"));
  }
  if (place.type == PlaceType::Byte)
    return file.WriteByte(*offset, static_cast<std::uint8_t>(value));
  return file.WriteWord(*offset, static_cast<std::uint16_t>(value));
}

// Ties each marker offset to its layout's RAM offset plus 0xFFFC: 0x2478 + 0xFFFC = 0x12474, and
// 0x2098 + 0xFFFC = 0x12094 for KGen.
static_assert(kGenecystRamOffset + kGameMarkerRamOffset == kGenecystMarkerOffset);
static_assert(kKGenRamOffset + kGameMarkerRamOffset == kKGenMarkerOffset);

std::uint64_t GameMarkerOffset(SavestateLayout layout) {
  switch (layout) {
    case SavestateLayout::Genecyst:
      return kGenecystMarkerOffset;
    case SavestateLayout::KGen:
      return kKGenMarkerOffset;
    case SavestateLayout::OtherEmulator:
      return kGameMarkerRamOffset;
  }
  // Reached only by a value outside the three enumerators.
  return kGenecystMarkerOffset;
}

const SavestateEditorKind* ReadSavestateKind(const FieldFile& file, SavestateLayout layout) {
  // Another emulator's file holds its RAM only through a store.
  if (layout == SavestateLayout::OtherEmulator) return nullptr;
  Bytes marker;
  // A file too short to hold all four marker bytes fails the read and gives null.
  if (!file.Read(GameMarkerOffset(layout), 4, marker).ok()) return nullptr;
  return SavestateEditorKindFor(marker);
}

}  // namespace zelvane
