#pragma once
// The second game's sound sample: a WAV file placed into the ROM's sample area. A file in the
// sample's own format (22,050 Hz 8-bit mono PCM), or one whose format header cannot be read, is
// copied as it is after its 56-byte header; any other sound is converted first.

#include "common/Status.h"

#include <cstdint>
#include <string>

namespace zelvane {

inline constexpr std::uint64_t kSonic2SampleOffset = 0xF1E8C;
inline constexpr std::size_t kSonic2SampleSize = 24949;  // up to 0xF8000 inclusive
inline constexpr int kSonic2SampleRate = 22050;
/// A file copied as it is may hold at most this many bytes, its header included.
inline constexpr std::uint64_t kSonic2RawWavLimit = 25004;
inline constexpr std::uint64_t kWavHeaderSize = 56;

/// What a WAV file holds, as far as its header tells.
struct WavFormat {
  bool readable = false;  // a format header the sound library understood
  int sampleRate = 0;
  int channels = 0;
  int bits = 0;  // 0 when the samples are not whole numbers
  bool isUnsigned8 = false;
  std::string encoding{};  // "PCM", "float", "IMA ADPCM"...
  std::int64_t frames = 0;
};

enum class WavRefusal { None, TooLarge, TooShort, TooLong };

/// How a file would be imported: copied as it is, or converted.
struct WavPlan {
  std::uint64_t fileSize = 0;
  WavFormat format;
  bool convert = false;
  /// Bytes of sound the sample would get (before padding with zeros).
  std::uint64_t soundBytes = 0;
  WavRefusal refusal = WavRefusal::None;

  /// The converted sound's length in seconds.
  [[nodiscard]] double Seconds() const {
    return static_cast<double>(soundBytes) / kSonic2SampleRate;
  }
};

/// "44,100 Hz 16-bit stereo PCM".
std::string DescribeWavFormat(const WavFormat& format);

/// Examines `path` (a regular file) and decides how it would be imported.
Status PlanWavImport(const std::string& path, WavPlan& plan);

/// The 24,949 bytes of the sample: the file's sound, converted when the plan says so, followed
/// by zeros.
Status BuildSonic2Sample(const std::string& path, const WavPlan& plan, Bytes& sample);

/// Writes `sample` into the ROM at `romPath`, in place; a ROM too short for the sample area or
/// read-only is refused and left as it was.
Status WriteSonic2Sample(const std::string& romPath, const Bytes& sample);

}  // namespace zelvane
