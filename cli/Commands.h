#pragma once
// The commands of zelvane-cli. A command lives in a file of its own with a function that adds it,
// its arguments and its help to the program (see CliSupport.h); main.cpp calls each function once.

namespace CLI {
class App;
}

namespace zelvane::cli {

void AddIdentifyCommand(CLI::App& app);
/// smd2bin, bin2smd, ips and lockon.
void AddFileToolCommands(CLI::App& app);
/// fields and set.
void AddFieldCommands(CLI::App& app);
/// bps, ups, bps-create, patch and patch-info.
void AddPatchCommands(CLI::App& app);
void AddPatchInfoCommand(CLI::App& app);
/// stage-png, stage-export and stage-import.
void AddStageCommands(CLI::App& app);

}  // namespace zelvane::cli
