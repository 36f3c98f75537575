// identify: one line a file, "code<TAB>name<TAB>path", on stdout, and with --hash the CRC32, MD5
// and SHA-1 after them; control characters in a path are escaped so that a name cannot break its
// line.
#include "catalog/IdentifyMany.h"
#include "catalog/RomCatalog.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "common/Latin1.h"
#include "utilities/core/BpsFormat.h"
#include "utilities/core/RomHash.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace zelvane::cli {
namespace {

// The paths are read where the parser keeps them, not copied a second time.
struct IdentifyArgs {
  const CLI::Option* files = nullptr;
  bool hash = false;
};

// A path as EscapeControls gives it; most need no escape and are appended without a string of
// their own.
void AppendPath(std::string& line, const std::string& path) {
  const bool plain = std::none_of(path.begin(), path.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '\\';
  });
  if (plain) {
    line.append(path);
  } else {
    line.append(EscapeControls(path));
  }
}

// Files are recognised a round at a time (on two cores) and their lines put out in order; each
// line is made in one reused string and handed over whole; a name is looked up once a code.
constexpr std::size_t kRound = 4096;

// Lines go out 64 KiB at a time, not in the 4 KiB the C library takes for a pipe or a file: each
// write to a pipe wakes the program reading it. A terminal still gets each line as it comes.
void BufferStandardOutput() {
  static char buffer[1 << 16];
  if (::isatty(STDOUT_FILENO) == 0) std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

int Identify(const IdentifyArgs& args) {
  BufferStandardOutput();
  int status = 0;
  std::map<std::string, std::string, std::less<>> names;
  const std::span<const std::string> all(args.files->results());
  std::vector<RomIdentity> found(std::min(kRound, all.size()));
  std::string line;
  for (std::size_t first = 0; first < all.size(); first += kRound) {
    const auto round = all.subspan(first, std::min(kRound, all.size() - first));
    IdentifyRomFiles(round, std::span(found).first(round.size()));
    for (std::size_t i = 0; i < round.size(); ++i) {
      const std::string& path = round[i];
      Status read = std::move(found[i].status);
      FileHashes hashes;
      if (read.ok() && args.hash) read = HashFile(path, hashes);
      if (!read.ok()) {
        ReportError("identify", EscapeControls(read.error()));
        status = kFailed;
        continue;
      }
      const std::string& code = found[i].code;
      auto name = names.find(code);
      if (name == names.end())
        name = names.emplace(code, Latin1ToUtf8(RomTypeName(code, false))).first;
      line.assign(code).append(1, '\t').append(name->second).append(1, '\t');
      AppendPath(line, path);
      if (args.hash) {
        line.append(1, '\t').append(Crc32Text(hashes.crc32)).append(1, '\t').append(hashes.md5);
        line.append(1, '\t').append(hashes.sha1);
      }
      line.append(1, '\n');
      std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
      NoteStandardOutputFailure();
    }
  }
  return status;
}

}  // namespace

void AddIdentifyCommand(CLI::App& app) {
  auto args = std::make_shared<IdentifyArgs>();
  CLI::App* command = AddCommand(app, "identify", "recognise ROM images from their headers",
                                 [args] { return Identify(*args); });
  args->files = command->add_option("FILE", "ROM images to recognise")
                    ->type_name("TEXT")
                    ->expected(1, CLI::detail::expected_max_vector_size)
                    ->allow_extra_args()
                    ->required();
  command->add_flag("--hash", args->hash,
                    "add the CRC32, MD5 and SHA-1 of each file as three more columns");
}

}  // namespace zelvane::cli
