// patch-info: what a patch is, one "label<TAB>value" line a fact, and with a ROM whether it is the
// one the patch was made for (exit status 0 when it is, 1 when it is not).
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "utilities/core/PatchInfo.h"

#include <iostream>
#include <memory>

namespace zelvane::cli {
namespace {

struct PatchInfoArgs {
  std::string patch;
  std::string rom;
};

int PatchInfo(const PatchInfoArgs& args) {
  PatchFacts facts;
  if (Status read = ReadPatchFacts(args.patch, facts); !read.ok())
    return ExitStatusOf("patch-info", Status::Fail(EscapeControls(read.error())));
  PatchFit fit;
  if (!args.rom.empty()) {
    if (Status checked = CheckPatchFits(facts, args.rom, fit); !checked.ok())
      return ExitStatusOf("patch-info", Status::Fail(EscapeControls(checked.error())));
  }
  for (const auto& [label, value] : DescribePatch(facts))
    std::cout << label << '\t' << value << '\n';
  if (args.rom.empty()) return 0;
  std::cout << "ROM\t" << (fit.matches ? "matches" : "does not match") << ": " << fit.text << '\n';
  return fit.matches ? 0 : kFailed;
}

}  // namespace

void AddPatchInfoCommand(CLI::App& app) {
  auto args = std::make_shared<PatchInfoArgs>();
  CLI::App* command = AddCommand(
      app, "patch-info",
      "tell what an IPS, BPS or UPS patch holds, and whether ROM is the one it was made for",
      [args] { return PatchInfo(*args); });
  command->add_option("PATCH", args->patch, "the patch to describe")->required();
  command->add_option("ROM", args->rom,
                      "the ROM to check against the patch; exit status 1 when it is not the one");
}

}  // namespace zelvane::cli
