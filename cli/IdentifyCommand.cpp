// identify: one line a file, "code<TAB>name<TAB>path", on stdout; control characters in a
// path are escaped so that a name cannot break its line.
#include "catalog/RomCatalog.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "common/Latin1.h"

#include <functional>
#include <iostream>
#include <map>
#include <memory>

namespace zelvane::cli {
namespace {

// Each line is made in one reused string and handed over whole; a name is looked up once a code.
int Identify(const std::vector<std::string>& paths) {
  int status = 0;
  std::map<std::string, std::string, std::less<>> names;
  std::string code;
  std::string serial;
  std::string line;
  for (const std::string& path : paths) {
    if (const Status read = IdentifyRomFile(path, code, serial); !read.ok()) {
      ReportError("identify", EscapeControls(read.error()));
      status = kFailed;
      continue;
    }
    auto name = names.find(code);
    if (name == names.end())
      name = names.emplace(code, Latin1ToUtf8(RomTypeName(code, false))).first;
    line.assign(code).append(1, '\t').append(name->second).append(1, '\t');
    line.append(EscapeControls(path)).append(1, '\n');
    std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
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
