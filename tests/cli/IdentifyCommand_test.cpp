/*
 * Runs identify on real files in a temporary folder. Each recognised file gets one stdout line of
 * code, title and path separated by tabs. Each failure goes to stderr after "zelvane-cli:
 * identify: ", and any failure makes the exit status 1; usage mistakes exit with 2. The tests
 * cover the --hash columns, a Latin-1 title printed as UTF-8, folders and FIFOs, escaped control
 * characters in names, and names that are not UTF-8.
 */
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

namespace zelvane::test {
namespace {

TEST(IdentifyCommand, NamesEachRomAndReportsUnreadableOnes) {
  TempFolder folder;
  WriteFile(folder.Path("s3.bin"), Sonic3Rom());
  const CliResult r = RunCli({"identify", folder.Path("s3.bin"), folder.Path("none.bin")});
  // One file of the two cannot be opened, which is enough to make the status 1. The run below,
  // with only the good file, exits with 0 and prints nothing to stderr.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "S3\tSonic the Hedgehog 3\t" + folder.Path("s3.bin") + "\n");
  EXPECT_EQ(r.err, "zelvane-cli: identify: cannot open " + folder.Path("none.bin") +
                       ": No such file or directory\n");

  const CliResult ok = RunCli({"identify", folder.Path("s3.bin")});
  EXPECT_EQ(ok.status, 0);
  EXPECT_TRUE(ok.err.empty());
}

TEST(IdentifyCommand, HashAddsCrc32Md5AndSha1Columns) {
  TempFolder folder;
  // The well-known digests of "abc" in CRC-32, MD5 and SHA-1.
  WriteFile(folder.Path("abc"), {'a', 'b', 'c'});
  const CliResult r = RunCli({"identify", "--hash", folder.Path("abc")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(r.out.find(folder.Path("abc"))),
            folder.Path("abc") +
                "\t352441C2\t900150983cd24fb0d6963f7d28e17f72\t"
                "a9993e364706816aba3e25717850c26c9cd0d89d\n");
  // Code, title, path and three hashes make six columns, so five tabs.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\t'), 5);
}

TEST(IdentifyCommand, PrintsLatin1NamesAsUtf8AndRefusesFolders) {
  TempFolder folder;
  // The Sonic 1 titles behind the hoax serial: a catalog name with a sharp s.
  WriteFile(folder.Path("hoax.bin"),
            MakeRom(0x8000, "GM XXXXXXXX-00", "SONIC THE" + std::string(15, ' ') + "HEDGEHOG", 1));
  // Path("") is the folder itself, refused as a folder.
  const CliResult r = RunCli({"identify", folder.Path("hoax.bin"), folder.Path("")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "S1BH\tVesk's Sonic 1 \xC3\x9F"
            "ETA Hoax\t" +
                folder.Path("hoax.bin") + "\n");
  EXPECT_NE(r.err.find(": it is a folder\n"), std::string::npos) << r.err;
}

// A FIFO would block a reading open until someone wrote to it.
TEST(IdentifyCommand, RefusesAFifoWithoutWaiting) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0600), 0);
  const CliResult r = RunCli({"identify", folder.Path("fifo")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_EQ(r.err, "zelvane-cli: identify: cannot open " + folder.Path("fifo") +
                       ": it is a FIFO, not a regular file\n");
}

// One line a file, whatever its name holds.
TEST(IdentifyCommand, EscapesControlCharactersAndBackslashInNames) {
  TempFolder folder;
  // Newline, tab, CR, backslash, 0x01 and 0x7F are printed as escapes, while the UTF-8 ö passes
  // through. The missing name on stderr is escaped the same way.
  const std::string name = "a\nb\tc\rd\\e\x01\x7F\xC3\xB6.bin";
  WriteFile(folder.Path(name), Sonic3Rom());
  const CliResult r = RunCli({"identify", folder.Path(name), folder.Path("x\ny")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "S3\tSonic the Hedgehog 3\t" + folder.Path("") +
                       "a\\nb\\tc\\rd\\\\e\\x01\\x7F\xC3\xB6.bin\n");
  EXPECT_EQ(r.err, "zelvane-cli: identify: cannot open " + folder.Path("") +
                       "x\\ny: No such file or directory\n");
  // A backslash alone is escaped as well.
  WriteFile(folder.Path("a\\b.bin"), Sonic3Rom());
  EXPECT_EQ(RunCli({"identify", folder.Path("a\\b.bin")}).out,
            "S3\tSonic the Hedgehog 3\t" + folder.Path("") + "a\\\\b.bin\n");
}

// The name's bytes go from argv to open() untouched, whatever they are.
TEST(IdentifyCommand, OpensANameThatIsNotUtf8) {
  TempFolder folder;
  // \xE9 on its own is not valid UTF-8, yet the same bytes open the file and are printed back
  // unchanged.
  WriteFile(folder.Path("caf\xE9.bin"), Sonic3Rom());
  const CliResult r = RunCli({"identify", folder.Path("caf\xE9.bin")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "S3\tSonic the Hedgehog 3\t" + folder.Path("caf\xE9.bin") + "\n");
}

TEST(IdentifyCommand, UsageErrorsExitWith2) {
  // A missing file argument, an unknown command and no arguments at all must each exit with 2 and
  // print a usage line.
  for (const std::vector<std::string>& call :
       {std::vector<std::string>{"identify"}, std::vector<std::string>{"no-such-command"},
        std::vector<std::string>{}}) {
    const CliResult r = RunCli(call);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: zelvane-cli"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace zelvane::test
