#include "common/Latin1.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvane {
namespace {

TEST(UpperLatin1, RaisesAsciiAndAccentedLettersOnly) {
  EXPECT_EQ(UpperLatin1("abz AZ 09"), "ABZ AZ 09");
  EXPECT_EQ(UpperLatin1("\xE0\xE9\xFE"), "\xC0\xC9\xDE");
  // Division sign, sharp s, y diaeresis and the copyright sign have no Latin-1 capital.
  EXPECT_EQ(UpperLatin1("\xF7\xDF\xFF\xA9"), "\xF7\xDF\xFF\xA9");
}

// Long texts are raised sixteen bytes at a time and the rest one by one: every byte value, at
// every place in a block and in the tail, comes out as it does on its own.
TEST(UpperLatin1, LongTextsRaiseEveryByteAsShortOnesDo) {
  std::string text;
  for (int round = 0; round < 3; ++round) {
    for (int b = 0; b < 256; ++b) text.push_back(static_cast<char>((b * 7 + round) & 0xFF));
  }
  text += "az\xE0\xF7\xFE";  // a tail shorter than a block
  std::string oneByOne;
  for (const char c : text) oneByOne += UpperLatin1(std::string(1, c));
  EXPECT_EQ(UpperLatin1(text), oneByOne);
  EXPECT_EQ(UpperLatin1(text).substr(text.size() - 5), "AZ\xC0\xF7\xDE");
}

TEST(Latin1ToUtf8, KeepsAsciiAndWidensTheUpperHalf) {
  EXPECT_EQ(Latin1ToUtf8("SONIC 2"), "SONIC 2");
  EXPECT_EQ(Latin1ToUtf8("\xDF"
                         "ETA \xA9"),
            "\xC3\x9F"
            "ETA \xC2\xA9");
  EXPECT_EQ(Latin1ToUtf8("\xFF"), "\xC3\xBF");
}

TEST(Utf8ToLatin1, NarrowsWhatLatin1HoldsAndRefusesTheRest) {
  struct Case {
    std::string utf8;
    bool ok;
    std::string latin1;
  };
  const Case cases[] = {
      {"SONIC 1", true, "SONIC 1"},
      {"\xC2\xA9 1991", true, "\xA9 1991"},
      {"\xC3\x9F"
       "ETA",
       true,
       "\xDF"
       "ETA"},
      {"\xE2\x82\xAC", false, ""},  // the euro sign has no Latin-1 code
      {"\xC3", false, ""},          // cut inside a character
      {"\xC3\x41", false, ""},      // a lead byte without its continuation
      {"\xA9", false, ""},          // Latin-1 itself is not UTF-8
  };
  for (const Case& c : cases) {
    std::string out = "unchanged";
    EXPECT_EQ(Utf8ToLatin1(c.utf8, out), c.ok) << c.utf8;
    EXPECT_EQ(out, c.ok ? c.latin1 : "unchanged") << c.utf8;
  }
}

}  // namespace
}  // namespace zelvane
