// identify: one line a file, "code<TAB>name<TAB>path", on stdout, and with --hash the CRC32, MD5
// and SHA-1 after them; control characters in a path are escaped so that a name cannot break its
// line.
#include "catalog/RomCatalog.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "common/Latin1.h"
#include "utilities/core/BpsFormat.h"
#include "utilities/core/RomHash.h"

#include <iostream>
#include <memory>

namespace zelvane::cli {
namespace {

struct IdentifyArgs {
  std::vector<std::string> paths;
  bool hash = false;
};

int Identify(const IdentifyArgs& args) {
  int status = 0;
  for (const std::string& path : args.paths) {
    std::string code;
    std::string serial;
    Status read = IdentifyRomFile(path, code, serial);
    FileHashes hashes;
    if (read.ok() && args.hash) read = HashFile(path, hashes);
    if (!read.ok()) {
      ReportError("identify", EscapeControls(read.error()));
      status = kFailed;
      continue;
    }
    std::cout << code << '\t' << Latin1ToUtf8(RomTypeName(code, false)) << '\t'
              << EscapeControls(path);
    if (args.hash)
      std::cout << '\t' << Crc32Text(hashes.crc32) << '\t' << hashes.md5 << '\t' << hashes.sha1;
    std::cout << '\n';
  }
  return status;
}

}  // namespace

void AddIdentifyCommand(CLI::App& app) {
  auto args = std::make_shared<IdentifyArgs>();
  CLI::App* command = AddCommand(app, "identify", "recognise ROM images from their headers",
                                 [args] { return Identify(*args); });
  command->add_option("FILE", args->paths, "ROM images to recognise")->required();
  command->add_flag("--hash", args->hash,
                    "add the CRC32, MD5 and SHA-1 of each file as three more columns");
}

}  // namespace zelvane::cli
