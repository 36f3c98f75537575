/*
 * Runs the CLI's patch commands (bps-create, bps, ips, ups, patch and patch-info) on files in a
 * temporary folder, then checks the bytes written, the exit status and the exact messages. The
 * inputs are built here. With overlays bytes on a copy of an image, Ips makes a one-record IPS
 * patch, Crc gives the CRC32 text the messages quote, and MakeBps has bps-create itself make a BPS
 * patch from the patterned ROM. The PatchCommands fixture owns the folder, so every name a test
 * passes goes through Path. Each refusal is checked to leave no output file behind.
 */
#include "tests/cli/CliRunner.h"
#include "tests/utilities/core/UpsTestPatch.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace zelvane::test {
namespace {

using test::UpsPatchOf;

// A 65,536-byte image, the size patch-info reports as "65,536 bytes" and the UPS messages as
// "65536 bytes". Most tests patch this image or a copy changed by With.
const Bytes kRom = Pattern(0x10000, 21);

// Takes the image by value, so the caller's copy never changes. When the bytes reach past the end,
// the image first grows with zeros: With(kRom, 0x12000, {1}) gives 0x12001 bytes, with zeros from
// 0x10000 to 0x11FFF and 1 as the last byte.
Bytes With(Bytes image, std::size_t at, const Bytes& bytes) {
  if (image.size() < at + bytes.size()) image.resize(at + bytes.size(), 0);
  // The offset is cast to ptrdiff_t because iterator arithmetic takes a signed distance.
  std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
  return image;
}

// An IPS patch of one record.
Bytes Ips(std::uint32_t offset, const Bytes& data) {
  // The record holds a 3-byte big-endian offset and a 2-byte big-endian size whose high byte is
  // always 0. So it describes at most 255 bytes at offsets below 0x1000000. Ips(0x9000, {0xAA})
  // gives PATCH 00 90 00 00 01 AA EOF.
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
  // The three-byte EOF trailer ends the record list.
  patch.insert(patch.end(), {'E', 'O', 'F'});
  return patch;
}

// Reflected CRC-32 with polynomial 0xEDB88320, started from all ones and inverted at the end,
// which is the CRC32 of zlib. The result is eight upper-case hex digits, the form the CLI's
// wrong-ROM messages quote.
std::string Crc(const Bytes& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const std::uint8_t b : bytes) {
    crc ^= b;
    // 0u - (crc & 1) is all ones when the bit being shifted out is 1 and zero otherwise. So the
    // polynomial is XORed in only in that case, with no branch.
    for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  char text[9];
  // Nine chars hold the eight digits and the terminating NUL that snprintf writes.
  std::snprintf(text, sizeof text, "%08X", ~crc);
  return text;
}

class PatchCommands : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder.Path(name); }
  // A BPS patch from the ROM to `modified`, made by bps-create.
  void MakeBps(const std::string& name, const Bytes& modified) {
    // Rewrites rom.bin with kRom each time, so a test whose rom.bin holds something else must not
    // call this afterwards.
    WriteFile(Path("rom.bin"), kRom);
    WriteFile(Path(name + ".mod"), modified);
    const CliResult made = RunCli({"bps-create", Path("rom.bin"), Path(name + ".mod"), Path(name)});
    // A failed ASSERT here returns only from MakeBps; the test goes on and fails at its own
    // checks.
    ASSERT_EQ(made.status, 0) << made.err;
    // Leaves only rom.bin and the patch, which the exact folder listing in
    // OutputThatIsAnInputOrMissingIsRefused relies on.
    std::filesystem::remove(Path(name + ".mod"));
  }
  // Every name, the output last, is resolved in the folder; flags go after it unchanged.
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

// Each PairCase runs the same round trip, and its name becomes the test's suffix.
class BpsRoundTrip : public PatchCommands, public testing::WithParamInterface<PairCase> {};

