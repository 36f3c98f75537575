#include "common/Latin1.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(UpperLatin1, RaisesAsciiAndAccentedLettersOnly) {
  EXPECT_EQ(UpperLatin1("abz AZ 09"), "ABZ AZ 09");
  EXPECT_EQ(UpperLatin1("\xE0\xE9\xFE"), "\xC0\xC9\xDE");
  // Division sign, sharp s, y diaeresis and the copyright sign have no Latin-1 capital.
  EXPECT_EQ(UpperLatin1("\xF7\xDF\xFF\xA9"), "\xF7\xDF\xFF\xA9");
}

TEST(Latin1ToUtf8, KeepsAsciiAndWidensTheUpperHalf) {
  EXPECT_EQ(Latin1ToUtf8("SONIC 2"), "SONIC 2");
  EXPECT_EQ(Latin1ToUtf8("\xDF"
                         "ETA \xA9"),
            "\xC3\x9F"
            "ETA \xC2\xA9");
  EXPECT_EQ(Latin1ToUtf8("\xFF"), "\xC3\xBF");
}

}  // namespace
}  // namespace zelvane
