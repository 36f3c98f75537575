/*
 * Checks the text helpers against fixed tables: PadHex2 widens hex text to two digits, FileTitleOf
 * keeps what follows the last forward slash, and EscapeControls, EscapeForDisplay and IsValidUtf8
 * each judge the same inputs.
 */
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(PadHex2, PadsToTwoOrGivesNothing) {
  const std::pair<const char*, const char*> cases[] = {{"", "00"},   {"7", "07"}, {"A", "0A"},
                                                       {"FF", "FF"}, {"100", ""}, {"ABCD", ""}};
  // Input longer than two characters gives an empty result rather than being cut.
  for (const auto& [in, out] : cases) EXPECT_EQ(PadHex2(in), out) << in;
}

TEST(FileTitleOf, TakesWhatFollowsTheLastSlash) {
  // A backslash is an ordinary character of a file's name.
  const std::pair<const char*, const char*> cases[] = {
      {"/home/me/roms/s3.bin", "s3.bin"},
      {"C:\\ROMS\\S2.BIN", "C:\\ROMS\\S2.BIN"},
      {"mixed/dir\\file.smd", "dir\\file.smd"},
      {"/tmp/back\\slash.bin", "back\\slash.bin"},
      {"plain.bin", "plain.bin"},
      {"/home/me/roms/", ""},
      {"", ""},
  };
  // A path ending in a slash gives an empty title.
  for (const auto& [in, out] : cases) EXPECT_EQ(FileTitleOf(in), out) << in;
}

TEST(Escaping, ControlCharactersAndBytesThatAreNotUtf8) {
  struct {
    std::string in;
    const char* controls;  // EscapeControls
    const char* display;   // EscapeForDisplay
    bool utf8;
  } const cases[] = {
      {"plain.bin", "plain.bin", "plain.bin", true},
      {"two\nlines\t.bin", "two\\nlines\\t.bin", "two\\nlines\\t.bin", true},
      {std::string("GM \0\x01", 5), "GM \\x00\\x01", "GM \\x00\\x01", true},
      {"back\\slash\x7F", "back\\\\slash\\x7F", "back\\slash\\x7F", true},
      {"caf\xE9.bin", "caf\xE9.bin", "caf\\xE9.bin", false},
      {"caf\xC3\xA9.bin", "caf\xC3\xA9.bin", "caf\xC3\xA9.bin", true},
      // A cut sequence, an overlong slash and an encoded surrogate are not UTF-8.
      {"end\xE2\x82", "end\xE2\x82", "end\\xE2\\x82", false},
      {"\xC0\xAF", "\xC0\xAF", "\\xC0\\xAF", false},
      {"\xED\xA0\x80", "\xED\xA0\x80", "\\xED\\xA0\\x80", false},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", true},
  };
  // EscapeControls doubles a backslash and leaves high bytes alone, while EscapeForDisplay leaves
  // a backslash single and writes \xNN for each byte of a sequence that IsValidUtf8 rejects; valid
  // two- and four-byte sequences pass through both unchanged.
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeControls(c.in), c.controls) << c.in;
    EXPECT_EQ(EscapeForDisplay(c.in), c.display) << c.in;
    EXPECT_EQ(IsValidUtf8(c.in), c.utf8) << c.in;
  }
}

}  // namespace
}  // namespace zelvane
