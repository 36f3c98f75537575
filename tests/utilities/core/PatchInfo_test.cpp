// What a patch says about itself, and whether a ROM is the one it was made for.
#include "utilities/core/PatchInfo.h"
#include "tests/support/TestFiles.h"
#include "tests/utilities/core/BpsTestPatch.h"
#include "tests/utilities/core/UpsTestPatch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

namespace zelvane {
namespace {

using test::BpsTestPatch;
using test::HexCrc;
using test::ReferenceCrc32;
using test::WriteFile;

using Lines = std::map<std::string, std::string>;

// Flattens DescribePatch's label/value pairs into a map. Comparisons then ignore order, and a
// repeated label keeps its last value.
Lines Describe(const PatchFacts& facts) {
  Lines lines;
  for (const auto& [label, value] : DescribePatch(facts)) lines[label] = value;
  return lines;
}

class PatchInfo : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder.Path(name); }
  // Writes the bytes under the given name and reads them back. A failed read is recorded, but
  // default facts are still returned.
  PatchFacts Read(const std::string& name, const Bytes& patch) {
    WriteFile(Path(name), patch);
    PatchFacts facts;
    const Status read = ReadPatchFacts(Path(name), facts);
    EXPECT_TRUE(read.ok()) << read.error();
    return facts;
  }
  test::TempFolder folder;
};

// Two plain records, one run, a truncation length.
const Bytes kIps = {'P',  'A',  'T',  'C',  'H',  0x00, 0x01, 0x00, 0x00, 0x02, 0xAA,
                    0xBB, 0x00, 0x30, 0x00, 0x00, 0x00, 0x00, 0x10, 0xCC, 0x00, 0x00,
                    0x10, 0x00, 0x01, 0xDD, 'E',  'O',  'F',  0x00, 0x20, 0x00};

// The highest offset is shown in hex and the truncation length grouped in thousands.
TEST_F(PatchInfo, TellsAnIpsPatchsRecordsReachAndTruncation) {
  const PatchFacts facts = Read("a.ips", kIps);
  EXPECT_EQ(Describe(facts), (Lines{{"format", "IPS"},
                                    {"records", "3"},
                                    {"RLE records", "1"},
                                    {"highest offset", "0x300F"},
                                    {"truncated to", "8,192 bytes"}}));
  // Only the header and the end marker, with no records, so the offset shows "none" and truncation
  // shows "no".
  const Bytes empty = {'P', 'A', 'T', 'C', 'H', 'E', 'O', 'F'};
  EXPECT_EQ(Describe(Read("b.ips", empty)).at("highest offset"), "none");
  EXPECT_EQ(Describe(Read("b.ips", empty)).at("truncated to"), "no");
}

TEST_F(PatchInfo, TellsBpsSizesChecksumsAndMetadataEscaped) {
  // A control byte, a tab and DEL sit between the tags. The expected text shows 0x01 and 0x7F as
  // uppercase \x escapes and the tab as \t.
  const std::string text = "<m>\x01\tok\x7F</m>";
  // Source size 0x200000 shows as 2,097,152 bytes. The two CRCs passed to Finish come back as
  // eight uppercase hex digits.
  const Bytes patch = BpsTestPatch(0x200000, 3, Bytes(text.begin(), text.end()))
                          .TargetRead({1, 2, 3})
                          .Finish(0x9BC192CE, 0x01020304);
  const PatchFacts facts = Read("a.bps", patch);
  const Lines lines = Describe(facts);
  EXPECT_EQ(lines.at("format"), "BPS");
  EXPECT_EQ(lines.at("source size"), "2,097,152 bytes");
  EXPECT_EQ(lines.at("source CRC32"), "9BC192CE");
  EXPECT_EQ(lines.at("target size"), "3 bytes");
  EXPECT_EQ(lines.at("target CRC32"), "01020304");
  // The patch CRC32 is expected over every byte but the last four.
  EXPECT_EQ(lines.at("patch CRC32"),
            HexCrc(ReferenceCrc32(std::span(patch).first(patch.size() - 4))));
  EXPECT_EQ(lines.at("metadata"), "<m>\\x01\\tok\\x7F</m>");
}

TEST_F(PatchInfo, ShowsOnlyTheStartOfMetadataAMegabyteLong) {
  // 1 << 20 is 1,048,576 bytes. Only the first 1,024 are shown, followed by the full count.
  const Bytes metadata(1 << 20, 'x');
  const Bytes patch = BpsTestPatch(4, 4, metadata).SourceRead(4).Finish(0, 0);
  const std::string shown = Describe(Read("a.bps", patch)).at("metadata");
  EXPECT_EQ(shown, std::string(1024, 'x') + " ... (1,048,576 bytes in all; the first 1,024 shown)");
}

TEST_F(PatchInfo, TellsUpsSizesAndChecksums) {
  // 0x300 and 0x380 give the 768 and 896 bytes expected below. The CRCs are checked against the
  // test's reference CRC32.
  const Bytes source = test::Pattern(0x300, 2);
  const Bytes target = test::Pattern(0x380, 9);
  const Lines lines = Describe(Read("a.ups", test::UpsPatchOf(source, target)));
  EXPECT_EQ(lines.at("format"), "UPS");
  EXPECT_EQ(lines.at("source size"), "768 bytes");
  EXPECT_EQ(lines.at("source CRC32"), HexCrc(ReferenceCrc32(source)));
  EXPECT_EQ(lines.at("target size"), "896 bytes");
  EXPECT_EQ(lines.at("target CRC32"), HexCrc(ReferenceCrc32(target)));
  // A UPS patch yields no metadata line at all.
  EXPECT_EQ(lines.count("metadata"), 0u);
}

