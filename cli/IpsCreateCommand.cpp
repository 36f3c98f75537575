// ips-create: the patch that turns ORIGINAL into MODIFIED.
#include "cli/CliSupport.h"
#include "cli/HeaderToolCommands.h"
#include "utilities/core/IpsCreate.h"

#include <memory>

namespace zelvane::cli {

void AddIpsCreateCommand(CLI::App& app) {
  struct Paths {
    std::string original, modified, patch;
  };
  // The paths sit behind a shared_ptr because the options write into them during parsing and the
  // callback reads them later, after this function has returned; the lambda's copy of the pointer
  // keeps them alive.
  auto paths = std::make_shared<Paths>();
  CLI::App* command = AddCommand(
      app, "ips-create", "write the IPS patch that turns ORIGINAL into MODIFIED", [paths] {
        TerminalProgress progress;
        return ExitStatusOf(
            "ips-create", CreateIpsPatch(paths->original, paths->modified, paths->patch, progress));
      });
  // Positionals are filled in the order they are added, so the command line reads ORIGINAL
  // MODIFIED PATCH.
  command->add_option("ORIGINAL", paths->original, "the unchanged ROM image")->required();
  command->add_option("MODIFIED", paths->modified, "the changed ROM image")->required();
  command->add_option("PATCH", paths->patch, "the IPS patch to write")->required();
}

}  // namespace zelvane::cli
