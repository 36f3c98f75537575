#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace zelvane::test {
namespace {

const Bytes kRom = Pattern(0x10000, 21);

Bytes With(Bytes image, std::size_t at, const Bytes& bytes) {
  if (image.size() < at + bytes.size()) image.resize(at + bytes.size(), 0);
  std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
  return image;
}

// An IPS patch of one record.
Bytes Ips(std::uint32_t offset, const Bytes& data) {
  Bytes patch = {'P',
                 'A',
                 'T',
                 'C',
                 'H',
                 static_cast<std::uint8_t>(offset >> 16),
                 static_cast<std::uint8_t>(offset >> 8),
                 static_cast<std::uint8_t>(offset),
                 0,
                 static_cast<std::uint8_t>(data.size())};
  patch.insert(patch.end(), data.begin(), data.end());
  patch.insert(patch.end(), {'E', 'O', 'F'});
  return patch;
}

std::string Crc(const Bytes& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const std::uint8_t b : bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  char text[9];
  std::snprintf(text, sizeof text, "%08X", ~crc);
  return text;
}

class PatchCommands : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder.Path(name); }
  // A BPS patch from the ROM to `modified`, made by bps-create.
  void MakeBps(const std::string& name, const Bytes& modified) {
    WriteFile(Path("rom.bin"), kRom);
    WriteFile(Path(name + ".mod"), modified);
    const CliResult made = RunCli({"bps-create", Path("rom.bin"), Path(name + ".mod"), Path(name)});
    ASSERT_EQ(made.status, 0) << made.err;
    std::filesystem::remove(Path(name + ".mod"));
  }
  CliResult Patch(std::vector<std::string> names, std::vector<std::string> flags = {}) {
    std::vector<std::string> args = {"patch"};
    for (const std::string& name : names) args.push_back(Path(name));
    args.insert(args.end(), flags.begin(), flags.end());
    return RunCli(args);
  }
  TempFolder folder;
};

struct PairCase {
  const char* name;
  Bytes original;
  Bytes modified;
};

class BpsRoundTrip : public PatchCommands, public testing::WithParamInterface<PairCase> {};

