// zelvane-cli: the file tools of Zelvane without windows.
#include "cli/Commands.h"
#include "cli/HeaderToolCommands.h"
#include "cli/Program.h"

int main(int argc, char** argv) {
  CLI::App app;
  zelvane::cli::SetUpProgram(app);
  zelvane::cli::AddIdentifyCommand(app);
  zelvane::cli::AddFileToolCommands(app);
  zelvane::cli::AddHeaderToolCommands(app);
  zelvane::cli::AddFieldCommands(app);
  zelvane::cli::AddPatchCommands(app);
  zelvane::cli::AddStageCommands(app);
  return zelvane::cli::RunProgram(app, argc, argv);
}
