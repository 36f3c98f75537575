#pragma once
// Recognising many ROM files at once, as `identify` over a folder does.

#include "common/Status.h"

#include <span>
#include <string>

namespace zelvane {

// What a list needs of each file; small, since a long list holds thousands at once.
struct RomIdentity {
  Status status;
  std::string code;
};

/// Each of `paths` recognised as IdentifyRomFile does, into the same place of `out` (as long as
/// `paths`). A long list is shared with a second thread: the files are independent and most of
/// the time goes on the system's calls, so two cores do it in about half the time.
void IdentifyRomFiles(std::span<const std::string> paths, std::span<RomIdentity> out);

}  // namespace zelvane
