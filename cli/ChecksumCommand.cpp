// checksum: one line a file, "PATH<TAB>stored XXXX<TAB>computed XXXX<TAB>ok", "wrong" or, with
// --fix, "fixed"; exit status 1 when a file is wrong (and not fixed) or cannot be read.
#include "catalog/RomChecksum.h"
#include "cli/CliSupport.h"
#include "cli/HeaderToolCommands.h"
#include "common/Hex.h"

#include <iostream>
#include <memory>

namespace zelvane::cli {
namespace {

struct ChecksumArgs {
  std::vector<std::string> paths;
  bool fix = false;
};

// A failing file is reported and skipped so that every other path still gets its line; any failure
// or unfixed mismatch makes the exit status 1.
int Checksum(const ChecksumArgs& args) {
  int status = 0;
  for (const std::string& path : args.paths) {
    RomChecksum checksum;
    // With --fix, `checksum` still holds the values from before the write, so the line shows the
    // old stored word.
    const Status result =
        args.fix ? FixRomChecksum(path, checksum) : ReadRomChecksum(path, checksum);
    if (!result.ok()) {
      ReportError("checksum", EscapeControls(result.error()));
      status = kFailed;
      continue;
    }
    // After a successful fix, a mismatch means the computed word has now been written, so it reads
    // "fixed" rather than "wrong".
    const char* verdict = checksum.ok() ? "ok" : args.fix ? "fixed" : "wrong";
    if (!checksum.ok() && !args.fix) status = kFailed;
    std::cout << EscapeControls(path) << "\tstored " << HexDigits(checksum.stored, 4)
              << "\tcomputed " << HexDigits(checksum.computed, 4) << '\t' << verdict << '\n';
    // The note on stderr names both words and the offset, so the change can be undone by hand.
    if (!checksum.ok() && args.fix) {
      std::cerr << "zelvane-cli: checksum: " << EscapeControls(path) << ": wrote "
                << HexDigits(checksum.computed, 4) << " over " << HexDigits(checksum.stored, 4)
                << " at 0x18E\n";
    }
  }
  return status;
}

}  // namespace

void AddChecksumCommand(CLI::App& app) {
  // Shared with the callback so that the values the parser fills in are still alive when the
  // command runs.
  auto args = std::make_shared<ChecksumArgs>();
  CLI::App* command =
      AddCommand(app, "checksum", "check the header checksum of ROM images (word at 0x18E)",
                 [args] { return Checksum(*args); });
  command->add_option("FILE", args->paths, "ROM images to check")->required();
  command->add_flag("--fix", args->fix,
                    "write the computed checksum at 0x18E in place; nothing else changes");
}

}  // namespace zelvane::cli
