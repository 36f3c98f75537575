#include "catalog/IdentifyMany.h"

#include "catalog/RomCatalog.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace zelvane {
namespace {

// Below this a second thread costs more than it saves; files are taken in blocks of this many
// so that the two threads rarely touch the same counter.
constexpr std::size_t kBlock = 64;

}  // namespace

void IdentifyRomFiles(std::span<const std::string> paths, std::span<RomIdentity> out) {
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    std::string serial;
    for (std::size_t first = next.fetch_add(kBlock); first < paths.size();
         first = next.fetch_add(kBlock)) {
      const std::size_t last = std::min(first + kBlock, paths.size());
      for (std::size_t i = first; i < last; ++i)
        out[i].status = IdentifyRomFile(paths[i], out[i].code, serial);
    }
  };
  if (paths.size() <= kBlock || std::thread::hardware_concurrency() < 2) {
    work();
    return;
  }
  std::thread helper;
  try {
    helper = std::thread([&work] {
      // A table of descriptors of its own: the two threads' opens and closes would otherwise
      // contend for the process's one table, which cost more than the second thread saved. It
      // only ever closes what it opened; failing, it shares the table as before.
      ::unshare(CLONE_FILES);
      work();
    });
  } catch (const std::system_error&) {
    // No thread to be had: this one does it all.
  }
  work();
  if (helper.joinable()) helper.join();
}

}  // namespace zelvane
