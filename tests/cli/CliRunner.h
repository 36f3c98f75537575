#pragma once
// Runs zelvane-cli as a user would and keeps its exit status and both output streams.

#include "tests/support/TestFiles.h"

#include <sys/wait.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace zelvane::test {

inline const std::string kCli = std::string(ZELVANE_BIN_DIR) + "/zelvane-cli";

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string TextOf(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

/// The program's standard streams: empty for the usual (stdin from /dev/null, stdout and stderr
/// captured), else a shell redirection such as ">/dev/full" or "2>&-".
struct Streams {
  std::string in;
  std::string out;
  std::string err;
};

inline CliResult RunCli(const std::vector<std::string>& args, const std::string& program = kCli,
                        const Streams& streams = {}) {
  TempFolder capture;
  std::string command = Quote(program);
  for (const std::string& a : args) command += " " + Quote(a);
  command += " " + (streams.in.empty() ? "</dev/null" : streams.in);
  command += " " + (streams.out.empty() ? ">" + Quote(capture.Path("out")) : streams.out);
  command += " " + (streams.err.empty() ? "2>" + Quote(capture.Path("err")) : streams.err);
  const int raw = std::system(command.c_str());
  CliResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = TextOf(ReadFile(capture.Path("out")));
  result.err = TextOf(ReadFile(capture.Path("err")));
  return result;
}

/// A ROM image of `size` bytes with a cartridge header: serial at 0x180, titles at 0x120.
inline Bytes MakeRom(std::size_t size, const std::string& serial, const std::string& title,
                     std::uint32_t seed = 1) {
  Bytes rom = Pattern(size, seed);
  std::string titles = title + std::string(48 - title.size(), ' ');
  titles += titles;
  std::copy(titles.begin(), titles.end(), rom.begin() + 0x120);
  std::copy(serial.begin(), serial.end(), rom.begin() + 0x180);
  return rom;
}

inline Bytes KnucklesRom() {
  return MakeRom(0x10000, "GM MK-1563 -00", "SONIC & KNUCKLES", 1);
}
inline Bytes Sonic2Rom() {
  return MakeRom(0x8000, "GM 00001051-01", "SONIC THE" + std::string(13, ' ') + "HEDGEHOG 2", 2);
}
inline Bytes Sonic3Rom() {
  return MakeRom(0xC000, "GM MK-1079 -00", "SONIC THE" + std::string(13, ' ') + "HEDGEHOG 3", 3);
}

}  // namespace zelvane::test
