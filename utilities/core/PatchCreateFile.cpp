/*
 * Makes a patch file from an original and a modified ROM for a format given as function pointers.
 * The patch path is first checked against both inputs, then each ROM is read whole after the
 * format's size check, the format's make function compares them in memory, and the patch is
 * written through OutputFile and ReplaceTarget. CreatePatchFile turns running out of memory into
 * an ordinary failure and passes every outcome to FinishTool.
 */
#include "utilities/core/PatchCreateFile.h"

#include "common/Files.h"
#include "utilities/core/ImageBytes.h"
#include "utilities/core/ToolRun.h"

#include <new>

namespace zelvane {
namespace {

Status ReadInput(const PatchFormat& format, InputFile& file, const std::string& path,
                 const std::string& what, ImageBytes& out) {
  if (Status opened = file.Open(path); !opened.ok()) return opened;
  // The size is refused before the buffer is resized, so an image the format cannot address is
  // never allocated.
  if (Status large = format.refuseSize(file.Size(), what); !large.ok()) return large;
  out.resize(static_cast<std::size_t>(file.Size()));
  return file.ReadAt(0, out);
}

Status CreateFile(const PatchFormat& format, const std::string& originalPath,
                  const std::string& modifiedPath, const std::string& patchPath,
                  ProgressReporter& progress) {
  // Both checks come before any reading, so a patch path naming one of the inputs fails without
  // reading either ROM.
  if (Status distinct = RefuseSameFile(patchPath, originalPath); !distinct.ok()) return distinct;
  if (Status distinct = RefuseSameFile(patchPath, modifiedPath); !distinct.ok()) return distinct;
  progress.SetStatusText("Reading ROMs...");
  InputFile originalFile;
  InputFile modifiedFile;
  ImageBytes original;
  ImageBytes modified;
  if (Status read = ReadInput(format, originalFile, originalPath, "the original ROM", original);
      !read.ok())
    return read;
  if (Status read = ReadInput(format, modifiedFile, modifiedPath, "the modified ROM", modified);
      !read.ok())
    return read;
  // The range spans the modified ROM's length, against which make reports its progress.
  progress.SetProgressRange(0, static_cast<std::int64_t>(modified.size()));
  progress.SetStatusText("Comparing ROMs...");
  Bytes patch;
  if (Status made = format.make(original, modified, patch, progress); !made.ok()) return made;
  progress.SetStatusText(std::string("Writing ") + format.name + " Patch...");
  OutputFile output;
  if (Status created = output.Create(patchPath); !created.ok()) return created;
  if (Status written = output.Write(patch); !written.ok()) return written;
  return ReplaceTarget(output, progress);
}

}  // namespace

Status CreatePatchFile(const PatchFormat& format, const std::string& originalPath,
                       const std::string& modifiedPath, const std::string& patchPath,
                       ProgressReporter& progress) {
  Status result = Status::Ok();
  try {
    result = CreateFile(format, originalPath, modifiedPath, patchPath, progress);
  } catch (const std::bad_alloc&) {
    result = Status::Fail("not enough memory to compare " + originalPath + " and " + modifiedPath);
  }
  return FinishTool(progress, std::move(result),
                    (std::string(format.name) + " Patch created.").c_str());
}

}  // namespace zelvane
