/*
 * Checks importing a WAV file as the second game's sound sample. PlanWavImport reads the file's
 * header and size into a WavPlan. BuildSonic2Sample then follows that plan to copy or convert the
 * sound into a block of kSonic2SampleSize bytes, and WriteSonic2Sample puts the block into a ROM
 * at 0xF1E8C. Planning must come first: Build reads the file again and refuses it when it no
 * longer matches the plan.
 */
#include "editors/core/sound/Sonic2Sample.h"

#include "tests/editors/core/sound/Sonic2Wavs.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

namespace zelvane {
namespace {

using test::ReadFile;
using test::WriteFile;

class Sonic2SampleTest : public ::testing::Test {
 protected:
  // Writes the bytes into the test's own folder and returns the path.
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = folder_.Path(name);
    WriteFile(path, bytes);
    return path;
  }
  WavPlan Plan(const Bytes& wav) {
    WavPlan plan;
    const Status planned = PlanWavImport(Write("in.wav", wav), plan);
    EXPECT_TRUE(planned.ok()) << planned.error();
    return plan;
  }
  // Plans and builds from the same in.wav, so Build sees the file the plan described.
  Bytes Build(const Bytes& wav) {
    const WavPlan plan = Plan(wav);
    Bytes sample;
    const Status built = BuildSonic2Sample(folder_.Path("in.wav"), plan, sample);
    EXPECT_TRUE(built.ok()) << built.error();
    return sample;
  }
  test::TempFolder folder_;
};

TEST_F(Sonic2SampleTest, PlansFollowTheFilesFormatAndSize) {
  struct Case {
    const char* what;
    Bytes wav;
    bool convert;
    WavRefusal refusal;
    std::uint64_t soundBytes;
    std::string format;  // "" when the header cannot be read
  };
  // For a file already in 22,050 Hz 8-bit mono, soundBytes is the size minus the 56-byte header:
  // 25,004 gives 24,948 and 1,000 gives 944. One byte more, 25,005, is too large, and 55 bytes
  // cannot hold the header. Other formats are converted, and soundBytes counts output at 22,050
  // bytes a second: 0.5 s gives 11,025, and 12,000 bytes at 11,025 Hz double to 24,000.
  const Bytes text(100, 'x');
  const Case cases[] = {
      {"25,004 bytes", test::MakeSampleWav(25004), false, WavRefusal::None, 24948,
       "22,050 Hz 8-bit mono PCM"},
      {"25,005 bytes", test::MakeSampleWav(25005), false, WavRefusal::TooLarge, 0,
       "22,050 Hz 8-bit mono PCM"},
      {"1,000 bytes", test::MakeSampleWav(1000), false, WavRefusal::None, 944,
       "22,050 Hz 8-bit mono PCM"},
      {"55 bytes", test::MakeSampleWav(55), false, WavRefusal::TooShort, 0,
       "22,050 Hz 8-bit mono PCM"},
      {"no format header", text, false, WavRefusal::None, 44, ""},
      {"no format header, too big", Bytes(30000, 'x'), false, WavRefusal::TooLarge, 0, ""},
      {"half a second of stereo", test::MakeStereoTone(0.5), true, WavRefusal::None, 11025,
       "44,100 Hz 16-bit stereo PCM"},
      {"two seconds of stereo", test::MakeStereoTone(2.0), true, WavRefusal::TooLong, 44100,
       "44,100 Hz 16-bit stereo PCM"},
      {"8-bit mono at 11,025 Hz", test::MakeWav(11025, 1, 8, Bytes(12000, 0x80)), true,
       WavRefusal::None, 24000, "11,025 Hz 8-bit mono PCM"},
  };
  for (const Case& c : cases) {
    const WavPlan plan = Plan(c.wav);
    EXPECT_EQ(plan.fileSize, c.wav.size()) << c.what;
    EXPECT_EQ(plan.convert, c.convert) << c.what;
    EXPECT_EQ(plan.refusal, c.refusal) << c.what;
    EXPECT_EQ(plan.soundBytes, c.soundBytes) << c.what;
    EXPECT_EQ(plan.format.readable ? DescribeWavFormat(plan.format) : "", c.format) << c.what;
  }
  // Seconds gives the sound's duration, 2.0 for the two-second tone.
  EXPECT_NEAR(Plan(test::MakeStereoTone(2.0)).Seconds(), 2.0, 0.001);
}

TEST_F(Sonic2SampleTest, AFileInTheSamplesFormatIsCopiedAfterItsHeader) {
  // 56 bytes is a header with no sound, so its sample is all zero padding.
  for (const std::size_t size : {std::size_t{1000}, std::size_t{25004}, std::size_t{56}}) {
    const Bytes wav = test::MakeSampleWav(size);
    const Bytes sample = Build(wav);
    ASSERT_EQ(sample.size(), kSonic2SampleSize) << size;
    // The expected sample is the file after its 56-byte header, filled with 0x00 up to the sample
    // size.
    Bytes expected(wav.begin() + 56, wav.end());
    expected.resize(kSonic2SampleSize, 0x00);
    EXPECT_EQ(sample, expected) << size;
  }
}

TEST_F(Sonic2SampleTest, OtherSoundIsConvertedTo22050Hz8BitMono) {
  const Bytes sample = Build(test::MakeStereoTone(0.5));
  ASSERT_EQ(sample.size(), kSonic2SampleSize);
  // The left channel's tone, halved by the silent right one: 441 Hz around the middle level.
  double worst = 0;
  // Samples 500 to 10,500 avoid the edges of the half-second tone. Each must stay within 3 levels
  // of a 441 Hz sine around 128 at a quarter of full swing.
  for (int i = 500; i < 10500; ++i) {
    const double expected = 128 + 127 * 0.25 * std::sin(2 * M_PI * 441 * i / 22050.0);
    worst = std::max(worst, std::abs(sample[static_cast<std::size_t>(i)] - expected));
  }
  EXPECT_LT(worst, 3.0);
  // Half a second converts to 11,025 bytes, so only padding is checked, from byte 11,026 on.
  EXPECT_TRUE(std::all_of(sample.begin() + 11026, sample.end(), [](auto b) { return b == 0; }));

  // Channels that cancel each other mix down to silence.
  const Bytes silent = Build(test::MakeStereoTone(0.5, 1.0));
  EXPECT_TRUE(std::all_of(silent.begin() + 100, silent.begin() + 10900,
                          [](auto b) { return b >= 127 && b <= 129; }));
}

// A missing file, a folder and a FIFO each fail to plan, with the path in the message.
TEST_F(Sonic2SampleTest, AFileThatCannotBeReadIsReported) {
  const std::string fifo = folder_.Path("pipe.wav");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {folder_.Path("missing.wav"), folder_.Root().string(), fifo}) {
    WavPlan plan;
    const Status planned = PlanWavImport(path, plan);
    EXPECT_FALSE(planned.ok()) << path;
    EXPECT_NE(planned.error().find(path), std::string::npos) << planned.error();
  }
  // A file that changed between the plan and the import is not half read.
  const WavPlan plan = Plan(test::MakeSampleWav(1000));
  // in.wav is replaced by a shorter file after planning, so the build refuses it and leaves sample
  // empty.
  Write("in.wav", test::MakeSampleWav(900));
  Bytes sample;
  EXPECT_FALSE(BuildSonic2Sample(folder_.Path("in.wav"), plan, sample).ok());
  EXPECT_TRUE(sample.empty());
}

