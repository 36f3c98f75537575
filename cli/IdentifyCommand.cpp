// identify: one line a file, "code<TAB>name<TAB>path", on stdout; control characters in a
// path are escaped so that a name cannot break its line.
#include "catalog/RomCatalog.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "common/Latin1.h"

#include <iostream>
#include <memory>

namespace zelvane::cli {
namespace {

int Identify(const std::vector<std::string>& paths) {
  int status = 0;
  for (const std::string& path : paths) {
    std::string code;
    std::string serial;
    if (const Status read = IdentifyRomFile(path, code, serial); !read.ok()) {
      ReportError("identify", EscapeControls(read.error()));
      status = kFailed;
      continue;
    }
    std::cout << code << '\t' << Latin1ToUtf8(RomTypeName(code, false)) << '\t'
              << EscapeControls(path) << '\n';
  }
  return status;
}

}  // namespace

void AddIdentifyCommand(CLI::App& app) {
  auto paths = std::make_shared<std::vector<std::string>>();
  CLI::App* command = AddCommand(app, "identify", "recognise ROM images from their headers",
                                 [paths] { return Identify(*paths); });
  command->add_option("FILE", *paths, "ROM images to recognise")->required();
}

}  // namespace zelvane::cli
