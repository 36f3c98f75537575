#pragma once
// Patching an SMD ROM in its own form: the patches see the plain image, and the result is written
// back as an SMD (its header kept, the block count updated) unless the output is named ".bin".

#include "common/SmdImage.h"
#include "common/Status.h"
#include "utilities/core/Progress.h"

#include <string>

namespace zelvane {

/// A ROM read whole as its plain image, with what its form needs to be written back.
struct RomImage {
  RomForm form = RomForm::Bin;
  Bytes header;  // an SMD's 512 bytes
  Bytes plain;
};

/// True when the file at `path` must be patched through its plain image: an SMD, or a file that
/// opens but is refused as a malformed SMD (so that the refusal is what the user reads).
bool PatchesThroughImage(const std::string& path);

/// Reads the ROM at `path` in whichever form it is; a malformed SMD is refused.
Status ReadRomImage(const std::string& path, RomImage& image);

/// Writes `patched` (the plain image after patching `source`) to `outputPath` in the source's form,
/// or as a BIN when the output's name ends in ".bin". An SMD output must be whole 16 KiB blocks.
/// A stop asked for meanwhile leaves the target as it was.
Status WriteRomImage(const std::string& outputPath, const RomImage& source, const Bytes& patched,
                     ProgressReporter& progress);

}  // namespace zelvane
