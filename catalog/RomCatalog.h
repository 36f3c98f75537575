#pragma once
// Recognising a ROM image from its cartridge header, and naming what was recognised.
// Header texts are 8-bit: each byte is one Latin-1 character.

#include "common/Status.h"

#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>

namespace zelvane {

inline constexpr std::uint64_t kLockOnBoundary = 0x200000;

/// The 14-character serial at 0x180, upper-cased, not trimmed.
std::string ReadRomSerial(std::istream& file);
/// The 96-character title area at 0x120, trimmed of spaces and upper-cased.
std::string ReadRomTitles(std::istream& file);
/// The second cartridge's serial at 0x200180, trimmed and upper-cased. Call only for files longer
/// than 0x200000 bytes.
std::string ReadLockOnSerial(std::istream& file);

/// The ROM type code: a catalog code, "U" (known serial, unknown titles) or "?" (unknown serial).
std::string IdentifyRom(std::string_view serial, std::string_view titles,
                        std::string_view lockOnSerial = {});

struct RomTypeRow {
  std::string_view code;
  std::string_view name;  // Latin-1
};
/// The catalog's 18 codes and display names, in the order of the string resources 700-717 (codes)
/// and 800-817 (names).
std::span<const RomTypeRow> RomTypeRows();

/// The display name of a code (Latin-1); "Unknown" (short) or "Unknown ROM" for codes not listed.
std::string RomTypeName(std::string_view code, bool shortName);

/// Reads the header of the file at `path` and recognises it, in the callers' order. Fails, with
/// the reason, when the file cannot be read or is not a regular file (a FIFO never blocks it).
Status IdentifyRomFile(const std::string& path, std::string& code, std::string& serial);

}  // namespace zelvane