TEST_P(BpsRoundTrip, CreateThenApplyGivesTheModifiedRom) {
  WriteFile(Path("a.bin"), GetParam().original);
  WriteFile(Path("b.bin"), GetParam().modified);
  const CliResult made = RunCli({"bps-create", Path("a.bin"), Path("b.bin"), Path("p.bps")});
  ASSERT_EQ(made.status, 0) << made.err;
  // stderr must hold exactly these progress lines and nothing more.
  EXPECT_EQ(made.err,
            "Reading ROMs...\nComparing ROMs...\nWriting BPS Patch...\nBPS Patch created.\n");
  const CliResult applied = RunCli({"bps", Path("a.bin"), Path("p.bps"), Path("c.bin")});
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(applied.err, "Patching ROM...\nROM Patched.\n");
  EXPECT_EQ(ReadFile(Path("c.bin")), GetParam().modified);
  // The source image must still be as written, since applying a patch writes only the output.
  EXPECT_EQ(ReadFile(Path("a.bin")), GetParam().original);
}

// The cases cover a single changed byte, a 4 KiB block copied from 0x8000 to 0x100, growth to
// 0x12001 bytes, a cut to 0x8000 bytes, an empty source, and a target unrelated to the source.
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
  // The message must quote two CRC32s: first kRom's, which the patch was made from, then
  // other.bin's.
  const CliResult refused = RunCli({"bps", Path("other.bin"), Path("hack.bps"), Path("out.bin")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("zelvane-cli: bps: the patch is for another ROM: it expects CRC32 " +
                             Crc(kRom) + ", this ROM has CRC32 " + Crc(other) +
                             " (--ignore-checksum applies it anyway)\n"),
            std::string::npos)
      << refused.err;
  // A refused patch leaves no partial output.
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));

  const CliResult anyway =
      RunCli({"bps", Path("other.bin"), Path("hack.bps"), Path("out.bin"), "--ignore-checksum"});
  EXPECT_EQ(anyway.status, 0) << anyway.err;
  EXPECT_NE(anyway.err.find("Applying anyway: the patch is for another ROM"), std::string::npos)
      << anyway.err;
  // The change at 0x10 lands on the other ROM, and that ROM's own change at 0x8000 stays.
  EXPECT_EQ(ReadFile(Path("out.bin")), With(other, 0x10, {1, 2}));
}

TEST_F(PatchCommands, OneIpsOrOneBpsIsToldByItsFirstBytes) {
  MakeBps("hack.bps", With(kRom, 0x20, {7}));
  WriteFile(Path("hack.ips"), Ips(0x30, {8}));
  // These are three bytes, not the four of "BPS1", so the file matches none of the formats. The
  // extensions play no part in telling the kinds apart.
  WriteFile(Path("hack.txt"), {'B', 'P', 'S'});
  const CliResult bps = Patch({"rom.bin", "hack.bps", "a.bin"});
  EXPECT_EQ(bps.status, 0) << bps.err;
  EXPECT_EQ(ReadFile(Path("a.bin")), With(kRom, 0x20, {7}));
  const CliResult ips = Patch({"rom.bin", "hack.ips", "b.bin"});
  EXPECT_EQ(ips.status, 0) << ips.err;
  EXPECT_EQ(ReadFile(Path("b.bin")), With(kRom, 0x30, {8}));
  const CliResult neither = Patch({"rom.bin", "hack.txt", "c.bin"});
  EXPECT_EQ(neither.status, 1);
  EXPECT_NE(neither.err.find("is not an IPS patch (\"PATCH\"), a BPS patch (\"BPS1\") nor a UPS "
                             "patch (\"UPS1\")"),
            std::string::npos)
      << neither.err;
  EXPECT_FALSE(std::filesystem::exists(Path("c.bin")));
}

