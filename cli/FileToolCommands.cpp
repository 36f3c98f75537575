// The file tools on the command line: status texts on stderr, a progress bar when it is a terminal.
#include "catalog/RomCatalog.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/PatchOptions.h"
#include "common/Latin1.h"
#include "utilities/core/CombineDat.h"
#include "utilities/core/IpsPatch.h"
#include "utilities/core/LockOn.h"
#include "utilities/core/SmdBin.h"

#include <unistd.h>
#include <climits>
#include <memory>

namespace zelvane::cli {
namespace {

// The folder of the running program, read from Linux's /proc/self/exe; "/usr/bin/zelvane-cli"
// gives "/usr/bin". It gives "." when the link cannot be read or holds no slash.
std::string ProgramFolder() {
  char path[PATH_MAX];
  // readlink adds no terminating null, so the string is built from the length it returns.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string program(path, static_cast<std::size_t>(length));
  const auto slash = program.find_last_of('/');
  return slash == std::string::npos ? "." : program.substr(0, slash);
}

// Reports a read failure under "lockon"; an unrecognised code such as "?" is not a failure here
// and is judged later.
bool Identify(const std::string& path, std::string& code) {
  std::string serial;
  const Status read = IdentifyRomFile(path, code, serial);
  if (!read.ok()) ReportError("lockon", read.error());
  return read.ok();
}

int LockOn(LockOnJob job) {
  std::string firstCode;
  // Both ROMs are recognised before anything is written; the second is not read when the first
  // fails.
  if (!Identify(job.knucklesRom, firstCode) || !Identify(job.secondRom, job.secondCode))
    return kFailed;
  // A refusal text is Latin-1 and is converted for the terminal.
  if (const auto refusal = CheckFirstLockOnRom(firstCode)) {
    ReportError("lockon", Latin1ToUtf8(*refusal));
    return kFailed;
  }
  // Created only after the checks pass, so a refused job draws no bar.
  TerminalProgress progress;
  return ExitStatusOf("lockon", CreateLockOnRom(job, progress));
}

using Conversion = Status (*)(const std::string&, const std::string&, ProgressReporter&);

// smd2bin and bin2smd: a source and a target.
void AddConversion(CLI::App& app, const std::string& name, const std::string& description,
                   Conversion convert, const std::string& from, const std::string& to) {
  // The parser writes source and target here before the callback runs; sharing keeps them alive
  // after this function returns.
  auto paths = std::make_shared<std::pair<std::string, std::string>>();
  CLI::App* command = AddCommand(app, name, description, [name, convert, paths] {
    TerminalProgress progress;
    return ExitStatusOf(name, convert(paths->first, paths->second, progress));
  });
  command->add_option(from, paths->first, "the " + from + " file to read")->required();
  command->add_option(to, paths->second, "the " + to + " file to write")->required();
}

void AddIps(CLI::App& app) {
  struct Paths {
    std::string rom, patch, output;
    bool fix = false;
  };
  auto paths = std::make_shared<Paths>();
  CLI::App* command =
      AddCommand(app, "ips", "write a copy of ROM with an IPS patch applied", [paths] {
        TerminalProgress progress;
        // --fix-checksum goes through the general patch path as an IPS patch with the checksum
        // repaired; without it the plain IPS routine writes the copy.
        if (paths->fix) {
          return ExitStatusOf("ips", ApplyOnePatch(PatchKind::kIps, paths->rom, paths->patch,
                                                   paths->output, false, true, progress));
        }
        return ExitStatusOf("ips",
                            ApplyIpsPatch(paths->rom, paths->patch, paths->output, progress));
      });
  command->add_option("ROM", paths->rom, "the ROM image to read")->required();
  command->add_option("PATCH", paths->patch, "the IPS patch")->required();
  command->add_option("OUTPUT", paths->output, "the patched copy to write")->required();
  command->add_flag("--fix-checksum", paths->fix, kFixChecksumHelp);
}

void AddLockOn(CLI::App& app) {
  auto job = std::make_shared<LockOnJob>();
  // Holds the --combine-dat option, which is added after the callback is built; it is set by the
  // time the callback runs.
  auto given = std::make_shared<CLI::Option*>(nullptr);
  CLI::App* command = AddCommand(
      app, "lockon", "join Sonic & Knuckles and a second ROM into one image", [job, given] {
        // Looked for only now, so that no other command pays for the search: the
        // same places the Lock-On window looks, the last one named when none holds it.
        if ((*given)->count() == 0) {
          const std::string folder = ProgramFolder();
          // When no folder holds it, the job names COMBINE.DAT beside the program, so a later
          // failure names a concrete path.
          job->combineDat = FindCombineDat(folder).value_or(folder + "/COMBINE.DAT");
        }
        return LockOn(*job);
      });
  command->add_option("SK_ROM", job->knucklesRom, "the Sonic & Knuckles ROM")->required();
  command->add_option("SECOND_ROM", job->secondRom, "the ROM locked on")->required();
  command->add_option("OUTPUT", job->output, "the combined image to write")->required();
  *given = command
               ->add_option("--combine-dat", job->combineDat,
                            "the Sonic 2 secondary ROM (default: COMBINE.DAT in "
                            "~/.local/share/zelvane/ or beside the program)")
               ->type_name("FILE");
  // Takes the same help text as the ips command's flag.
  command->add_flag("--fix-checksum", job->fixChecksum, kFixChecksumHelp);
}

}  // namespace

// Registers smd2bin, bin2smd, ips and lockon, in that order.
void AddFileToolCommands(CLI::App& app) {
  AddConversion(app, "smd2bin", "convert an SMD copier image to a binary ROM", ConvertSmdToBin,
                "SMD", "BIN");
  AddConversion(app, "bin2smd", "convert a binary ROM to an SMD copier image", ConvertBinToSmd,
                "BIN", "SMD");
  AddIps(app);
  AddLockOn(app);
}

}  // namespace zelvane::cli
