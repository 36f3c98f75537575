// zelvane-cli: the file tools of Zelvane without windows.
#include "shell/cli/Commands.h"

#include <cstring>
#include <iostream>
#include <string_view>

namespace zelvane::cli {
namespace {

// One subcommand: the name typed after zelvane-cli, its help line, and the function that runs it.
struct Command {
  std::string_view name;
  std::string_view synopsis;
  int (*run)(const Args&);
};

// Help lists the commands in this order; each synopsis pads its description to one column, and the
// lockon line breaks onto a second, indented line.
const Command kCommands[] = {
    {"identify", "identify FILE...              recognise ROM images from their headers",
     RunIdentify},
    {"smd2bin", "smd2bin SMD BIN               convert an SMD copier image to a binary ROM",
     RunSmdToBin},
    {"bin2smd", "bin2smd BIN SMD               convert a binary ROM to an SMD copier image",
     RunBinToSmd},
    {"ips", "ips ROM PATCH OUTPUT          write a copy of ROM with an IPS patch applied", RunIps},
    {"lockon",
     "lockon SK_ROM SECOND_ROM OUTPUT [--combine-dat FILE]\n"
     "                                join Sonic & Knuckles and a second ROM into one image",
     RunLockOn},
};

void PrintUsage(std::ostream& out) {
  out << "usage: zelvane-cli COMMAND [ARGUMENTS]\n"
         "       zelvane-cli --help | --version\n\ncommands:\n";
  for (const Command& c : kCommands) out << "  " << c.synopsis << '\n';
}

}  // namespace

void ReportError(const std::string& what, const std::string& why) {
  std::cerr << "zelvane-cli: " << what << ": " << why << '\n';
}

}  // namespace zelvane::cli

// Exit statuses: 0 for help and version, 2 for no command or an unknown one, otherwise whatever
// the command returns.
int main(int argc, char** argv) {
  using namespace zelvane::cli;
  if (argc < 2) {
    PrintUsage(std::cerr);
    return 2;
  }
  const std::string_view first = argv[1];
  if (first == "--help" || first == "-h") {
    PrintUsage(std::cout);
    return 0;
  }
  if (first == "--version") {
    std::cout << "zelvane-cli " << ZELVANE_VERSION << '\n';
    return 0;
  }
  for (const Command& c : kCommands) {
    // Names match exactly and case-sensitively; the command gets only the arguments after its
    // name, so "zelvane-cli ips a b c" passes {a, b, c}.
    if (c.name == first) return c.run(Args(argv + 2, argv + argc));
  }
  std::cerr << "zelvane-cli: unknown command: " << first << '\n';
  PrintUsage(std::cerr);
  return 2;
}
