/*
 * Encodes an IPS patch: both images are checked against the 16 MiB limit, PlanIpsRecords supplies
 * the records, and each is written as a big-endian 3-byte offset, its length and its data.
 * CreateIpsPatch hands the same size check and encoder to the shared file driver.
 */
#include "utilities/core/IpsCreate.h"

#include "utilities/core/PatchCreateFile.h"

namespace zelvane {
namespace {

// Big-endian, writing only the low `width` bytes: 0x012345 at width 3 gives 01 23 45.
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
      // A zero length marks a run: its real length follows, then the one byte, taken from the
      // modified image at the run's start.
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
  // Only a shorter result needs the 3-byte length to cut to; a longer one grows through its
  // records.
  if (modified.size() < original.size()) PutNumber(patch, modified.size(), 3);
  return Status::Ok();
}

Status CreateIpsPatch(const std::string& originalPath, const std::string& modifiedPath,
                      const std::string& patchPath, ProgressReporter& progress) {
  static constexpr PatchFormat kIps{"IPS", RefuseLarge, MakeIpsPatch};
  return CreatePatchFile(kIps, originalPath, modifiedPath, patchPath, progress);
}

}  // namespace zelvane
