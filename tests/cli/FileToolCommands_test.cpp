/*
 * Runs bin2smd, smd2bin, ips and lockon as a user would, through RunCli on files in a temporary
 * folder, then checks exit status, stderr text and the bytes written. Failures are table-driven:
 * each FailCase must exit with 1 and give its reason after "zelvane-cli: COMMAND: ". It must also
 * leave the folder's file names and rom.bin exactly as they were. Argument mistakes exit with 2
 * and print the command's usage. The LockOnCommand fixture writes three game images plus
 * extra.dat, and its tests check how the second image and where COMBINE.DAT is found shape the
 * combined output.
 */
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zelvane::test {
namespace {

// Gives each test its own temporary folder; Path turns a bare name into a path inside it.
class FileToolCommands : public testing::Test {
 protected:
  TempFolder folder;
  std::string Path(const std::string& name) const { return folder.Path(name); }
};

TEST_F(FileToolCommands, ConvertBothWaysAndReportOnStderr) {
  // Two 16 KiB blocks. Converting to SMD and back must give back exactly these bytes.
  const Bytes rom = Pattern(2 * 16384);
  WriteFile(Path("rom.bin"), rom);
  const CliResult toSmd = RunCli({"bin2smd", Path("rom.bin"), Path("rom.smd")});
  EXPECT_EQ(toSmd.status, 0) << toSmd.err;
  EXPECT_EQ(toSmd.err,
            "Reading BIN File...\nParsing BIN File & Writing SMD File...\n"
            "BIN File converted successfully.\n");  // no progress bar: stderr is no terminal
  EXPECT_TRUE(toSmd.out.empty());
  const CliResult toBin = RunCli({"smd2bin", Path("rom.smd"), Path("back.bin")});
  EXPECT_EQ(toBin.status, 0) << toBin.err;
  EXPECT_EQ(ReadFile(Path("back.bin")), rom);
}

TEST_F(FileToolCommands, PatchesACopy) {
  const Bytes rom = Pattern(0x400);
  WriteFile(Path("rom.bin"), rom);
  // An IPS patch with one record: offset 0x000002, size 0x0001, data 0xAA, then "EOF". Applying it
  // changes only byte 2.
  WriteFile(Path("p.ips"), {'P', 'A', 'T', 'C', 'H', 0, 0, 2, 0, 1, 0xAA, 'E', 'O', 'F'});
  const CliResult r = RunCli({"ips", Path("rom.bin"), Path("p.ips"), Path("out.bin")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Patching ROM...\nROM Patched.\n");
  Bytes expected = rom;
  expected[2] = 0xAA;
  EXPECT_EQ(ReadFile(Path("out.bin")), expected);
  // ips writes to the output file and leaves the source image as it was.
  EXPECT_EQ(ReadFile(Path("rom.bin")), rom);
}

// `args` starts with the command, which is passed bare. The rest are names inside the test folder.
// `why` is the text expected after the "zelvane-cli: COMMAND: " prefix.
struct FailCase {
  const char* name;
  std::vector<std::string> args;  // names in the test folder, after the command
  const char* why;
};

class FileToolCommandFailure : public FileToolCommands,
                               public testing::WithParamInterface<FailCase> {};

TEST_P(FileToolCommandFailure, ExitsNonZeroWithTheReasonAndWritesNothing) {
  WriteFile(Path("rom.bin"), Pattern(16384));
  // 16385 bytes is one byte past a whole 16 KiB block, which bin2smd refuses as an invalid binary.
  WriteFile(Path("odd.bin"), Pattern(16385));
  // An RLE record: offset 2, size 0, then a run length of 0 for value 1. This is the "RunOfZero"
  // case.
  WriteFile(Path("bad.ips"), {'P', 'A', 'T', 'C', 'H', 0, 0, 2, 0, 0, 0, 0, 1, 'E', 'O', 'F'});
  // One complete record and no "EOF". The file is 5 + 3 + 2 + 1 = 11 bytes long, hence "ends at
  // 0xB".
  WriteFile(Path("cut.ips"), {'P', 'A', 'T', 'C', 'H', 0, 0, 2, 0, 1, 0xAA});
  // Snapshots taken before the run. Equal names afterwards show that no output or temporary file
  // was left behind. An equal rom.bin shows it was not overwritten when it was also named as the
  // target.
  const auto names = folder.Names();
  const auto rom = ReadFile(Path("rom.bin"));
  std::vector<std::string> args = {GetParam().args.front()};
  for (std::size_t i = 1; i < GetParam().args.size(); ++i) args.push_back(Path(GetParam().args[i]));

  const CliResult r = RunCli(args);
  EXPECT_EQ(r.status, 1);
  const std::string prefix = "zelvane-cli: " + args.front() + ": ";
  EXPECT_NE(r.err.find(prefix + GetParam().why), std::string::npos) << r.err;
  EXPECT_EQ(folder.Names(), names);
  EXPECT_EQ(ReadFile(Path("rom.bin")), rom);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FileToolCommandFailure,
    testing::Values(
        FailCase{"MissingSmd", {"smd2bin", "none.smd", "out.bin"}, "cannot open"},
        FailCase{"InvalidBinary", {"bin2smd", "odd.bin", "out.smd"}, "Invalid Binary File"},
        FailCase{"TargetIsSource", {"bin2smd", "rom.bin", "rom.bin"}, "cannot write"},
        FailCase{"PatchOverRom", {"ips", "rom.bin", "bad.ips", "rom.bin"}, "cannot write"},
        FailCase{"RunOfZero", {"ips", "rom.bin", "bad.ips", "out.bin"}, "Invalid IPS patch"},
        FailCase{"CutPatch",
                 {"ips", "rom.bin", "cut.ips", "out.bin"},
                 "Invalid IPS patch: it ends at 0xB without \"EOF\""},
        FailCase{"MissingPatch", {"ips", "rom.bin", "none.ips", "out.bin"}, "cannot open"}),
    [](const auto& info) { return info.param.name; });

TEST_F(FileToolCommands, NamesAFileInTheReasonAsItWasGiven) {
  // A name containing ö in UTF-8. The reason must quote the path exactly as it was given.
  const std::string smd = Path("s\xC3\xB6nic.smd");  // UTF-8, as the shell passes it
  const CliResult r = RunCli({"smd2bin", smd, Path("out.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("zelvane-cli: smd2bin: cannot open " + smd + ": "), std::string::npos)
      << r.err;
}

// Too few or too many arguments, or an unknown flag, must exit with 2. `rfind(..., 0) == 0` checks
// that stderr starts with that command's usage line.
TEST_F(FileToolCommands, WrongArgumentsShowTheUsage) {
  const std::vector<std::vector<std::string>> calls = {{"smd2bin", "one"},
                                                       {"bin2smd", "a", "b", "c"},
                                                       {"ips", "a", "b"},
                                                       {"lockon", "a", "b"},
                                                       {"lockon", "a", "b", "c", "--combine-dat"},
                                                       {"smd2bin", "a", "b", "--force"}};
  for (const auto& call : calls) {
    const CliResult r = RunCli(call);
    EXPECT_EQ(r.status, 2) << call.front();
    EXPECT_EQ(r.err.rfind("usage: zelvane-cli " + call.front(), 0), 0u) << r.err;
  }
}

// Writes the Knuckles, Sonic 2 and Sonic 3 fixtures and a 4 KiB extra.dat before each lockon test.
class LockOnCommand : public FileToolCommands {
 protected:
  void SetUp() override {
    WriteFile(Path("sk.bin"), KnucklesRom());
    WriteFile(Path("s2.bin"), Sonic2Rom());
    WriteFile(Path("s3.bin"), Sonic3Rom());
    WriteFile(Path("extra.dat"), Pattern(0x1000, 9));
  }
  // The Knuckles image with the two bytes at 0x3B5 and 0x433 set to the values the combined output
  // must hold when the second image is Sonic 2.
  Bytes Cleaned() const {
    Bytes rom = KnucklesRom();
    rom[0x3B5] = 0x02;
    rom[0x433] = 0x2C;
    return rom;
  }
};

TEST_F(LockOnCommand, FixChecksumMakesTheCombinedImageCheckOk) {
  const CliResult plain = RunCli({"lockon", Path("sk.bin"), Path("s3.bin"), Path("plain.bin")});
  ASSERT_EQ(plain.status, 0) << plain.err;
  // The unfixed combination must fail the checksum check, or the test below could not show that
  // --fix-checksum does anything.
  ASSERT_EQ(RunCli({"checksum", Path("plain.bin")}).status, 1) << "the fixture must need the fix";
  const CliResult r =
      RunCli({"lockon", Path("sk.bin"), Path("s3.bin"), Path("out.bin"), "--fix-checksum"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("ROM combination complete; header checksum set to "), std::string::npos)
      << r.err;
  const CliResult check = RunCli({"checksum", Path("out.bin")});
  EXPECT_EQ(check.status, 0) << check.out;
  Bytes out = ReadFile(Path("out.bin"));
  Bytes expected = ReadFile(Path("plain.bin"));
  ASSERT_EQ(out.size(), expected.size());
  // Copies the plain image's checksum word over the fixed one, so any other difference still fails
  // the comparison.
  out[0x18E] = expected[0x18E];
  out[0x18F] = expected[0x18F];
  EXPECT_EQ(out, expected) << "only the checksum word differs";
}

TEST_F(LockOnCommand, JoinsSonic3WithTheBackupMemoryDeclaration) {
  const CliResult r = RunCli({"lockon", Path("sk.bin"), Path("s3.bin"), Path("out.bin")});
  ASSERT_EQ(r.status, 0) << r.err;
  const Bytes out = ReadFile(Path("out.bin"));
  ASSERT_EQ(out.size(), 0x10000u + 0xC000u);
  EXPECT_EQ(TextOf(Bytes(out.begin() + 0x1B0, out.begin() + 0x1B2)), "RA");
  EXPECT_EQ(out[0x3B5], 0x02);
  EXPECT_EQ(Bytes(out.begin() + 0x10000, out.end()), Sonic3Rom());
  EXPECT_NE(r.err.find("Adding SRAM support for Sonic 3 & Knuckles...\n"), std::string::npos);
  EXPECT_NE(r.err.find("ROM combination complete.\n"), std::string::npos);
}

TEST_F(LockOnCommand, RefusesAFirstRomThatIsNotSonicAndKnuckles) {
  const CliResult r = RunCli({"lockon", Path("s2.bin"), Path("s3.bin"), Path("out.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "zelvane-cli: lockon: The first ROM must be Sonic & Knuckles.\n"
            "You have selected Sonic the Hedgehog 2.\n");
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
}

// A named COMBINE.DAT that cannot be opened fails with no output file. When it opens, the output
// is the cleaned Knuckles image, then Sonic 2, then the dat, with --combine-dat accepted before
// the positional arguments.
TEST_F(LockOnCommand, Sonic2TakesTheNamedCombineDat) {
  const CliResult missing = RunCli({"lockon", Path("sk.bin"), Path("s2.bin"), Path("out.bin"),
                                    "--combine-dat", Path("none.dat")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("zelvane-cli: lockon: cannot open"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));

  const CliResult r = RunCli({"lockon", "--combine-dat", Path("extra.dat"), Path("sk.bin"),
                              Path("s2.bin"), Path("out.bin")});
  ASSERT_EQ(r.status, 0) << r.err;
  Bytes expected = Cleaned();
  for (const Bytes& part : {Sonic2Rom(), Pattern(0x1000, 9)})
    expected.insert(expected.end(), part.begin(), part.end());
  EXPECT_EQ(ReadFile(Path("out.bin")), expected);
}

TEST_F(LockOnCommand, FindsCombineDatBesideTheProgram) {
  const std::string program = Path("zelvane-cli");
  // Runs a copy of the program from the test folder, so the COMBINE.DAT placed beside it is found
  // without --combine-dat.
  std::filesystem::copy_file(kCli, program);
  std::filesystem::copy_file(Path("extra.dat"), Path("COMBINE.DAT"));
  const CliResult r = RunCli({"lockon", Path("sk.bin"), Path("s2.bin"), Path("out.bin")}, program);
  ASSERT_EQ(r.status, 0) << r.err;
  // 0x1000 is extra.dat's size, so the size proves the dat was appended.
  EXPECT_EQ(ReadFile(Path("out.bin")).size(), 0x10000u + 0x8000u + 0x1000u);
}

// Two candidates exist: 0x2000 bytes beside the program and 0x1000 bytes under
// XDG_DATA_HOME/zelvane. An output ending in 0x1000 bytes shows the data folder is searched first.
// The child process inherits the variable from this test process.
TEST_F(LockOnCommand, FindsCombineDatInTheUsersDataFolderFirst) {
  const std::string program = Path("zelvane-cli");
  std::filesystem::copy_file(kCli, program);
  WriteFile(Path("COMBINE.DAT"), Pattern(0x2000, 4));  // beside the program: not taken
  std::filesystem::create_directories(Path("data/zelvane"));
  std::filesystem::copy_file(Path("extra.dat"), Path("data/zelvane/COMBINE.DAT"));
  const char* before = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer getenv returned.
  const std::string saved = before != nullptr ? before : "";
  ::setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
  const CliResult r = RunCli({"lockon", Path("sk.bin"), Path("s2.bin"), Path("out.bin")}, program);
  // Restores or unsets the variable before the ASSERT below, which would otherwise return early
  // and leave it changed for later tests.
  if (before != nullptr) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(Path("out.bin")).size(), 0x10000u + 0x8000u + 0x1000u);
}

}  // namespace
}  // namespace zelvane::test