TEST_F(Sonic2SampleTest, TheSampleGoesInPlaceIntoARomLongEnough) {
  Bytes sample(kSonic2SampleSize);
  // A repeating ramp of 0 to 250, so a copy placed at the wrong offset would not match.
  for (std::size_t i = 0; i < sample.size(); ++i) sample[i] = static_cast<std::uint8_t>(i % 251);
  struct Case {
    const char* what;
    std::size_t size;
    bool readOnly;
    bool written;
  };
  // A ROM of 0xF8001 bytes just holds the sample at 0xF1E8C, and 0xF8000 is one byte short. Any
  // refused write, including one to a read-only file, must leave the ROM as it was.
  const Case cases[] = {
      {"ends with the sample area", 0xF8001, false, true},
      {"a whole cartridge", 0x100000, false, true},
      {"one byte short", 0xF8000, false, false},
      {"much too short", 0x4000, false, false},
      {"read-only", 0x100000, true, false},
  };
  for (const Case& c : cases) {
    const Bytes rom = test::Pattern(c.size);
    const std::string path = Write("rom.bin", rom);
    // The mode is set back to 0644 after each case, so the next case's WriteFile can replace
    // rom.bin.
    if (c.readOnly) ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const Status wrote = WriteSonic2Sample(path, sample);
    EXPECT_EQ(wrote.ok(), c.written) << c.what << ": " << wrote.error();
    Bytes expected = rom;
    if (c.written) std::copy(sample.begin(), sample.end(), expected.begin() + 0xF1E8C);
    EXPECT_EQ(ReadFile(path), expected) << c.what;
    ::chmod(path.c_str(), 0644);
  }
}

}  // namespace
}  // namespace zelvane
