/*
 * Moves special stage layouts between memory and disk in two ways. Layout files are a 1024-cell
 * grid, optionally followed by an 8-byte trailer, and are written whole through OutputFile and
 * Commit. ROMs and savestates are read or patched in place through FieldFile. RomStageOffset turns
 * a ROM type and stage number into the offset those in-place calls need. CountSpheres and
 * SpacedHex summarise cell bytes for display.
 */
#include "editors/core/StageFiles.h"

#include "common/FieldFile.h"
#include "common/Files.h"
#include "common/Hex.h"
#include "editors/core/Sonic3Layout.h"
#include "fields/SphereGridCodec.h"

namespace zelvane {

SphereCounts CountSpheres(const Bytes& cells) {
  SphereCounts counts;
  for (const std::uint8_t code : cells) {
    // Any code other than the six named ones counts as undrawn.
    switch (code) {
      case kSphereEmpty:
        break;
      case kSphereRed:
        ++counts.red;
        break;
      case kSphereBlue:
        ++counts.blue;
        break;
      case kSphereStar:
        ++counts.bumpers;
        break;
      case kSphereRing:
        ++counts.rings;
        break;
      case kSphereYellow:
        ++counts.yellow;
        break;
      default:
        ++counts.undrawn;
        break;
    }
  }
  return counts;
}

Status ReadStageFile(const std::string& path, StageFile& out) {
  InputFile file;
  if (Status opened = file.Open(path); !opened.ok()) return opened;
  const std::uint64_t size = file.Size();
  // The size is checked before anything is read. 0x400 means cells only, and 0x408 means cells
  // plus an 8-byte trailer.
  if (size != kSphereGridCells && size != kStageFileSize) {
    return Status::Fail(path + " is " + std::to_string(size) + " bytes (" + Hex(size) +
                        "); a layout file holds 1024 (0x400) or 1032 (0x408) bytes");
  }
  Bytes bytes;
  if (Status read = file.ReadAll(bytes); !read.ok()) return read;
  StageFile stage;
  stage.cells.assign(bytes.begin(), bytes.begin() + kSphereGridCells);
  // The trailer is filled only for a 0x408 file, taking its last 8 bytes.
  if (size == kStageFileSize) stage.trailer.emplace(bytes.begin() + kSphereGridCells, bytes.end());
  // `out` is assigned only on success, so any failure above leaves it as it was.
  out = std::move(stage);
  return Status::Ok();
}

Status WriteStageFile(const std::string& path, const Bytes& cells,
                      const std::optional<Bytes>& trailer) {
  // Checked before the file is created, so a bad grid leaves nothing on disk.
  if (cells.size() != kSphereGridCells) return Status::Fail("no layout of 1024 cells to write");
  OutputFile file;
  if (Status created = file.Create(path); !created.ok()) return created;
  if (Status wrote = file.Write(cells); !wrote.ok()) return wrote;
  // The trailer, when given, goes straight after the cells.
  if (trailer) {
    if (Status wrote = file.Write(*trailer); !wrote.ok()) return wrote;
  }
  return file.Commit();
}

std::optional<std::uint64_t> RomStageOffset(std::string_view code, int stage, std::string& why) {
  std::uint64_t base = 0;
  // Only S3K uses the combined base: stage 1 then lies at 0x200000 plus its table offset. S3 and
  // S3BH keep base 0.
  if (code == "S3K") {
    base = kSonic3CombinedBase;
  } else if (code != "S3" && code != "S3BH") {
    why = "a ROM of type " + std::string(code) + " has no special stages to edit";
    return std::nullopt;
  }
  const std::optional<std::uint64_t> offset = Sonic3StageOffset(stage);
  if (!offset) {
    why = "stage " + std::to_string(stage) + " is not one of the stages 1 to 8";
    return std::nullopt;
  }
  return base + *offset;
}

Status ReadStageBytes(const std::string& path, std::uint64_t offset, std::size_t count,
                      Bytes& out) {
  FieldFile file;
  if (Status opened = file.Open(path, FieldFile::Access::ReadOnly); !opened.ok()) return opened;
  return file.Read(offset, count, out);
}

Status WriteStageCells(const std::string& path, std::uint64_t offset, const Bytes& cells) {
  // Checked before opening, so a bad grid never opens the target file.
  if (cells.size() != kSphereGridCells) return Status::Fail("no layout of 1024 cells to write");
  // Opening for writing refuses read-only files (CheckWritableInPlace).
  FieldFile file;
  if (Status opened = file.Open(path, FieldFile::Access::ReadWrite); !opened.ok()) return opened;
  if (Status wrote = file.Write(offset, cells); !wrote.ok()) return wrote;
  // Returning Close's status lets a failure while finishing the write still be reported.
  return file.Close();
}

// For example, {0x0A, 0xFF} gives "0A FF", and an empty input gives "".
std::string SpacedHex(const Bytes& bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += HexDigits(byte, 2);
  }
  return text;
}

}  // namespace zelvane
