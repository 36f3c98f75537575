#pragma once
// The frame of zelvane-cli around its commands: name, version, help and usage texts, and the exit
// status of a run.

#include <CLI/CLI.hpp>

namespace zelvane::cli {

/// Names the program and sets up --help, --version and the usage texts; add the commands after.
void SetUpProgram(CLI::App& app);

/// Parses the command line and runs the chosen command; gives the program's exit status.
int RunProgram(CLI::App& app, int argc, char** argv);

}  // namespace zelvane::cli
