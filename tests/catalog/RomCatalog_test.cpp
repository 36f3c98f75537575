/*
 * These tests check how a game is recognised from its cartridge header. MakeRom builds zero-filled
 * images with the 96-byte title area at 0x120, the serial at 0x180 and, when asked, a second
 * serial at 0x200180. IdentifyBytes passes an image through the stream readers and IdentifyRom,
 * and its answer is the reference the file reader is held to. Two parameterised tables cover the
 * serial rules and the sizes around the lock-on boundary. Other tests cover headers cut short, the
 * file reader's agreement with the stream path, its error messages, and the catalog's order of
 * codes and names.
 */
#include "catalog/RomCatalog.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zelvane {
namespace {

// Returns n blanks, used both to pad the fixed-width title areas and to make the exact gaps inside
// game titles.
std::string Spaces(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// Title areas as they stand in a header: 48-character domestic title, then the overseas one.
std::string Titles(const std::string& domestic, const std::string& overseas) {
  // Pads the domestic title to 48 characters and the whole area to 96, so the area fills 0x120 to
  // 0x17F and ends where the serial begins.
  std::string area = domestic + Spaces(48 - static_cast<int>(domestic.size())) + overseas;
  return area + Spaces(96 - static_cast<int>(area.size()));
}

// Each title area is exact to the blank, as the one-space-more and one-space-less cases show.
// "SONIC THE" plus 15 blanks plus "HEDGEHOG" is 32 characters, and 13 blanks before "HEDGEHOG 2"
// also give 32.
const std::string kS1 =
    Titles("SONIC THE" + Spaces(15) + "HEDGEHOG", "SONIC THE" + Spaces(15) + "HEDGEHOG");
const std::string kS2 =
    Titles("SONIC THE" + Spaces(13) + "HEDGEHOG 2", "SONIC THE" + Spaces(13) + "HEDGEHOG 2");
const std::string kS3 =
    Titles("SONIC THE" + Spaces(13) + "HEDGEHOG 3", "SONIC THE" + Spaces(13) + "HEDGEHOG 3");
const std::string kSK = Titles("SONIC & KNUCKLES", "SONIC & KNUCKLES");
const std::string k3D = Titles("SONIC 3D BLAST", "SONIC 3D FLICKIES' ISLAND");
const std::string kSpin = Titles("SONIC SPINBALL", "SONIC SPINBALL");
const std::string kComp = Titles("SONIC COMPILATION", "SONIC COMPILATION");
const std::string kStud = Titles("SONIC STUDIUM", "SONIC STUDIUM");

// A ROM image with the given header fields; `size` bytes long, a second serial at 0x200180.
std::string MakeRom(const std::string& serial, const std::string& titles, std::size_t size = 0x400,
                    const std::string& lockOnSerial = {}) {
  // Every byte not written below stays zero, so the lock-on field reads as blank unless a second
  // serial is given.
  std::string rom(size, '\0');
  rom.replace(0x120, titles.size(), titles);
  rom.replace(0x180, serial.size(), serial);
  if (!lockOnSerial.empty()) {
    // Grows the image so the second serial can be written even past `size`, then cuts it back. For
    // example, with size 0x200188 only the first 8 characters of that serial survive.
    rom.resize(std::max(size, std::size_t{0x200180} + lockOnSerial.size()), '\0');
    rom.replace(0x200180, lockOnSerial.size(), lockOnSerial);
    rom.resize(size);
  }
  return rom;
}

std::string IdentifyBytes(const std::string& rom) {
  std::istringstream in(rom);
  // Both readers work on one stream, serial first, although the titles lie before the serial in
  // the image.
  const std::string serial = ReadRomSerial(in);
  const std::string titles = ReadRomTitles(in);
  // The lock-on serial is read only for images longer than kLockOnBoundary, the same size
  // condition the lock-on table probes.
  const std::string lockOn = rom.size() > kLockOnBoundary ? ReadLockOnSerial(in) : std::string();
  return IdentifyRom(serial, titles, lockOn);
}

// One row of the serial table: a label printed on failure, a serial (14 characters in every row
// here), the 96-character title area and the expected code.
struct HeaderCase {
  const char* what;
  std::string serial;
  std::string titles;
  const char* code;
};

class RecognitionTable : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(RecognitionTable, GivesTheCode) {
  const HeaderCase& c = GetParam();
  // Each image is 0x400 bytes, far below the lock-on boundary, so only the first serial counts.
  EXPECT_EQ(IdentifyBytes(MakeRom(c.serial, c.titles)), c.code) << c.what;
}

// The literal is split so the first \x01 escape does not take in the hex digit 3 after it. The 12
// characters plus "00" give a 14-character serial.
const std::string kSpinSerial = std::string(
                                    "GN NK-1\x01"
                                    "3\x01 -",
                                    12) +
                                "00";

// Serials are upper-cased on reading and otherwise compared exactly. The Spinball beta serial
// matches only with literal question marks, and the Japanese one only with two blanks before the
// dash. Serial 4049 picks S1R2 or S2v1.54 by its titles. A known serial with unmatched titles
// gives U, while an unknown serial gives ?.
INSTANTIATE_TEST_SUITE_P(
    EverySerialRule, RecognitionTable,
    ::testing::Values(
        HeaderCase{"S1, any release digits", "GM 00001009-07", kS1, "S1"},
        HeaderCase{"S1 serial, lower case in file", "gm 00001009-00", kS1, "S1"},
        HeaderCase{"S1 serial with S2 titles is unknown, not unrecognised", "GM 00001009-00", kS2,
                   "U"},
        HeaderCase{"4049 with S1 titles", "GM 00004049-01", kS1, "S1R2"},
        HeaderCase{"4049 with S2 titles", "GM 00004049-01", kS2, "S2v1.54"},
        HeaderCase{"S2", "GM 00001051-00", kS2, "S2"},
        HeaderCase{"S2 serial with S3 titles", "GM 00001051-01", kS3, "S3BH"},
        HeaderCase{"S3", "GM MK-1079 -00", kS3, "S3"},
        HeaderCase{"S&K alone", "GM MK-1563 -00", kSK, "SK"},
        HeaderCase{"3D Blast", "GM MK-1844 -00", k3D, "S3D"},
        HeaderCase{"Spinball with control characters", kSpinSerial, kSpin, "SSB"},
        HeaderCase{"Spinball beta, literal question marks", "GM T-????? -00", kSpin, "SSBB"},
        HeaderCase{"Spinball beta pattern is not a wildcard", "GM T-12345 -00", kSpin, "?"},
        HeaderCase{"Spinball Japan", "GM G-4112  -00", kSpin, "SSBJ"},
        HeaderCase{"Spinball Japan needs two spaces", "GM G-4112 -000", kSpin, "?"},
        HeaderCase{"Compilation", "GM MK-1190 -00", kComp, "SCOM"},
        HeaderCase{"Crackers, upper case", "GM XXXXXXXX-00", kStud, "SCR"},
        HeaderCase{"Crackers, lower case serial upper-cased on reading", "GM xxxxxxxx-00", kStud,
                   "SCR"},
        HeaderCase{"Sonic 1 beta hoax", "GM XXXXXXXX-00", kS1, "S1BH"},
        HeaderCase{"unknown serial", "GM 12345678-00", kS1, "?"},
        HeaderCase{"known serial, unknown titles", "GM MK-1079 -00", kSK, "U"},
        HeaderCase{
            "domestic title one space more", "GM 00001009-00",
            Titles("SONIC THE" + Spaces(16) + "HEDGEHOG", "SONIC THE" + Spaces(15) + "HEDGEHOG"),
            "U"},
        HeaderCase{
            "domestic title one space less", "GM 00001009-00",
            Titles("SONIC THE" + Spaces(14) + "HEDGEHOG", "SONIC THE" + Spaces(15) + "HEDGEHOG"),
            "U"},
        HeaderCase{"titles in lower case are upper-cased", "GM 00001051-00",
                   Titles("sonic the" + Spaces(13) + "hedgehog 2",
                          "sonic the" + Spaces(13) + "hedgehog 2"),
                   "S2"}));

TEST(RecognitionDirect, LowerCaseSerialPrefixMatchesTheRule) {
  // The lower-case rule is reachable when a caller passes an unconverted serial.
  EXPECT_EQ(IdentifyRom("GM xxxxxxxx-00", kStud.substr(0, kStud.find_last_not_of(' ') + 1)), "SCR");
}

// One row of the lock-on table: the image size, the serial written at 0x200180 (empty for none),
// the serial at 0x180, and the expected code.
struct LockOnCase {
  const char* what;
  std::size_t size;
  std::string secondSerial;
  std::string firstSerial;
  const char* code;
};

class LockOnTable : public ::testing::TestWithParam<LockOnCase> {};

TEST_P(LockOnTable, RefinesOnlySonicAndKnuckles) {
  const LockOnCase& c = GetParam();
  // Only the S&K serial gets the S&K titles; any other first serial gets Sonic 2 titles. With "GM
  // 00001051-00" that is plain S2, so the last row shows a second serial is ignored on other
  // games.
  const std::string titles = c.firstSerial == "GM MK-1563 -00" ? kSK : kS2;
  EXPECT_EQ(IdentifyBytes(MakeRom(c.firstSerial, titles, c.size, c.secondSerial)), c.code)
      << c.what;
}

// Past the boundary, a blank second serial still gives SK, and a known game's serial gives its
// combined code, with both Sonic 1 revisions mapping to S1K. Anything else gives SO, including a
// serial cut short, shifted right or reduced to one character, while trailing blanks after a
// serial are ignored.
INSTANTIATE_TEST_SUITE_P(
    AroundTheBoundary, LockOnTable,
    ::testing::Values(
        LockOnCase{"exactly 2 MiB is S&K alone", 0x200000, "", "GM MK-1563 -00", "SK"},
        LockOnCase{"one byte more, blank second serial", 0x200001, "", "GM MK-1563 -00", "SK"},
        LockOnCase{"S3 behind", 0x400000, "GM MK-1079 -00", "GM MK-1563 -00", "S3K"},
        LockOnCase{"S2 behind", 0x300000, "GM 00001051-01", "GM MK-1563 -00", "S2K"},
        LockOnCase{"S1 behind", 0x280000, "GM 00001009-00", "GM MK-1563 -00", "S1K"},
        LockOnCase{"S1 rev 1 behind", 0x280000, "GM 00004049-01", "GM MK-1563 -00", "S1K"},
        LockOnCase{"other cartridge behind", 0x280000, "GM 99999999-00", "GM MK-1563 -00", "SO"},
        LockOnCase{"second serial cut by the end of file", 0x200188, "GM MK-1079 -00",
                   "GM MK-1563 -00", "SO"},
        LockOnCase{"second serial shifted by two spaces", 0x280000, "  GM MK-1079 -00",
                   "GM MK-1563 -00", "SO"},
        LockOnCase{"one character after trimming", 0x280000, "    X     ", "GM MK-1563 -00", "SO"},
        LockOnCase{"trailing spaces after the serial", 0x280000, "GM MK-1079 -00  ",
                   "GM MK-1563 -00", "S3K"},
        LockOnCase{"second serial on another ROM changes nothing", 0x400000, "GM MK-1079 -00",
                   "GM 00001051-00", "S2"}));

// Empty and cut headers are passed to IdentifyRom with no lock-on argument and must give ?, the
// unknown-serial code, rather than U.
TEST(RecognitionShortFiles, FieldsPastTheEndMatchNothing) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string full = MakeRom("GM 00001051-00", kS2);
  const Case cases[] = {
      {"empty", ""},
      {"header cut inside the serial", full.substr(0, 0x188)},
      {"header cut inside the titles", full.substr(0, 0x150)},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.bytes);
    EXPECT_EQ(IdentifyRom(ReadRomSerial(in), ReadRomTitles(in)), "?") << c.what;
  }
  // The whole header is enough; with one title byte changed the serial is known and the titles
  // match no game.
  const std::string header = full.substr(0, 0x190);
  // 0x190 bytes cover the serial, which ends at 0x18D.
  EXPECT_EQ(IdentifyBytes(header), "S2");
  std::string changedTitle = header;
  // 0x130 is 16 bytes into the domestic title, so the serial still matches and only the titles
  // fail, giving U.
  changedTitle[0x130] = 'X';
  EXPECT_EQ(IdentifyBytes(changedTitle), "U");
}

