// A state changed by zelvane-cli still loads in a real emulator, which reads the new values at
// the places the items name. Runs Debian's blastem under a virtual display; the ROMs and the
// states are made here (one by the emulator itself), so no game data is needed.
#include "tests/cli/CliRunner.h"
#include "tests/support/TestFiles.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::ReadFile;
using test::RunCli;
using test::WriteFile;

const std::string kEmulator = "/usr/games/blastem";
constexpr std::size_t kRam = 0x2478;  // the RAM image in a Genecyst state

void PutLong(Bytes& bytes, std::size_t at, std::uint32_t value, bool bigEndian) {
  for (int i = 0; i < 4; ++i) {
    const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
    bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> shift);
  }
}

// Vectors, a header and a loop on itself ("bra.s *") at 0x200, where every vector points.
Bytes TinyRom() {
  Bytes rom(0x10000, 0);
  PutLong(rom, 0, 0x00FFFE00, true);
  for (std::size_t vector = 1; vector < 64; ++vector) PutLong(rom, 4 * vector, 0x200, true);
  const std::string system = "SEGA MEGA DRIVE ";
  std::copy(system.begin(), system.end(), rom.begin() + 0x100);
  PutLong(rom, 0x1A4, 0xFFFF, true);  // ROM end
  rom[0x200] = 0x60;
  rom[0x201] = 0xFE;
  return rom;
}

// Resets into code at 0x300 that stores the game marker, lives, rings and the clock's minutes the
// way a running game holds them, then loops on itself.
Bytes StoringRom() {
  Bytes rom = TinyRom();
  PutLong(rom, 4, 0x300, true);
  const std::uint8_t code[] = {
      0x23, 0xFC, 'i',  'n',  'i',  't',  0x00, 0xFF, 0xFF, 0xFC,  // move.l #"init",$FFFFFC
      0x13, 0xFC, 0x00, 0x03, 0x00, 0xFF, 0xFE, 0x12,              // move.b #3,$FFFE12
      0x13, 0xFC, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0x21,              // move.b #0,$FFFE21
      0x13, 0xFC, 0x00, 0x32, 0x00, 0xFF, 0xFE, 0x22,              // move.b #$32,$FFFE22
      0x13, 0xFC, 0x00, 0x5A, 0x00, 0xFF, 0xFE, 0x23,              // move.b #$5A,$FFFE23
      0x60, 0xFE,                                                  // bra.s *
  };
  std::copy(std::begin(code), std::end(code), rom.begin() + 0x300);
  return rom;
}

// A Genecyst state of a game marked "init", stopped at the ROM's loop. The emulator keeps the
// 68000's registers little-endian and the RAM image as the console holds it.
Bytes TinyState() {
  Bytes state(0x22478, 0);
  state[0] = 'G';
  state[1] = 'S';
  state[2] = 'T';
  PutLong(state, 0xC8, 0x200, false);       // program counter
  state[0xD0] = 0x00;                       // status register 0x2700: supervisor, no
  state[0xD1] = 0x27;                       // interrupts
  PutLong(state, 0xD6, 0x00FFFE00, false);  // supervisor stack
  const std::string marker = "init";
  std::copy(marker.begin(), marker.end(), state.begin() + kRam + 0xFFFC);
  state[kRam + 0xFE21] = 0x00;  // rings 0x0032
  state[kRam + 0xFE22] = 0x32;
  state[kRam + 0xFE12] = 0x03;  // lives
  state[kRam + 0xFE23] = 0x5A;  // the clock's minutes, next to the rings
  return state;
}

bool Runnable(const std::string& program) {
  return ::access(program.c_str(), X_OK) == 0;
}

// Each address's byte as the emulator's debugger prints it ("0xFFFE21.b: 4", hexadecimal).
std::map<std::uint32_t, int> EmulatorBytes(const test::TempFolder& folder, const std::string& state,
                                           const std::vector<std::uint32_t>& addresses,
                                           std::string& output) {
  std::string commands;
  char line[32];
  for (const std::uint32_t address : addresses) {
    std::snprintf(line, sizeof line, "p/x 0x%06X.b\n", address);
    commands += line;
  }
  commands += "q\n";
  const std::string list = folder.Path("commands.txt");
  WriteFile(list, Bytes(commands.begin(), commands.end()));
  // The debugger talks only to a terminal: `script` gives it one, xvfb-run a display, and both
  // timeouts bound the run.
  const std::string inner = "timeout --foreground -k 3 25 " + kEmulator + " -g -d -s " +
                            folder.Path(state) + " " + folder.Path("rom.bin");
  const std::string command =
      "cd " + test::Quote(folder.Path("")) +
      " && SDL_AUDIODRIVER=dummy timeout -k 5 40 xvfb-run -a script -qfec " + test::Quote(inner) +
      " /dev/null <" + test::Quote(list) + " >" + test::Quote(folder.Path("out.txt")) + " 2>&1";
  (void)std::system(command.c_str());
  const Bytes raw = ReadFile(folder.Path("out.txt"));
  output.assign(raw.begin(), raw.end());
  std::map<std::uint32_t, int> bytes;
  const std::regex printed("0x([0-9A-Fa-f]+)\\.b: ([0-9A-Fa-f]+)");
  for (std::sregex_iterator it(output.begin(), output.end(), printed), end; it != end; ++it) {
    bytes[static_cast<std::uint32_t>(std::stoul((*it)[1], nullptr, 16))] =
        static_cast<int>(std::stoul((*it)[2], nullptr, 16));
  }
  return bytes;
}

