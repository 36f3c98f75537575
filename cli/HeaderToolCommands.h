#pragma once
// The tools ROM hackers reach for after an edit: the header checksum and making an IPS patch.

namespace CLI {
class App;
}

namespace zelvane::cli {

/// checksum [--fix] FILE...
void AddChecksumCommand(CLI::App& app);
/// ips-create ORIGINAL MODIFIED PATCH
void AddIpsCreateCommand(CLI::App& app);

inline void AddHeaderToolCommands(CLI::App& app) {
  AddChecksumCommand(app);
  AddIpsCreateCommand(app);
}

}  // namespace zelvane::cli
