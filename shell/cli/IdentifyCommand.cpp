/*
 * Prints, for each FILE, a tab-separated line of the code read from its header, the type name and
 * the path; a file that cannot be opened is reported, the others still run, and the exit status
 * becomes 1.
 */
#include "shell/cli/Commands.h"
#include "shell/core/RomCatalog.h"

#include <iostream>

namespace zelvane::cli {

int RunIdentify(const Args& args) {
  if (args.empty()) {
    std::cerr << "usage: zelvane-cli identify FILE...\n";
    return 2;
  }
  int status = 0;
  for (const std::string& path : args) {
    std::string code;
    std::string serial;
    if (!IdentifyRomFile(path, code, serial)) {
      ReportError(path, "cannot open the file for reading");
      status = 1;
      continue;
    }
    std::cout << code << '\t' << Latin1ToUtf8(RomTypeName(code, false)) << '\t' << path << '\n';
  }
  return status;
}

}  // namespace zelvane::cli