TEST_F(PatchInfo, TellsWhetherTheRomIsTheOneThePatchWasMadeFor) {
  const Bytes rom = test::Pattern(0x1000, 4);
  const Bytes longer = test::Pattern(0x2000, 4);
  // rom.bin is 4,096 bytes and big.bin is 16,384. BPS and UPS cases compare size and CRC32; IPS
  // cases compare the reach 0x300F with the ROM's size.
  WriteFile(Path("rom.bin"), rom);
  WriteFile(Path("big.bin"), test::Pattern(0x4000, 4));
  const std::string crc = HexCrc(ReferenceCrc32(rom));
  struct Case {
    const char* name;
    Bytes patch;
    const char* rom;
    bool matches;
    std::string text;
  };
  const Case cases[] = {
      {"BPS for it", BpsTestPatch(0x1000, 0x1000).SourceRead(0x1000).Finish(ReferenceCrc32(rom), 0),
       "rom.bin", true, "made for a ROM of 4,096 bytes, CRC32 " + crc + "; yours matches"},
      {"BPS for another CRC32",
       BpsTestPatch(0x1000, 0x1000).SourceRead(0x1000).Finish(0xDEADBEEF, 0), "rom.bin", false,
       "made for a ROM of 4,096 bytes, CRC32 DEADBEEF; yours has 4,096 bytes, CRC32 " + crc},
      {"UPS for a longer ROM", test::UpsPatchOf(longer, rom), "rom.bin", false,
       "made for a ROM of 8,192 bytes, CRC32 " + HexCrc(ReferenceCrc32(longer)) +
           "; yours has 4,096 bytes, CRC32 " + crc},
      {"IPS past the end", kIps, "rom.bin", false,
       "its records reach 0x300F; yours has 4,096 bytes, so a record lies past its end"},
      {"IPS inside", kIps, "big.bin", true,
       "its records reach 0x300F; yours has 16,384 bytes, so every record lies inside it"},
  };
  for (const Case& c : cases) {
    // Every case reuses the name "p" with no extension, so the format is found from the content
    // alone.
    const PatchFacts facts = Read("p", c.patch);
    PatchFit fit;
    // CheckPatchFits succeeds whether or not the ROM fits. The verdict is in fit.matches and
    // fit.text.
    ASSERT_TRUE(CheckPatchFits(facts, Path(c.rom), fit).ok()) << c.name;
    EXPECT_EQ(fit.matches, c.matches) << c.name;
    EXPECT_EQ(fit.text, c.text) << c.name;
  }
}

TEST_F(PatchInfo, RefusesWhatIsNoSoundPatch) {
  Bytes damaged = BpsTestPatch(4, 4).SourceRead(4).Finish(0, 0);
  // One flipped bit in byte 5 is expected to be reported as a CRC32 mismatch.
  damaged[5] ^= 1;
  // Dropping the last six bytes of the 32-byte kIps leaves 26 bytes, which is why the error names
  // 0x1A.
  Bytes cutIps(kIps.begin(), kIps.end() - 6);
  WriteFile(Path("damaged.bps"), damaged);
  WriteFile(Path("cut.ips"), cutIps);
  WriteFile(Path("rom.bin"), test::Pattern(0x400));
  // A FIFO and the folder itself must both be refused as files that cannot be opened.
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {"damaged", Path("damaged.bps"), "Invalid BPS patch: its CRC32 is "},
      {"cut short", Path("cut.ips"), "Invalid IPS patch: it ends at 0x1A without \"EOF\""},
      {"not a patch", Path("rom.bin"), Path("rom.bin") + " is not an IPS, BPS or UPS patch"},
      {"folder", folder.Root().string(), "cannot open " + folder.Root().string()},
      {"FIFO", Path("fifo"), "cannot open " + Path("fifo")},
  };
  for (const Case& c : cases) {
    PatchFacts facts;
    const Status read = ReadPatchFacts(c.path, facts);
    ASSERT_FALSE(read.ok()) << c.name;
    // rfind(text, 0) == 0 checks that the error starts with the expected text.
    EXPECT_EQ(read.error().rfind(c.error, 0), 0u) << c.name << ": " << read.error();
  }
}

// Commas go every three digits from the right, checked up to 1 << 40.
TEST(PatchInfoText, GroupsThousandsAndEscapesControls) {
  const std::pair<std::uint64_t, const char*> numbers[] = {{0, "0"},
                                                           {999, "999"},
                                                           {1000, "1,000"},
                                                           {2097152, "2,097,152"},
                                                           {1ull << 40, "1,099,511,627,776"}};
  for (const auto& [value, text] : numbers) EXPECT_EQ(GroupedNumber(value), text);
  EXPECT_EQ(EscapedText(std::string("a\nb\\c\x1B", 6)), "a\\nb\\\\c\\x1B");
}

}  // namespace
}  // namespace zelvane
