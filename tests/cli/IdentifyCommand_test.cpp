#include "CliRunner.h"

#include <gtest/gtest.h>

namespace zelvane::test {
namespace {

TEST(IdentifyCommand, NamesEachRomAndReportsUnreadableOnes) {
  TempFolder folder;
  WriteFile(folder.Path("s3.bin"), Sonic3Rom());
  const CliResult r = RunCli({"identify", folder.Path("s3.bin"), folder.Path("none.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "S3\tSonic the Hedgehog 3\t" + folder.Path("s3.bin") + "\n");
  EXPECT_EQ(r.err,
            "zelvane-cli: " + folder.Path("none.bin") + ": cannot open the file for reading\n");

  const CliResult ok = RunCli({"identify", folder.Path("s3.bin")});
  EXPECT_EQ(ok.status, 0);
  EXPECT_TRUE(ok.err.empty());
}

TEST(IdentifyCommand, PrintsLatin1NamesAsUtf8AndRefusesFolders) {
  TempFolder folder;
  // The Sonic 1 titles behind the hoax serial: a catalog name with a sharp s.
  WriteFile(folder.Path("hoax.bin"),
            MakeRom(0x8000, "GM XXXXXXXX-00", "SONIC THE" + std::string(15, ' ') + "HEDGEHOG", 1));
  const CliResult r = RunCli({"identify", folder.Path("hoax.bin"), folder.Path("")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "S1BH\tVesk's Sonic 1 \xC3\x9F"
            "ETA Hoax\t" +
                folder.Path("hoax.bin") + "\n");
  EXPECT_NE(r.err.find("cannot open the file for reading"), std::string::npos) << r.err;
}

TEST(IdentifyCommand, UsageErrorsExitWith2) {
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
