#include "common/TextHelpers.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(PadHex2, PadsToTwoOrGivesNothing) {
  const std::pair<const char*, const char*> cases[] = {{"", "00"},   {"7", "07"}, {"A", "0A"},
                                                       {"FF", "FF"}, {"100", ""}, {"ABCD", ""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(PadHex2(in), out) << in;
}

TEST(FileTitleOf, TakesWhatFollowsTheLastSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/me/roms/s3.bin", "s3.bin"},
      {"C:\\ROMS\\S2.BIN", "S2.BIN"},
      {"mixed/dir\\file.smd", "file.smd"},
      {"plain.bin", "plain.bin"},
      {"/home/me/roms/", ""},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(FileTitleOf(in), out) << in;
}

}  // namespace
}  // namespace zelvane
