#include "utilities/core/IpsCreate.h"

#include "common/Files.h"
#include "utilities/core/ToolRun.h"

namespace zelvane {
namespace {

void PutNumber(Bytes& out, std::uint64_t value, int width) {
  for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

Status RefuseLarge(std::uint64_t size, const std::string& what) {
  if (size <= kIpsMaxFileSize) return Status::Ok();
  return Status::Fail(what + " is larger than 16 MiB, the most an IPS patch can address");
}

}  // namespace

Status MakeIpsPatch(std::span<const std::uint8_t> original, std::span<const std::uint8_t> modified,
                    Bytes& patch, ProgressReporter& progress) {
  if (Status large = RefuseLarge(original.size(), "the original ROM"); !large.ok()) return large;
  if (Status large = RefuseLarge(modified.size(), "the modified ROM"); !large.ok()) return large;
  const std::vector<IpsRecord> records = PlanIpsRecords(original, modified, progress);
  patch.assign({'P', 'A', 'T', 'C', 'H'});
  for (const IpsRecord& r : records) {
    PutNumber(patch, r.offset, 3);
    if (r.run) {
      PutNumber(patch, 0, 2);
      PutNumber(patch, r.length, 2);
      patch.push_back(modified[r.offset]);
    } else {
      PutNumber(patch, r.length, 2);
      patch.insert(patch.end(), modified.begin() + static_cast<std::ptrdiff_t>(r.offset),
                   modified.begin() + static_cast<std::ptrdiff_t>(r.offset + r.length));
    }
  }
  patch.insert(patch.end(), {'E', 'O', 'F'});
  if (modified.size() < original.size()) PutNumber(patch, modified.size(), 3);
  return Status::Ok();
}

namespace {

Status ReadInput(InputFile& file, const std::string& path, const std::string& what, Bytes& out) {
  if (Status opened = file.Open(path); !opened.ok()) return opened;
  if (Status large = RefuseLarge(file.Size(), what); !large.ok()) return large;
  return file.ReadAll(out);
}

Status CreateFile(const std::string& originalPath, const std::string& modifiedPath,
                  const std::string& patchPath, ProgressReporter& progress) {
  if (Status distinct = RefuseSameFile(patchPath, originalPath); !distinct.ok()) return distinct;
  if (Status distinct = RefuseSameFile(patchPath, modifiedPath); !distinct.ok()) return distinct;
  progress.SetStatusText("Reading ROMs...");
  InputFile originalFile;
  InputFile modifiedFile;
  Bytes original;
  Bytes modified;
  if (Status read = ReadInput(originalFile, originalPath, "the original ROM", original); !read.ok())
    return read;
  if (Status read = ReadInput(modifiedFile, modifiedPath, "the modified ROM", modified); !read.ok())
    return read;
  progress.SetProgressRange(0, static_cast<std::int64_t>(modified.size()));
  progress.SetStatusText("Comparing ROMs...");
  Bytes patch;
  if (Status made = MakeIpsPatch(original, modified, patch, progress); !made.ok()) return made;
  progress.SetStatusText("Writing IPS Patch...");
  OutputFile output;
  if (Status created = output.Create(patchPath); !created.ok()) return created;
  if (Status written = output.Write(patch); !written.ok()) return written;
  return output.Commit();
}

}  // namespace

Status CreateIpsPatch(const std::string& originalPath, const std::string& modifiedPath,
                      const std::string& patchPath, ProgressReporter& progress) {
  return FinishTool(progress, CreateFile(originalPath, modifiedPath, patchPath, progress),
                    "IPS Patch created.");
}

}  // namespace zelvane