TEST_P(BpsRoundTrip, CreateThenApplyGivesTheModifiedRom) {
  WriteFile(Path("a.bin"), GetParam().original);
  WriteFile(Path("b.bin"), GetParam().modified);
  const CliResult made = RunCli({"bps-create", Path("a.bin"), Path("b.bin"), Path("p.bps")});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.err,
            "Reading ROMs...\nComparing ROMs...\nWriting BPS Patch...\nBPS Patch created.\n");
  const CliResult applied = RunCli({"bps", Path("a.bin"), Path("p.bps"), Path("c.bin")});
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(applied.err, "Patching ROM...\nROM Patched.\n");
  EXPECT_EQ(ReadFile(Path("c.bin")), GetParam().modified);
  EXPECT_EQ(ReadFile(Path("a.bin")), GetParam().original);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, BpsRoundTrip,
    testing::Values(PairCase{"OneByte", kRom, With(kRom, 0x200, {0x4E})},
                    PairCase{
                        "MovedBlock", kRom,
                        With(kRom, 0x100, Bytes(kRom.begin() + 0x8000, kRom.begin() + 0x9000))},
                    PairCase{"Grown", kRom, With(kRom, 0x12000, {1})},
                    PairCase{"Shrunk", kRom, Bytes(kRom.begin(), kRom.begin() + 0x8000)},
                    PairCase{"EmptyOriginal", {}, Pattern(0x300, 4)},
                    PairCase{"Unrelated", kRom, Pattern(0x10000, 22)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatchCommands, WrongRomIsNamedWithBothChecksumsUnlessIgnored) {
  MakeBps("hack.bps", With(kRom, 0x10, {1, 2}));
  const Bytes other = With(kRom, 0x8000, {0});
  WriteFile(Path("other.bin"), other);
  const CliResult refused = RunCli({"bps", Path("other.bin"), Path("hack.bps"), Path("out.bin")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("zelvane-cli: bps: the patch is for another ROM: it expects CRC32 " +
                             Crc(kRom) + ", this ROM has CRC32 " + Crc(other) +
                             " (--ignore-checksum applies it anyway)\n"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));

  const CliResult anyway =
      RunCli({"bps", Path("other.bin"), Path("hack.bps"), Path("out.bin"), "--ignore-checksum"});
  EXPECT_EQ(anyway.status, 0) << anyway.err;
  EXPECT_NE(anyway.err.find("Applying anyway: the patch is for another ROM"), std::string::npos)
      << anyway.err;
  EXPECT_EQ(ReadFile(Path("out.bin")), With(other, 0x10, {1, 2}));
}

TEST_F(PatchCommands, OneIpsOrOneBpsIsToldByItsFirstBytes) {
  MakeBps("hack.bps", With(kRom, 0x20, {7}));
  WriteFile(Path("hack.ips"), Ips(0x30, {8}));
  WriteFile(Path("hack.txt"), {'B', 'P', 'S'});
  const CliResult bps = Patch({"rom.bin", "hack.bps", "a.bin"});
  EXPECT_EQ(bps.status, 0) << bps.err;
  EXPECT_EQ(ReadFile(Path("a.bin")), With(kRom, 0x20, {7}));
  const CliResult ips = Patch({"rom.bin", "hack.ips", "b.bin"});
  EXPECT_EQ(ips.status, 0) << ips.err;
  EXPECT_EQ(ReadFile(Path("b.bin")), With(kRom, 0x30, {8}));
  const CliResult neither = Patch({"rom.bin", "hack.txt", "c.bin"});
  EXPECT_EQ(neither.status, 1);
  EXPECT_NE(neither.err.find("is neither an IPS patch (\"PATCH\") nor a BPS patch (\"BPS1\")"),
            std::string::npos)
      << neither.err;
  EXPECT_FALSE(std::filesystem::exists(Path("c.bin")));
}

TEST_F(PatchCommands, SeveralPatchesCombineAgainstTheOriginal) {
  // Each patch meets the original: the BPS would refuse a ROM the IPS had already changed.
  const Bytes moved = With(kRom, 0x100, Bytes(kRom.begin() + 0x9000, kRom.begin() + 0x9100));
  MakeBps("move.bps", moved);
  WriteFile(Path("a.ips"), Ips(0x9000, {0xAA}));
  WriteFile(Path("grow.ips"), Ips(0x10010, {0xBB}));
  const CliResult r = Patch({"rom.bin", "a.ips", "move.bps", "grow.ips", "out.bin"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Patching ROM...\nROM Patched.\n");
  EXPECT_EQ(ReadFile(Path("out.bin")), With(With(moved, 0x9000, {0xAA}), 0x10010, {0xBB}));
}

TEST_F(PatchCommands, OverlapIsRefusedWithBothPatchesUnlessAllowed) {
  MakeBps("first.bps", With(kRom, 0x40, {1, 2, 3}));
  WriteFile(Path("second.ips"), Ips(0x41, {2, 9}));
  const CliResult refused = Patch({"rom.bin", "first.bps", "second.ips", "out.bin"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("zelvane-cli: patch: the patches \"" + Path("first.bps") +
                             "\" and \"" + Path("second.ips") + "\" overlap at 0x42"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
  const CliResult allowed =
      Patch({"rom.bin", "first.bps", "second.ips", "out.bin"}, {"--allow-overlap"});
  EXPECT_EQ(allowed.status, 0) << allowed.err;
  EXPECT_EQ(ReadFile(Path("out.bin")), With(kRom, 0x40, {1, 2, 9}));
}

TEST_F(PatchCommands, OutputThatIsAnInputOrMissingIsRefused) {
  MakeBps("hack.bps", With(kRom, 0x20, {7}));
  WriteFile(Path("hack.ips"), Ips(0x30, {8}));
  for (const char* target : {"rom.bin", "hack.bps", "hack.ips"}) {
    const CliResult r = Patch({"rom.bin", "hack.ips", "hack.bps", target});
    EXPECT_EQ(r.status, 1) << target;
  }
  EXPECT_EQ(ReadFile(Path("rom.bin")), kRom);
  EXPECT_EQ(ReadFile(Path("hack.ips")), Ips(0x30, {8}));
  const CliResult noOutput = Patch({"rom.bin", "hack.ips"});
  EXPECT_EQ(noOutput.status, 2);
  EXPECT_NE(noOutput.err.find("usage: zelvane-cli patch ROM PATCH... OUTPUT"), std::string::npos)
      << noOutput.err;
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"rom.bin", "hack.bps", "hack.ips"}));
}

TEST_F(PatchCommands, ADamagedPatchAmongSeveralIsNamed) {
  MakeBps("hack.bps", With(kRom, 0x20, {7}));
  Bytes damaged = ReadFile(Path("hack.bps"));
  damaged[damaged.size() / 2] ^= 1;
  WriteFile(Path("damaged.bps"), damaged);
  WriteFile(Path("a.ips"), Ips(0x30, {8}));
  const CliResult r = Patch({"rom.bin", "a.ips", "damaged.bps", "out.bin"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(Path("damaged.bps") + ": Invalid BPS patch: its CRC32 is"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
}

}  // namespace
}  // namespace zelvane::test
