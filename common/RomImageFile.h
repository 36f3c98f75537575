#pragma once
// A ROM file read and written at the offsets of its plain image, whether it is a plain BIN or an
// SMD copier image. An SMD keeps its header and length; a write moves only the bytes it names.

#include "common/FieldFile.h"
#include "common/SmdImage.h"

#include <map>

namespace zelvane {

class RomImageFile {
 public:
  /// Opens an existing regular file and judges its form; a malformed SMD is refused.
  Status Open(const std::string& path, FieldFile::Access access = FieldFile::Access::ReadWrite);
  [[nodiscard]] RomForm Form() const { return form_; }
  /// The plain image's length.
  [[nodiscard]] std::uint64_t Size() const { return size_; }

  /// Exactly `count` bytes of the plain image from `address` on.
  Status Read(std::uint64_t address, std::size_t count, Bytes& out) const;
  Status ReadAt(std::uint64_t address, std::span<std::uint8_t> out) const;
  /// All of `bytes` at plain offset `address`, inside the image.
  Status Write(std::uint64_t address, std::span<const std::uint8_t> bytes);
  Status ReadByte(std::uint64_t address, std::uint8_t& value) const;
  Status WriteByte(std::uint64_t address, std::uint8_t value);
  /// Big-endian, as the console keeps it.
  Status WriteWord(std::uint64_t address, std::uint16_t value);

  /// Closing also reports a write that the system could not complete.
  Status Close();

 private:
  Status CheckInside(std::uint64_t address, std::size_t count) const;
  const Bytes* PlainBlock(std::uint64_t block, Status& status) const;
  FieldFile file_;
  RomForm form_ = RomForm::Bin;
  std::uint64_t size_ = 0;
  // Plain blocks already read: fields cluster, so one read serves many.
  mutable std::map<std::uint64_t, Bytes> blocks_;
};

/// The form of the file at `path`, judged as RomImageFile::Open judges it.
Status JudgeRomFile(const std::string& path, RomForm& form);

}  // namespace zelvane
