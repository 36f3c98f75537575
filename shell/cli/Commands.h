#pragma once
// Subcommands of zelvane-cli. Each takes the arguments after its name and returns the exit status.

#include "common/Latin1.h"

#include <string>
#include <vector>

namespace zelvane::cli {

using Args = std::vector<std::string>;

int RunIdentify(const Args& args);
int RunSmdToBin(const Args& args);
int RunBinToSmd(const Args& args);
int RunIps(const Args& args);
int RunLockOn(const Args& args);

/// Prints "zelvane-cli: <what>: <why>" on stderr.
void ReportError(const std::string& what, const std::string& why);

}  // namespace zelvane::cli