// The emulator saves its own state of `rom.bin` when its save key is pressed: `script` keeps it
// from waiting on a message box, xdotool presses the key in its window; once the state is there
// (and a moment later, written whole) the emulator is stopped. Now and then its window never
// shows on the virtual display (its OpenGL set-up fails and it falls back): it is started again.
constexpr const char* kSaveSession = R"(state=home/.local/share/blastem/rom/quicksave.state
for attempt in 1 2 3; do
  script -qfec "timeout --foreground -k 2 25 $1 -g rom.bin" /dev/null </dev/null >/dev/null 2>&1 &
  w=
  for i in $(seq 50); do
    w=$(xdotool search --name '^BlastEm$' | head -n 1); [ -n "$w" ] && break; sleep 0.2
  done
  if [ -n "$w" ]; then
    sleep 1; xdotool windowfocus --sync "$w"; sleep 0.3; xdotool key grave
    for i in $(seq 50); do [ -s "$state" ] && break; sleep 0.2; done
    sleep 0.5
  fi
  kill $!; wait
  [ -s "$state" ] && break
done
)";

std::string MakeEmulatorState(const test::TempFolder& folder) {
  const std::string script = folder.Path("save-state.sh");
  WriteFile(script, Bytes(kSaveSession, kSaveSession + std::strlen(kSaveSession)));
  const std::string command = "cd " + test::Quote(folder.Path("")) +
                              " && HOME=" + test::Quote(folder.Path("home")) +
                              " SDL_AUDIODRIVER=dummy timeout -k 5 120 xvfb-run -a -s "
                              "'-screen 0 1280x1024x24' bash " +
                              test::Quote(script) + " " + kEmulator + " >/dev/null 2>&1";
  (void)std::system(command.c_str());
  return folder.Path("home/.local/share/blastem/rom/quicksave.state");
}

// Skips, or fails in CI, when a program the test runs is missing.
#define REQUIRE_TOOLS(...)                                          \
  for (const std::string& tool : {__VA_ARGS__}) {                   \
    if (Runnable(tool)) continue;                                   \
    if (std::getenv("CI") != nullptr)                               \
      FAIL() << tool << " is missing: run scripts/install-deps.sh"; \
    GTEST_SKIP() << tool << " is not installed";                    \
  }

TEST(EmulatorLoad, ValuesSetByTheCommandLineAreWhatTheEmulatorReads) {
  REQUIRE_TOOLS(kEmulator, std::string("/usr/bin/xvfb-run"), std::string("/usr/bin/script"));
  test::TempFolder folder;
  WriteFile(folder.Path("rom.bin"), TinyRom());
  const Bytes original = TinyState();
  WriteFile(folder.Path("state.gs0"), original);

  const test::CliResult set = RunCli(
      {"set", "--genecyst", folder.Path("state.gs0"), "vscMisc(7)=0xABCD", "vscMisc(5)=0x99"});
  ASSERT_EQ(set.status, 0) << set.err;
  Bytes expected = original;
  expected[kRam + 0xFE21] = 0xAB;
  expected[kRam + 0xFE22] = 0xCD;
  expected[kRam + 0xFE12] = 0x99;
  ASSERT_EQ(ReadFile(folder.Path("state.gs0")), expected) << "only the two items' places change";

  std::string output;
  const auto read =
      EmulatorBytes(folder, "state.gs0", {0xFFFE21, 0xFFFE22, 0xFFFE12, 0xFFFE23}, output);
  ASSERT_EQ(read.size(), 4u) << "the emulator did not print every byte:\n" << output;
  EXPECT_EQ(read.at(0xFFFE21), 0xAB) << output;
  EXPECT_EQ(read.at(0xFFFE22), 0xCD) << output;
  EXPECT_EQ(read.at(0xFFFE12), 0x99) << output;
  EXPECT_EQ(read.at(0xFFFE23), 0x5A) << "the neighbour stays as it was\n" << output;
}

TEST(EmulatorLoad, ItsOwnStateChangedWithoutAFlagLoadsWithTheNewValues) {
  REQUIRE_TOOLS(kEmulator, std::string("/usr/bin/xvfb-run"), std::string("/usr/bin/script"),
                std::string("/usr/bin/xdotool"));
  test::TempFolder folder;
  WriteFile(folder.Path("rom.bin"), StoringRom());
  const std::string made = MakeEmulatorState(folder);
  ASSERT_TRUE(std::filesystem::exists(made)) << "the emulator saved no state";
  const std::string state = folder.Path("slot.state");
  std::filesystem::copy_file(made, state);
  const Bytes original = ReadFile(state);
  ASSERT_EQ(std::string(original.begin(), original.begin() + 6), "BLSTSZ");

  const test::CliResult set = RunCli({"set", state, "vscMisc(7)=0xABCD", "vscMisc(5)=0x99"});
  ASSERT_EQ(set.status, 0) << set.err;
  const Bytes changed = ReadFile(state);
  ASSERT_EQ(changed.size(), original.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < changed.size(); ++i) differing += changed[i] != original[i];
  EXPECT_EQ(differing, 3u) << "the rings' two bytes and the lives";

  std::string output;
  const auto read = EmulatorBytes(folder, "slot.state",
                                  {0xFFFE21, 0xFFFE22, 0xFFFE12, 0xFFFE23, 0xFFFFFC}, output);
  ASSERT_EQ(read.size(), 5u) << "the emulator did not print every byte:\n" << output;
  EXPECT_EQ(read.at(0xFFFE21), 0xAB) << output;
  EXPECT_EQ(read.at(0xFFFE22), 0xCD) << output;
  EXPECT_EQ(read.at(0xFFFE12), 0x99) << output;
  EXPECT_EQ(read.at(0xFFFE23), 0x5A) << "the neighbour stays as it was\n" << output;
  EXPECT_EQ(read.at(0xFFFFFC), 'i') << output;
}

}  // namespace
}  // namespace zelvane
