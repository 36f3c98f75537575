// zelvane-cli: the file tools of Zelvane without windows.
#include "cli/Commands.h"
#include "cli/HeaderToolCommands.h"
#include "cli/Program.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace {

struct CommandGroup {
  std::span<const std::string_view> names;
  void (*add)(CLI::App&);
};

constexpr std::string_view kIdentify[] = {"identify"};
constexpr std::string_view kFileTools[] = {"smd2bin", "bin2smd", "ips", "lockon"};
constexpr std::string_view kHeaderTools[] = {"checksum", "ips-create"};
constexpr std::string_view kFields[] = {"fields", "set"};
constexpr std::string_view kPatches[] = {"bps", "ups", "bps-create", "patch", "patch-info"};
constexpr std::string_view kStages[] = {"stage-png", "stage-export", "stage-import"};

// In the order --help lists them.
constexpr CommandGroup kGroups[] = {
    {kIdentify, zelvane::cli::AddIdentifyCommand},
    {kFileTools, zelvane::cli::AddFileToolCommands},
    {kHeaderTools, zelvane::cli::AddHeaderToolCommands},
    {kFields, zelvane::cli::AddFieldCommands},
    {kPatches, zelvane::cli::AddPatchCommands},
    {kStages, zelvane::cli::AddStageCommands},
};

// Building every command's options was about a sixth of a short command's start, so a command named
// first gets only its own group; anything else (--help, --version, a typo) gets them all.
void AddCommands(CLI::App& app, int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  for (const CommandGroup& group : kGroups) {
    if (std::ranges::find(group.names, first) != group.names.end()) {
      group.add(app);
      return;
    }
  }
  for (const CommandGroup& group : kGroups) group.add(app);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app;
  zelvane::cli::SetUpProgram(app);
  AddCommands(app, argc, argv);
  return zelvane::cli::RunProgram(app, argc, argv);
}
