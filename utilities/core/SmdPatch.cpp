/*
 * Reads a ROM whole as its plain image and writes a patched plain image back in the source's form.
 * ReadRomImage keeps an SMD's 512-byte header beside the plain bytes. WriteRomImage reuses that
 * header with byte 0 set to the new block count and interleaves each block, unless the output's
 * name ends in ".bin". PatchesThroughImage decides which files take this route.
 */
#include "utilities/core/SmdPatch.h"

#include "common/Files.h"
#include "common/RomImageFile.h"
#include "utilities/core/ToolRun.h"

#include <algorithm>
#include <cctype>

namespace zelvane {
namespace {

// Each path character is lowered before it is compared with the lower-case suffix, so "Game.BIN"
// matches; a path shorter than four characters never does.
bool NamedAsBin(const std::string& path) {
  const std::string_view suffix = ".bin";
  if (path.size() < suffix.size()) return false;
  return std::equal(
      suffix.begin(), suffix.end(), path.end() - static_cast<std::ptrdiff_t>(suffix.size()),
      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

// Refuses an empty image, a partial block or more than kSmdMaxBlocks blocks, so that the count
// fits in byte 0. `out` is rebuilt from the source's header.
Status SmdBytes(const RomImage& source, const Bytes& patched, Bytes& out) {
  const std::uint64_t blocks = patched.size() / kSmdBlockSize;
  if (patched.empty() || patched.size() % kSmdBlockSize != 0 || blocks > kSmdMaxBlocks) {
    return Status::Fail(
        "the patched image has " + std::to_string(patched.size()) +
        " bytes, which is not a whole number (1 to 256) of 16 KiB blocks as an SMD "
        "image needs: give the output a name ending in .bin to write it as a BIN image");
  }
  out.assign(source.header.begin(), source.header.end());
  // This relies on `source.header` holding the 512 bytes that ReadRomImage stores for an SMD.
  out[0] = static_cast<std::uint8_t>(blocks - 1);
  out.resize(kSmdHeaderSize + patched.size());
  for (std::uint64_t k = 0; k < blocks; ++k) {
    InterleaveBlock(std::span(patched).subspan(k * kSmdBlockSize, kSmdBlockSize),
                    std::span(out).subspan(kSmdHeaderSize + k * kSmdBlockSize, kSmdBlockSize));
  }
  return Status::Ok();
}

}  // namespace

bool PatchesThroughImage(const std::string& path) {
  RomForm form = RomForm::Bin;
  // When JudgeRomFile accepts the file, only an SMD goes through the image. When it refuses, the
  // answer is true whenever the file opens read-only, so that ReadRomImage later reports the
  // refusal.
  if (JudgeRomFile(path, form).ok()) return form == RomForm::Smd;
  FieldFile plain;
  return plain.Open(path, FieldFile::Access::ReadOnly).ok();
}

Status ReadRomImage(const std::string& path, RomImage& image) {
  RomImageFile file;
  if (Status opened = file.Open(path, FieldFile::Access::ReadOnly); !opened.ok()) return opened;
  image.form = file.Form();
  image.header.clear();
  // The header is read separately, through a second, raw open of the same path.
  if (image.form == RomForm::Smd) {
    InputFile raw;
    if (Status read = raw.Open(path); !read.ok()) return read;
    image.header.resize(kSmdHeaderSize);
    if (Status read = raw.ReadAt(0, image.header); !read.ok()) return read;
  }
  if (Status read = file.Read(0, static_cast<std::size_t>(file.Size()), image.plain); !read.ok())
    return read;
  return file.Close();
}

Status WriteRomImage(const std::string& outputPath, const RomImage& source, const Bytes& patched,
                     ProgressReporter& progress) {
  Bytes smd;
  // A BIN source is always written as a BIN; an SMD source becomes a BIN only when the output is
  // named that way.
  const bool asSmd = source.form == RomForm::Smd && !NamedAsBin(outputPath);
  if (asSmd) {
    if (Status fits = SmdBytes(source, patched, smd); !fits.ok()) return fits;
  }
  OutputFile output;
  if (Status created = output.Create(outputPath); !created.ok()) return created;
  if (Status written = output.Write(asSmd ? smd : patched); !written.ok()) return written;
  return ReplaceTarget(output, progress);
}

}  // namespace zelvane
