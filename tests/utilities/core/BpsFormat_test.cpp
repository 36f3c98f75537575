/*
 * Tests the variable-length numbers of the BPS format, the signed offsets built on them and the
 * CRC32 helpers. A number is written seven bits to a byte, lowest first, with the last byte marked
 * by its high bit, and each byte before it takes one off what remains. For 128 that gives 0x00,
 * leaving 128 >> 7 = 1, minus one is 0, written as 0x80.
 */
#include "utilities/core/BpsFormat.h"
#include "tests/support/TestFiles.h"
#include "tests/utilities/core/BpsTestPatch.h"
#include "utilities/core/BpsReader.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zelvane {
namespace {

struct NumberCase {
  std::uint64_t value;
  Bytes encoded;
};

class BpsNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(BpsNumbers, EncodeAndDecodeOneWay) {
  const NumberCase& c = GetParam();
  Bytes out;
  PutBpsNumber(c.value, out);
  EXPECT_EQ(out, c.encoded);
  // BpsNumberSize must count exactly the bytes PutBpsNumber writes.
  EXPECT_EQ(BpsNumberSize(c.value), static_cast<int>(c.encoded.size()));
  Bytes followed = c.encoded;
  followed.push_back(0x77);  // what comes after is not taken
  std::size_t used = 0;
  EXPECT_EQ(ReadBpsNumber(followed, used), c.value);
  EXPECT_EQ(used, c.encoded.size());
}

// These are the edges of each length: 127 is the last one-byte number, 16511 = 128 * 128 + 127 is
// the last of two bytes, and 2^63 - 1 needs nine.
INSTANTIATE_TEST_SUITE_P(
    Values, BpsNumbers,
    testing::Values(NumberCase{0, {0x80}}, NumberCase{1, {0x81}}, NumberCase{127, {0xFF}},
                    NumberCase{128, {0x00, 0x80}}, NumberCase{129, {0x01, 0x80}},
                    NumberCase{16511, {0x7F, 0xFF}}, NumberCase{16512, {0x00, 0x00, 0x80}},
                    NumberCase{0x100000, {0x00, 0x7F, 0xBE}},
                    NumberCase{~0ull >> 1,
                               {0x7F, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0xFE}}));

TEST(BpsNumber, CutOrOverlongNumbersAreNotRead) {
  std::size_t used = 0;
  EXPECT_FALSE(ReadBpsNumber(Bytes{}, used));
  EXPECT_FALSE(ReadBpsNumber(Bytes{0x00, 0x7F}, used));
  EXPECT_FALSE(ReadBpsNumber(Bytes(9, 0x00), used));
  // Ten bytes are refused even when the last one ends the number.
  Bytes tenBytes(9, 0x00);
  tenBytes.push_back(0x80);
  EXPECT_FALSE(ReadBpsNumber(tenBytes, used));
}

// The reader decodes a number lying whole in its buffer in one go, and one near the footer or
// across the buffer's end byte by byte: both ways give the same values.
TEST(BpsNumber, TheReaderDecodesEveryLengthAnywhereInThePatch) {
  std::vector<std::uint64_t> values;
  // Taking 2^bits - 1 for bits 0, 3, ... 60 gives encodings of every length from one byte to nine.
  for (int bits = 0; bits <= 62; bits += 3) values.push_back((std::uint64_t{1} << bits) - 1);
  Bytes patch(std::begin(kBpsMagic), std::end(kBpsMagic));
  patch.resize(patch.size() + 64 * 1024 - 7, 0x80);  // zeros, one byte each, up to the buffer's end
  for (std::uint64_t v : values) PutBpsNumber(v, patch);
  patch.resize(patch.size() + kBpsFooterSize, 0);
  MemorySource source(patch);
  SilentProgress quiet;
  BpsReader reader(source, quiet);
  std::uint64_t value = 1;
  for (std::size_t i = 0; i < 64 * 1024 - 7; ++i) {
    ASSERT_TRUE(reader.Number(value).ok());
    ASSERT_EQ(value, 0u);
  }
  for (std::uint64_t expected : values) {
    ASSERT_TRUE(reader.Number(value).ok()) << expected;
    EXPECT_EQ(value, expected);
  }
  // Once every number is read nothing is left, so the footer is not counted among the remaining
  // bytes.
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST(BpsNumber, OffsetNumbersCarryTheDirectionInTheLowBit) {
  EXPECT_EQ(BpsOffsetNumber(10, 10), 0u);
  // From 10 to 13 moves 3 forward, giving 3 * 2 = 6; from 10 to 7 moves 3 back, giving 3 * 2 + 1 =
  // 7.
  EXPECT_EQ(BpsOffsetNumber(10, 13), 6u);
  EXPECT_EQ(BpsOffsetNumber(10, 7), 7u);
}

TEST(BpsCrc, IsTheCommonCrc32InEightUpperCaseDigits) {
  constexpr std::string_view kCheck = "123456789";
  const Bytes check(kCheck.begin(), kCheck.end());
  EXPECT_EQ(Crc32(check), 0xCBF43926u);
  // The second argument carries on a running CRC, so four bytes and then the other five give the
  // CRC of all nine.
  EXPECT_EQ(Crc32(std::span(check).subspan(4), Crc32(std::span(check).first(4))), 0xCBF43926u);
  EXPECT_EQ(Crc32Text(0xCBF43926u), "CBF43926");
  EXPECT_EQ(Crc32Text(0x1Au), "0000001A");
  const Bytes noise = test::Pattern(5000, 7);
  EXPECT_EQ(Crc32(noise), test::ReferenceCrc32(noise));
}

}  // namespace
}  // namespace zelvane
