/*
 * Imports a WAV file into the ROM's sample area in three calls. PlanWavImport opens the file and
 * asks the sound library for its format. From that it decides whether to copy the bytes after the
 * header or to convert, and how many bytes of sound the sample gets. BuildSonic2Sample reopens the
 * file, checks its size against the plan, and builds the zero-padded sample by reading past the
 * header or by decoding, down-mixing, resampling and requantising to unsigned 8-bit.
 * WriteSonic2Sample puts the finished sample at its fixed ROM offset; the plan is the only state
 * carried between the calls, so Build needs the plan made for the same path.
 */
#include "editors/core/sound/Sonic2Sample.h"

#include "common/Files.h"
#include "common/RomImageFile.h"
#include "editors/core/sound/SoundLibraries.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

namespace zelvane {
namespace {

// Owns a file descriptor and closes it when the scope ends, so every early return in the import
// functions releases it; -1 means nothing is open.
class Descriptor {
 public:
  Descriptor() = default;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd = -1;
};

// Owns an open sound handle and closes it through the loaded library table, which it holds by
// reference and which must therefore outlive it.
class SoundFile {
 public:
  explicit SoundFile(const SoundLibraries& functions) : lib(functions) {}
  ~SoundFile() {
    if (file != nullptr) lib.sf_close(file);
  }
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;
  const SoundLibraries& lib;
  SNDFILE* file = nullptr;
  SF_INFO info{};
};

// Opens the file's sound through the descriptor; false when its header is not one the library
// reads.
bool OpenSound(int fd, SoundFile& sound) {
  // Rewinding makes the library start at the header whatever the descriptor's position; SF_FALSE
  // keeps sf_close from closing the descriptor, which stays owned by its Descriptor.
  if (::lseek(fd, 0, SEEK_SET) != 0) return false;
  sound.file = sound.lib.sf_open_fd(fd, SFM_READ, &sound.info, SF_FALSE);
  return sound.file != nullptr;
}

// Maps the library's subformat to a bit depth and an encoding name; bits stays 0 for companded,
// ADPCM and unlisted encodings, and isUnsigned8 is set only for unsigned 8-bit PCM, the one
// encoding that can be copied as it is.
WavFormat FormatOf(const SF_INFO& info) {
  WavFormat format{.readable = true,
                   .sampleRate = info.samplerate,
                   .channels = info.channels,
                   .frames = info.frames};
  switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
      // Positional order of the aggregate: readable, sampleRate, channels, bits 8, isUnsigned8
      // true, encoding, frames.
      format = {format.readable, format.sampleRate, format.channels, 8, true, "PCM", format.frames};
      break;
    case SF_FORMAT_PCM_S8:
      format.bits = 8;
      format.encoding = "signed PCM";
      break;
    case SF_FORMAT_PCM_16:
      format.bits = 16;
      format.encoding = "PCM";
      break;
    case SF_FORMAT_PCM_24:
      format.bits = 24;
      format.encoding = "PCM";
      break;
    case SF_FORMAT_PCM_32:
      format.bits = 32;
      format.encoding = "PCM";
      break;
    case SF_FORMAT_FLOAT:
      format.bits = 32;
      format.encoding = "floating-point";
      break;
    case SF_FORMAT_DOUBLE:
      format.bits = 64;
      format.encoding = "floating-point";
      break;
    case SF_FORMAT_ULAW:
      format.encoding = "\xB5-law";
      break;
    case SF_FORMAT_ALAW:
      format.encoding = "A-law";
      break;
    case SF_FORMAT_IMA_ADPCM:
      format.encoding = "IMA ADPCM";
      break;
    case SF_FORMAT_MS_ADPCM:
      format.encoding = "Microsoft ADPCM";
      break;
    default:
      format.encoding = "compressed";
      break;
  }
  return format;
}

// A readable file that misses any one of the three (unsigned 8-bit, the sample's rate, mono) is
// planned for conversion.
bool IsSampleFormat(const WavFormat& format) {
  return format.isUnsigned8 && format.sampleRate == kSonic2SampleRate && format.channels == 1;
}

// Inserts a comma every three digits counted from the right: "1234567" takes one at index 4, then
// at index 1, giving "1,234,567".
std::string Grouped(std::int64_t value) {
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

// Reads plan.soundBytes bytes from just past the 56-byte header with pread, so the descriptor's
// position does not matter; a read interrupted by a signal is retried, and a zero-byte read before
// the planned count means the file shrank after planning.
Status ReadAfterHeader(int fd, const WavPlan& plan, const std::string& path, Bytes& sound) {
  sound.resize(plan.soundBytes);
  std::size_t done = 0;
  while (done < sound.size()) {
    const ssize_t got = ::pread(fd, sound.data() + done, sound.size() - done,
                                static_cast<off_t>(kWavHeaderSize + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemFailure("read", path);
    if (got == 0) return Status::Fail("cannot read " + path + ": the file became shorter");
    done += static_cast<std::size_t>(got);
  }
  return Status::Ok();
}

// Every frame as one channel, the channels averaged.
Status ReadMono(SoundFile& sound, std::int64_t frames, const std::string& path,
                std::vector<float>& mono) {
  // The block holds 4096 interleaved frames; a stereo frame of 0.5 and -0.25 averages to 0.125.
  const int channels = sound.info.channels;
  std::vector<float> block(static_cast<std::size_t>(4096) * channels);
  mono.clear();
  mono.reserve(static_cast<std::size_t>(frames));
  while (static_cast<std::int64_t>(mono.size()) < frames) {
    const sf_count_t got = sound.lib.sf_readf_float(sound.file, block.data(), 4096);
    // An empty or failed read ends the loop; sf_error below tells a real failure from the end of
    // the data.
    if (got <= 0) break;
    for (sf_count_t f = 0; f < got; ++f) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += block[static_cast<std::size_t>(f * channels + c)];
      mono.push_back(sum / static_cast<float>(channels));
    }
  }
  if (sound.lib.sf_error(sound.file) != SF_ERR_NO_ERROR) {
    return Status::Fail("cannot read the sound of " + path + ": " +
                        sound.lib.sf_strerror(sound.file));
  }
  // Frames beyond the header's count are dropped, so the result never exceeds what planning
  // measured.
  mono.resize(std::min<std::size_t>(mono.size(), static_cast<std::size_t>(frames)));
  return Status::Ok();
}

// Converts to the sample's rate in one libsamplerate call with the medium sinc converter; a sound
// already at that rate, or an empty one, is left as it is. The buffer gets 16 frames of slack:
// 1000 frames at 44,100 Hz give ratio 0.5 and a 516-frame buffer, then trimmed to the frames
// actually generated.
Status Resample(const SoundLibraries& lib, std::vector<float>& mono, int rate) {
  if (rate == kSonic2SampleRate || mono.empty()) return Status::Ok();
  const double ratio = static_cast<double>(kSonic2SampleRate) / rate;
  std::vector<float> out(static_cast<std::size_t>(std::ceil(mono.size() * ratio)) + 16);
  SRC_DATA data{};
  data.data_in = mono.data();
  data.input_frames = static_cast<long>(mono.size());
  data.data_out = out.data();
  data.output_frames = static_cast<long>(out.size());
  data.src_ratio = ratio;
  if (const int error = lib.src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1); error != 0) {
    return Status::Fail(std::string("cannot convert the sound: ") + lib.src_strerror(error));
  }
  out.resize(static_cast<std::size_t>(data.output_frames_gen));
  mono = std::move(out);
  return Status::Ok();
}

// Decodes through the library from the already-open descriptor, then maps each float to an
// unsigned byte with 128 as silence.
Status Convert(int fd, const WavPlan& plan, const std::string& path, Bytes& sound) {
  std::string why;
  const SoundLibraries* lib = LoadSoundLibraries(why);
  if (lib == nullptr) return Status::Fail("cannot convert the sound of " + path + ": " + why);
  SoundFile file(*lib);
  if (!OpenSound(fd, file)) return Status::Fail("cannot read the sound of " + path);
  std::vector<float> mono;
  if (Status read = ReadMono(file, plan.format.frames, path, mono); !read.ok()) return read;
  if (Status resampled = Resample(*lib, mono, plan.format.sampleRate); !resampled.ok()) {
    return resampled;
  }
  sound.clear();
  for (const float value : mono) {
    // Clamped to [-1, 1] and scaled by 127 around 128: -1.0 gives 1, 0.0 gives 128, 1.0 gives 255;
    // the second clamp keeps the byte cast in range.
    const long level = std::lround(std::clamp(value, -1.0f, 1.0f) * 127.0f) + 128;
    sound.push_back(static_cast<std::uint8_t>(std::clamp(level, 0L, 255L)));
  }
  // The library may give a sample or two more than the header's frame count promised.
  sound.resize(std::min(sound.size(), kSonic2SampleSize));
  return Status::Ok();
}

}  // namespace

// Builds text such as "22,050 Hz 8-bit mono PCM"; the bit count is left out when bits is 0, and
// more than two channels read as "6-channel".
std::string DescribeWavFormat(const WavFormat& format) {
  std::string text = Grouped(format.sampleRate) + " Hz ";
  if (format.bits > 0) text += std::to_string(format.bits) + "-bit ";
  text += format.channels == 1   ? "mono"
          : format.channels == 2 ? "stereo"
                                 : std::to_string(format.channels) + "-channel";
  return text + " " + format.encoding;
}

Status PlanWavImport(const std::string& path, WavPlan& plan) {
  Descriptor file;
  struct stat info {};
  if (Status opened = OpenRegularFile(path, O_RDONLY, file.fd, info); !opened.ok()) return opened;
  plan = {};
  plan.fileSize = static_cast<std::uint64_t>(info.st_size);
  std::string why;
  const SoundLibraries* lib = LoadSoundLibraries(why);
  if (lib == nullptr) return Status::Fail("cannot read the sound of " + path + ": " + why);
  SoundFile sound(*lib);
  // A file the library cannot open keeps the default format with readable false, and so is planned
  // as a raw copy.
  if (OpenSound(file.fd, sound)) plan.format = FormatOf(sound.info);
  plan.convert = plan.format.readable && !IsSampleFormat(plan.format);
  // Only raw copies are held to the file-size limits; converted sounds are measured by their
  // resampled length instead.
  if (!plan.convert) {
    if (plan.fileSize > kSonic2RawWavLimit) plan.refusal = WavRefusal::TooLarge;
    // Checked after TooLarge, and a file shorter than its header is refused before soundBytes
    // would subtract below zero.
    if (plan.fileSize < kWavHeaderSize) plan.refusal = WavRefusal::TooShort;
    if (plan.refusal == WavRefusal::None) plan.soundBytes = plan.fileSize - kWavHeaderSize;
    return Status::Ok();
  }
  const int rate = plan.format.sampleRate;
  // The rate is checked before dividing by it, and a ratio the resampler rejects fails the plan
  // outright instead of setting a refusal.
  if (rate <= 0 || lib->src_is_valid_ratio(static_cast<double>(kSonic2SampleRate) / rate) == 0) {
    return Status::Fail(path + ": a sample rate of " + Grouped(rate) + " Hz cannot be converted");
  }
  const auto frames = static_cast<std::uint64_t>(std::max<std::int64_t>(plan.format.frames, 0));
  // Rounds the resampled length up: 48,000 frames at 44,100 Hz give (48,000 × 22,050 + 44,099) /
  // 44,100 = 24,000 bytes.
  plan.soundBytes = rate == kSonic2SampleRate
                        ? frames
                        : (frames * kSonic2SampleRate + static_cast<std::uint64_t>(rate) - 1) /
                              static_cast<std::uint64_t>(rate);
  // Longer than the 24,949-byte area is refused; shorter sounds are padded when the sample is
  // built.
  if (plan.soundBytes > kSonic2SampleSize) plan.refusal = WavRefusal::TooLong;
  return Status::Ok();
}

Status BuildSonic2Sample(const std::string& path, const WavPlan& plan, Bytes& sample) {
  // A refused plan never opens the file.
  if (plan.refusal != WavRefusal::None) return Status::Fail(path + " cannot be imported");
  Descriptor file;
  struct stat info {};
  if (Status opened = OpenRegularFile(path, O_RDONLY, file.fd, info); !opened.ok()) return opened;
  // The file is opened again, so a size different from the planned one means it changed in between
  // and the planned byte count no longer applies.
  if (static_cast<std::uint64_t>(info.st_size) != plan.fileSize) {
    return Status::Fail(path + " changed while it was being imported");
  }
  Bytes sound;
  const Status built = plan.convert ? Convert(file.fd, plan, path, sound)
                                    : ReadAfterHeader(file.fd, plan, path, sound);
  if (!built.ok()) return built;
  sample = std::move(sound);
  // Pads with zeros up to the full sample area; Convert has already trimmed anything longer.
  sample.resize(kSonic2SampleSize, 0x00);
  return Status::Ok();
}

Status WriteSonic2Sample(const std::string& romPath, const Bytes& sample) {
  // Only a full-sized sample is written, so the bytes after the area are never touched.
  if (sample.size() != kSonic2SampleSize) return Status::Fail("the sample has the wrong size");
  RomImageFile rom;
  if (Status opened = rom.Open(romPath, FieldFile::Access::ReadWrite); !opened.ok()) return opened;
  if (Status wrote = rom.Write(kSonic2SampleOffset, sample); !wrote.ok()) return wrote;
  // Close's status is returned so a failure while finishing the write is reported.
  return rom.Close();
}

}  // namespace zelvane