TEST(RecognitionFile, ReadsFromDisk) {
  test::TempFolder folder;
  const std::string path = folder.Path("rom.bin");
  // At 0x200200 bytes the image is past the boundary and carries the Sonic 2 serial behind S&K, so
  // the reader must give S2K. The serial it returns is the first one at 0x180.
  const std::string rom = MakeRom("GM MK-1563 -00", kSK, 0x200200, "GM 00001051-00");
  test::WriteFile(path, Bytes(rom.begin(), rom.end()));
  std::string code;
  std::string serial;
  ASSERT_TRUE(IdentifyRomFile(path, code, serial).ok());
  EXPECT_EQ(code, "S2K");
  EXPECT_EQ(serial, "GM MK-1563 -00");
}

// A file too short for the header is an unknown game, not an unreadable file.
TEST(RecognitionFile, AShortFileIsUnknownNotAFailure) {
  test::TempFolder folder;
  const std::string path = folder.Path("short.bin");
  // 256 blanks end before the title area at 0x120, so no field is present.
  test::WriteFile(path, Bytes(0x100, 0x20));
  std::string code;
  std::string serial;
  const Status read = IdentifyRomFile(path, code, serial);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(code, "?") << "no serial to go by";
}

// The file reader upper-cases and trims in a buffer of its own and reads the lock-on serial only
// past the boundary: it must recognise what reading the same bytes as a stream recognises.
TEST(RecognitionFile, AgreesWithReadingTheBytesAsAStream) {
  std::string lower = MakeRom("gm mk-1563 -00", kSK);
  // Lower-cases the title area from 0x120 to 0x17F, while the serial is written in lower case
  // directly, so the file reader's upper-casing is used on both fields.
  std::transform(lower.begin() + 0x120, lower.begin() + 0x180, lower.begin() + 0x120, [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  std::string latin1 = MakeRom("GM 00001009-00", kS1);
  latin1[0x121] = '\xE9';  // a lower-case e with an accent: upper-cased, it matches no game
  const std::pair<const char*, std::string> cases[] = {
      {"lower-case header", lower},
      {"Latin-1 letter in the titles", latin1},
      {"cut inside the serial", MakeRom("GM 00001051-00", kS2).substr(0, 0x188)},
      {"cut inside the titles", MakeRom("GM 00001051-00", kS2).substr(0, 0x150)},
      {"empty", ""},
      {"at the lock-on boundary", MakeRom("GM MK-1563 -00", kSK, 0x200000, "GM 00001051-00")},
      {"just past it", MakeRom("GM MK-1563 -00", kSK, 0x200001, "GM 00001051-00")},
      {"past it, lower-case second serial",
       MakeRom("GM MK-1563 -00", kSK, 0x200200, " gm mk-1079 -00")},
  };
  test::TempFolder folder;
  // Each case also with the console's "SEGA" mark, which a plain image has and the reader's
  // one-read path looks for.
  for (auto [what, rom] : cases)
    for (const bool marked : {false, true}) {
      // The structured binding copied this case's image, and the unmarked pass runs first, so
      // marking here changes only the second pass. Images shorter than 0x104 cannot hold the mark
      // and run unmarked both times.
      if (marked && rom.size() >= 0x104) rom.replace(0x100, 4, "SEGA");
      const std::string path = folder.Path("rom.bin");
      test::WriteFile(path, Bytes(rom.begin(), rom.end()));
      // The preset values reveal whether the reader overwrites both outputs, even when it
      // recognises nothing.
      std::string code = "stale";
      std::string serial = "stale";
      ASSERT_TRUE(IdentifyRomFile(path, code, serial).ok()) << what << (marked ? ", marked" : "");
      EXPECT_EQ(code, IdentifyBytes(rom)) << what << (marked ? ", marked" : "");
      std::istringstream in(rom);
      // The returned serial must equal the stream reader's serial, including for cut and empty
      // input.
      EXPECT_EQ(serial, ReadRomSerial(in)) << what << (marked ? ", marked" : "");
    }
}

// Only a regular file is read, and a FIFO is refused without waiting for a writer.
TEST(RecognitionFile, SaysWhyAFileCannotBeRead) {
  test::TempFolder folder;
  // Opening a FIFO for reading normally blocks until a writer appears, so this test would hang if
  // the reader opened it that way.
  ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {folder.Path("missing.bin"), "No such file or directory"},
      {folder.Root().string(), "it is a folder"},
      {folder.Path("fifo"), "it is a FIFO, not a regular file"},
  };
  for (const auto& [path, why] : cases) {
    std::string code;
    std::string serial;
    const Status read = IdentifyRomFile(path, code, serial);
    EXPECT_FALSE(read.ok()) << path;
    // Every message has the form "cannot open PATH: reason". The reason is the system's text for a
    // missing file and the reader's own wording for folders and FIFOs.
    EXPECT_EQ(read.error(), "cannot open " + path + ": " + why) << read.error();
  }
}

// The catalog order is fixed, and for every known code RomTypeName gives the same full name
// whether or not the short form is asked for.
TEST(Catalog, RowsInOrderWithTheirNames) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"S1", "Sonic the Hedgehog 1"},
      {"S1K", "Full 3-D Special Stage"},
      {"S1R2", "Sonic the Hedgehog 1 v1.01"},
      {"S1BH",
       "Vesk's Sonic 1 \xDF"
       "ETA Hoax"},
      {"S2", "Sonic the Hedgehog 2"},
      {"S2v1.54", "Sonic the Hedgehog 2 v1.54"},
      {"S2K", "Knuckles in Sonic the Hedgehog 2"},
      {"S3", "Sonic the Hedgehog 3"},
      {"S3K", "Sonic the Hedgehog 3 & Knuckles"},
      {"SK", "Sonic & Knuckles"},
      {"SO", "Single 3-D Special Stage"},
      {"S3D", "Sonic the Hedgehog 3-D Blast"},
      {"SSB", "Sonic the Hedgehog Spinball"},
      {"SSBJ", "Sonic the Hedgehog Spinball (Jap)"},
      {"SSBB",
       "Sonic the Hedgehog Spinball \xDF"
       "ETA"},
      {"SCR", "Sonic \"Crackers\""},
      {"SCOM", "Sonic Compilation"},
      {"S3BH",
       "Pilmer's Sonic 3 \xDF"
       "ETA HOAX"},
  };
  ASSERT_EQ(RomTypeRows().size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(RomTypeRows()[i].code, rows[i].first);
    EXPECT_EQ(RomTypeRows()[i].name, rows[i].second);
    for (const bool shortName : {false, true})
      EXPECT_EQ(RomTypeName(rows[i].first, shortName), rows[i].second);
  }
}

TEST(Catalog, UnknownCodesGetTheUnknownName) {
  // Lookups are exact: U, ?, an empty code, lower case and a trailing blank all fall back, with a
  // long and a short fallback name.
  for (const char* code : {"U", "?", "", "s1", "S1 "}) {
    EXPECT_EQ(RomTypeName(code, false), "Unknown ROM") << code;
    EXPECT_EQ(RomTypeName(code, true), "Unknown") << code;
  }
}

}  // namespace
}  // namespace zelvane