TEST_F(PatchCommands, SeveralPatchesCombineAgainstTheOriginal) {
  // Each patch meets the original: the BPS would refuse a ROM the IPS had already changed.
  const Bytes moved = With(kRom, 0x100, Bytes(kRom.begin() + 0x9000, kRom.begin() + 0x9100));
  // MakeBps rewrites rom.bin with kRom, the base for all three patches.
  MakeBps("move.bps", moved);
  // 0x9000 lies in the range move.bps copies from. Because each patch meets the original, the copy
  // at 0x100 takes kRom's bytes rather than 0xAA, while 0xAA still lands at 0x9000.
  WriteFile(Path("a.ips"), Ips(0x9000, {0xAA}));
  // 0x10010 is past the 65,536-byte end, so the output grows to 0x10011 bytes with zeros filling
  // 0x10000 to 0x1000F. With builds the expected value the same way.
  WriteFile(Path("grow.ips"), Ips(0x10010, {0xBB}));
  const CliResult r = Patch({"rom.bin", "a.ips", "move.bps", "grow.ips", "out.bin"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Patching ROM...\nROM Patched.\n");
  EXPECT_EQ(ReadFile(Path("out.bin")), With(With(moved, 0x9000, {0xAA}), 0x10010, {0xBB}));
}

TEST_F(PatchCommands, OverlapIsRefusedWithBothPatchesUnlessAllowed) {
  MakeBps("first.bps", With(kRom, 0x40, {1, 2, 3}));
  // first.bps writes 1, 2, 3 at 0x40 to 0x42, and this writes 2, 9 at 0x41 to 0x42. They agree at
  // 0x41 and differ at 0x42, which is the offset the message names.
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
  // With --allow-overlap the later patch in the list wins, so 0x42 holds 9.
  EXPECT_EQ(allowed.status, 0) << allowed.err;
  EXPECT_EQ(ReadFile(Path("out.bin")), With(kRom, 0x40, {1, 2, 9}));
}

TEST_F(PatchCommands, OutputThatIsAnInputOrMissingIsRefused) {
  MakeBps("hack.bps", With(kRom, 0x20, {7}));
  WriteFile(Path("hack.ips"), Ips(0x30, {8}));
  // Naming any input as the output is refused with status 1; the reads below show the inputs
  // untouched.
  for (const char* target : {"rom.bin", "hack.bps", "hack.ips"}) {
    const CliResult r = Patch({"rom.bin", "hack.ips", "hack.bps", target});
    EXPECT_EQ(r.status, 1) << target;
  }
  EXPECT_EQ(ReadFile(Path("rom.bin")), kRom);
  EXPECT_EQ(ReadFile(Path("hack.ips")), Ips(0x30, {8}));
  // With one patch and no output, the usage error exits with status 2, unlike the status 1 of a
  // refused patch.
  const CliResult noOutput = Patch({"rom.bin", "hack.ips"});
  EXPECT_EQ(noOutput.status, 2);
  EXPECT_NE(noOutput.err.find("usage: zelvane-cli patch ROM PATCH... OUTPUT"), std::string::npos)
      << noOutput.err;
  // The exact listing shows that no refusal left an output or temporary file.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"rom.bin", "hack.bps", "hack.ips"}));
}

TEST_F(PatchCommands, ADamagedPatchAmongSeveralIsNamed) {
  MakeBps("hack.bps", With(kRom, 0x20, {7}));
  Bytes damaged = ReadFile(Path("hack.bps"));
  // Flips the lowest bit of the middle byte, which the BPS's own CRC32 catches.
  damaged[damaged.size() / 2] ^= 1;
  WriteFile(Path("damaged.bps"), damaged);
  WriteFile(Path("a.ips"), Ips(0x30, {8}));
  // a.ips is valid and comes first, yet nothing is written.
  const CliResult r = Patch({"rom.bin", "a.ips", "damaged.bps", "out.bin"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(Path("damaged.bps") + ": Invalid BPS patch: its CRC32 is"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
}

TEST_F(PatchCommands, UpsAppliesWithTheOrderOfIpsAndBpsAndNamesAWrongRom) {
  // Grows the ROM to 0x10101 bytes, while shrunk keeps only the first half.
  const Bytes grown = With(kRom, 0x10100, {5});
  const Bytes shrunk(kRom.begin(), kRom.begin() + 0x8000);
  WriteFile(Path("rom.bin"), kRom);
  WriteFile(Path("grow.ups"), UpsPatchOf(kRom, grown));
  WriteFile(Path("shrink.ups"), UpsPatchOf(kRom, shrunk));
  for (const auto& [patch, expected] : {std::pair{"grow.ups", grown}, {"shrink.ups", shrunk}}) {
    const CliResult r = RunCli({"ups", Path("rom.bin"), Path(patch), Path("out.bin")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(Path("out.bin")), expected) << patch;
  }
  const Bytes other = With(kRom, 0x8000, {0});
  WriteFile(Path("other.bin"), other);
  // Drops the loop's output so the check after the refusal shows the refusal wrote nothing.
  std::filesystem::remove(Path("out.bin"));
  const CliResult refused = RunCli({"ups", Path("other.bin"), Path("grow.ups"), Path("out.bin")});
  EXPECT_EQ(refused.status, 1);
  // other.bin has kRom's size, so only the CRC32 tells them apart. The UPS message quotes both the
  // size and the CRC32 of each.
  EXPECT_NE(refused.err.find("zelvane-cli: ups: " + Path("grow.ups") +
                             ": the patch is for another ROM: it expects 65536 bytes with CRC32 " +
                             Crc(kRom) + ", this ROM has 65536 bytes with CRC32 " + Crc(other) +
                             " (--ignore-checksum applies it anyway)"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
  // MakeBps rewrites rom.bin with the same kRom the UPS patches expect.
  MakeBps("hack.bps", With(kRom, 0x20, {7}));
  const CliResult wrongKind = RunCli({"ups", Path("rom.bin"), Path("hack.bps"), Path("out.bin")});
  EXPECT_EQ(wrongKind.status, 1);
  EXPECT_NE(wrongKind.err.find(Path("hack.bps") + " is a BPS patch, not a UPS"), std::string::npos)
      << wrongKind.err;
  // grow.ups and hack.bps both meet kRom, so the output is the grown image with the BPS's byte at
  // 0x20.
  const CliResult mixed = Patch({"rom.bin", "grow.ups", "hack.bps", "out.bin"});
  ASSERT_EQ(mixed.status, 0) << mixed.err;
  EXPECT_EQ(ReadFile(Path("out.bin")), With(grown, 0x20, {7}));
}

// A ROM whose header checksum is wrong from the start, so every output needs the fix.
Bytes WrongChecksumRom() {
  Bytes rom = kRom;
  rom[0x18E] = 0x12;
  rom[0x18F] = 0x34;
  return rom;
}

TEST_F(PatchCommands, FixChecksumWritesTheWordChecksumComputesIntoTheOutputOnly) {
  const Bytes rom = WrongChecksumRom();
  WriteFile(Path("rom.bin"), rom);
  WriteFile(Path("a.ips"), Ips(0x300, {0x44}));
  // Made from the wrong-checksum image itself, so the UPS's source CRC32 matches rom.bin.
  WriteFile(Path("b.ups"), UpsPatchOf(rom, With(rom, 0x500, {0x66})));
  WriteFile(Path("b.mod"), With(rom, 0x400, {0x55}));
  // bps-create is run directly because MakeBps would overwrite rom.bin with kRom.
  ASSERT_EQ(RunCli({"bps-create", Path("rom.bin"), Path("b.mod"), Path("c.bps")}).status, 0);
  const std::vector<std::vector<std::string>> commands = {
      {"ips", Path("rom.bin"), Path("a.ips"), Path("out.bin")},
      {"bps", Path("rom.bin"), Path("c.bps"), Path("out.bin")},
      {"ups", Path("rom.bin"), Path("b.ups"), Path("out.bin")},
      {"patch", Path("rom.bin"), Path("a.ips"), Path("b.ups"), Path("c.bps"), Path("out.bin")},
  };
  // args is a copy, so the --fix-checksum pushed onto it does not pile up across commands.
  for (std::vector<std::string> args : commands) {
    // Removed each time so a command that writes nothing cannot pass on the previous command's
    // file.
    std::filesystem::remove(Path("out.bin"));
    args.push_back("--fix-checksum");
    const CliResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << args[0] << ": " << r.err;
    EXPECT_NE(r.err.find("ROM Patched; header checksum set to "), std::string::npos) << r.err;
    const CliResult check = RunCli({"checksum", Path("out.bin")});
    EXPECT_EQ(check.status, 0) << args[0] << ": " << check.out;
    // The checksum command's report must end in "ok".
    EXPECT_EQ(check.out.substr(check.out.size() - 3), "ok\n") << check.out;
  }
  // The fix goes into the output only; the input keeps its wrong checksum.
  EXPECT_EQ(ReadFile(Path("rom.bin")), rom);
  const CliResult without = RunCli({"ips", Path("rom.bin"), Path("a.ips"), Path("plain.bin")});
  ASSERT_EQ(without.status, 0);
  // Without --fix-checksum the output keeps the wrong word, and checksum exits 1.
  EXPECT_EQ(RunCli({"checksum", Path("plain.bin")}).status, 1) << "no fix unless asked";
}

TEST_F(PatchCommands, PatchInfoTellsThePatchAndWhetherTheRomIsItsOwn) {
  WriteFile(Path("rom.bin"), kRom);
  WriteFile(Path("other.bin"), Pattern(0x20000, 3));
  WriteFile(Path("a.ups"), UpsPatchOf(kRom, With(kRom, 0x40, {1})));
  // One byte at 0x1FFFF, the last byte of the 131,072-byte other.bin and far past kRom's 65,536.
  WriteFile(Path("a.ips"), Ips(0x1FFFF, {8}));
  // Stops at "patch CRC32\t" because the patch's own CRC32 is not computed here; the cases compare
  // only this beginning.
  const std::string upsFacts = "format\tUPS\nsource size\t65,536 bytes\nsource CRC32\t" +
                               Crc(kRom) + "\ntarget size\t65,536 bytes\ntarget CRC32\t" +
                               Crc(With(kRom, 0x40, {1})) + "\npatch CRC32\t";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string outStart;
    std::string outEnd;
  };
  // Status 1 marks a ROM that is not the patch's own: other.bin for the UPS, kRom for the IPS.
  const Case cases[] = {
      {{"a.ups"}, 0, upsFacts, ""},
      {{"a.ups", "rom.bin"},
       0,
       upsFacts,
       "ROM\tmatches: made for a ROM of 65,536 bytes, CRC32 " + Crc(kRom) + "; yours matches\n"},
      {{"a.ups", "other.bin"},
       1,
       upsFacts,
       "; yours has 131,072 bytes, CRC32 " + Crc(Pattern(0x20000, 3)) + "\n"},
      {{"a.ips"},
       0,
       "format\tIPS\nrecords\t1\nRLE records\t0\nhighest offset\t0x1FFFF\ntruncated to\tno\n",
       ""},
      {{"a.ips", "rom.bin"},
       1,
       "format\tIPS\n",
       "ROM\tdoes not match: its records reach 0x1FFFF; yours has 65,536 bytes, so a record lies "
       "past its end\n"},
      {{"a.ips", "other.bin"}, 0, "format\tIPS\n", "so every record lies inside it\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"patch-info"};
    for (const std::string& name : c.args) args.push_back(Path(name));
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
    // rfind from position 0 returns 0 only when outStart is a prefix of the output.
    EXPECT_EQ(r.out.rfind(c.outStart, 0), 0u) << r.out;
    EXPECT_TRUE(r.out.ends_with(c.outEnd)) << r.out;
  }
  // A ROM given as the patch matches none of the three formats.
  const CliResult notPatch = RunCli({"patch-info", Path("rom.bin")});
  EXPECT_EQ(notPatch.status, 1);
  EXPECT_EQ(notPatch.err,
            "zelvane-cli: patch-info: " + Path("rom.bin") + " is not an IPS, BPS or UPS patch\n");
}

}  // namespace
}  // namespace zelvane::test
