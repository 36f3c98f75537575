// bps, ups, bps-create and patch: BPS and UPS patches, and patches of every kind alike, alone or
// several combined.
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/PatchOptions.h"
#include "utilities/core/BpsCreate.h"
#include "utilities/core/BpsPatch.h"
#include "utilities/core/PatchApply.h"

#include <memory>

namespace zelvane::cli {
namespace {

// Shared by bps, ups and patch. It stays inside this file, unlike kFixChecksumHelp.
constexpr const char* kIgnoreHelp =
    "apply a BPS or UPS patch even to a ROM whose size or CRC32 differs from the one it was made "
    "for";

}  // namespace

// Declared in PatchOptions.h, so other commands that write a ROM can offer the same --fix-checksum
// text.
const char* const kFixChecksumHelp =
    "make the header checksum (word at 0x18E) of the output match its contents, as "
    "'checksum --fix' would";

// Wraps one patch path in a PatchJob and restricts it to `kind` through job.only. The single-patch
// commands then go through the same ApplyPatches path as `patch`, checksum fixing included.
Status ApplyOnePatch(PatchKind kind, const std::string& rom, const std::string& patch,
                     const std::string& output, bool ignoreChecksums, bool fixChecksum,
                     ProgressReporter& progress) {
  PatchJob job{rom, {patch}, output};
  job.ignoreChecksums = ignoreChecksums;
  job.fixChecksum = fixChecksum;
  job.only = kind;
  return ApplyPatches(job, progress);
}

namespace {

// A wrong ROM is the commonest failure: say how to go on when the user is sure.
int PatchStatus(const std::string& command, const Status& result) {
  // The hint depends on the exact error wording from the patch code. If that text changes, the
  // hint silently stops appearing. Example: "…: the patch is for another ROM" becomes "…: the
  // patch is for another ROM (--ignore-checksum applies it anyway)". Every other result, success
  // included, passes through unchanged.
  if (result.ok() || result.error().find("the patch is for another ROM") == std::string::npos)
    return ExitStatusOf(command, result);
  return ExitStatusOf(command,
                      Status::Fail(result.error() + " (--ignore-checksum applies it anyway)"));
}

void AddBps(CLI::App& app) {
  struct Job {
    std::string rom, patch, output;
    bool ignore = false;
    bool fix = false;
  };
  auto job = std::make_shared<Job>();
  CLI::App* command = AddCommand(app, "bps", "write a copy of ROM with a BPS patch applied", [job] {
    TerminalProgress progress;
    // The direct BPS path gets only ignoreChecksums through BpsOptions, so a run that must also
    // fix the header checksum goes through ApplyOnePatch instead.
    if (job->fix) {
      return PatchStatus("bps", ApplyOnePatch(PatchKind::kBps, job->rom, job->patch, job->output,
                                              job->ignore, true, progress));
    }
    BpsOptions options;
    options.ignoreChecksums = job->ignore;
    return PatchStatus("bps", ApplyBpsPatch(job->rom, job->patch, job->output, options, progress));
  });
  command->add_option("ROM", job->rom, "the ROM image to read")->required();
  command->add_option("PATCH", job->patch, "the BPS patch")->required();
  command->add_option("OUTPUT", job->output, "the patched copy to write")->required();
  command->add_flag("--ignore-checksum", job->ignore, kIgnoreHelp);
  command->add_flag("--fix-checksum", job->fix, kFixChecksumHelp);
}

void AddUps(CLI::App& app) {
  struct Job {
    std::string rom, patch, output;
    bool ignore = false;
    bool fix = false;
  };
  auto job = std::make_shared<Job>();
  CLI::App* command = AddCommand(app, "ups", "write a copy of ROM with a UPS patch applied", [job] {
    TerminalProgress progress;
    // UPS has no direct path here: both flags always go to ApplyOnePatch.
    return PatchStatus("ups", ApplyOnePatch(PatchKind::kUps, job->rom, job->patch, job->output,
                                            job->ignore, job->fix, progress));
  });
  command->add_option("ROM", job->rom, "the ROM image to read")->required();
  command->add_option("PATCH", job->patch, "the UPS patch")->required();
  command->add_option("OUTPUT", job->output, "the patched copy to write")->required();
  command->add_flag("--ignore-checksum", job->ignore, kIgnoreHelp);
  command->add_flag("--fix-checksum", job->fix, kFixChecksumHelp);
}

void AddBpsCreate(CLI::App& app) {
  struct Paths {
    std::string original, modified, patch;
  };
  auto paths = std::make_shared<Paths>();
  CLI::App* command = AddCommand(
      app, "bps-create", "write the BPS patch that turns ORIGINAL into MODIFIED", [paths] {
        TerminalProgress progress;
        return ExitStatusOf(
            "bps-create", CreateBpsPatch(paths->original, paths->modified, paths->patch, progress));
      });
  command->add_option("ORIGINAL", paths->original, "the unchanged ROM image")->required();
  command->add_option("MODIFIED", paths->modified, "the changed ROM image")->required();
  command->add_option("PATCH", paths->patch, "the BPS patch to write")->required();
}

void AddPatch(CLI::App& app) {
  // The options bind straight into the PatchJob that ApplyPatches later receives whole.
  auto job = std::make_shared<PatchJob>();
  CLI::App* command = AddCommand(
      app, "patch",
      "write a copy of ROM with IPS, BPS or UPS patches applied; several are each applied to ROM "
      "and their changes combined",
      [job] {
        TerminalProgress progress;
        return PatchStatus("patch", ApplyPatches(*job, progress));
      });
  command->add_option("ROM", job->rom, "the ROM image to read")->required();
  // CLI11 gives every argument after ROM to the patches: the last one is handed on to OUTPUT
  // before the required arguments are counted.
  auto output = std::make_shared<CLI::Option*>();
  // CLI11 hands PATCH every positional after ROM. Example: "patch rom a.ips b.bps out.bin" gives
  // all = {a.ips, b.bps, out.bin}. The callback leaves patches = {a.ips, b.bps} and hands out.bin
  // to OUTPUT. The output pointer is only read when parsing runs, by which time it has been set
  // further down.
  command
      ->add_option_function<std::vector<std::string>>(
          "PATCH",
          [job, output](const std::vector<std::string>& all) {
            job->patches = all;
            // With a single value there is nothing to split off. OUTPUT stays unfilled, and its
            // required() reports the missing argument.
            if (all.size() < 2) return;
            (*output)->add_result(all.back());
            // Drops the value just handed to OUTPUT, so it is never applied as a patch.
            job->patches.pop_back();
          },
          "the IPS, BPS or UPS patches")
      ->required();
  *output = command->add_option("OUTPUT", job->output, "the patched copy to write")->required();
  command->add_flag("--allow-overlap", job->allowOverlap,
                    "where two patches set one byte differently, let the later one win");
  command->add_flag("--ignore-checksum", job->ignoreChecksums, kIgnoreHelp);
  command->add_flag("--fix-checksum", job->fixChecksum, kFixChecksumHelp);
}

}  // namespace

// patch-info is added with this group, so a run that names any patch command also builds
// patch-info.
void AddPatchCommands(CLI::App& app) {
  AddBps(app);
  AddUps(app);
  AddBpsCreate(app);
  AddPatch(app);
  AddPatchInfoCommand(app);
}

}  // namespace zelvane::cli
