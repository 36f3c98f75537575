#include "utilities/core/BehindWriter.h"

#include "common/Files.h"
#include "tests/support/TestFiles.h"
#include "tests/utilities/core/BpsTestPatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace zelvane {
namespace {

constexpr std::uint64_t kKiB = 1024;

struct FinalCase {
  const char* name;
  std::uint64_t size;
  std::vector<std::uint64_t> finals;  // told in this order, then Finish
};

void PrintTo(const FinalCase& c, std::ostream* os) {
  *os << c.name;
}

class BehindWriterPieces : public testing::TestWithParam<FinalCase> {};

// Whatever the maker tells and when, the file holds exactly the target's first `size` bytes and
// the CRC32 is theirs.
TEST_P(BehindWriterPieces, WritesExactlyTheFinishedBytes) {
  const FinalCase& c = GetParam();
  const Bytes bytes = test::Pattern(c.size + 100 * kKiB, 3);  // more than the target, as in use
  test::TempFolder folder;
  OutputFile output;
  ASSERT_TRUE(output.Create(folder.Path("out.bin")).ok());
  std::uint32_t crc = 0;
  {
    BehindWriter writer(output, bytes);
    for (const std::uint64_t upTo : c.finals) writer.Final(upTo);
    ASSERT_TRUE(writer.Finish(c.size, crc).ok());
  }
  ASSERT_TRUE(output.Commit().ok());
  const Bytes expected(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.size));
  EXPECT_TRUE(test::ReadFile(folder.Path("out.bin")) == expected);
  EXPECT_EQ(crc, test::ReferenceCrc32(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BehindWriterPieces,
    testing::Values(FinalCase{"Empty", 0, {}}, FinalCase{"OneByteNeverToldBeforeFinish", 1, {}},
                    FinalCase{"UnderAPiece", 255 * kKiB, {100 * kKiB, 200 * kKiB}},
                    FinalCase{"ExactPieces", 768 * kKiB, {256 * kKiB, 512 * kKiB, 768 * kKiB}},
                    FinalCase{
                        "OddSteps", 1000 * kKiB + 7, {1, 300 * kKiB + 3, 301 * kKiB, 999 * kKiB}},
                    FinalCase{"AllAtOnce", 2048 * kKiB + 1, {2048 * kKiB + 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BehindWriter, AFailedWriteIsReportedByFinish) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const Bytes bytes = test::Pattern(600 * kKiB, 4);
  OutputFile output;
  ASSERT_TRUE(output.Create("/dev/full").ok());
  BehindWriter writer(output, bytes);
  writer.Final(bytes.size());
  std::uint32_t crc = 0;
  const Status result = writer.Finish(bytes.size(), crc);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find("/dev/full"), std::string::npos) << result.error();
}

// A maker that fails half-way drops the writer without finishing: it stops at once, and the
// uncommitted file goes with the output.
TEST(BehindWriter, DroppedUnfinishedItStopsAndLeavesNoFile) {
  const Bytes bytes = test::Pattern(1024 * kKiB, 5);
  test::TempFolder folder;
  {
    OutputFile output;
    ASSERT_TRUE(output.Create(folder.Path("out.bin")).ok());
    BehindWriter writer(output, bytes);
    writer.Final(512 * kKiB);
  }
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace zelvane
