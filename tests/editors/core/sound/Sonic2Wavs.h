#pragma once
// WAV files the sample tests make themselves: a plain RIFF header over PCM frames.

#include "common/Status.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace zelvane::test {

inline void PutLe(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

/// A PCM WAV of `rate` Hz, `channels` channels and `bits` bits over the sample bytes `data`.
inline Bytes MakeWav(int rate, int channels, int bits, const Bytes& data) {
  Bytes wav;
  const auto tag = [&wav](const char* text) { wav.insert(wav.end(), text, text + 4); };
  const int blockAlign = channels * bits / 8;
  tag("RIFF");
  PutLe(wav, static_cast<std::uint32_t>(36 + data.size()), 4);
  tag("WAVE");
  tag("fmt ");
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);
  PutLe(wav, static_cast<std::uint32_t>(channels), 2);
  PutLe(wav, static_cast<std::uint32_t>(rate), 4);
  PutLe(wav, static_cast<std::uint32_t>(rate * blockAlign), 4);
  PutLe(wav, static_cast<std::uint32_t>(blockAlign), 2);
  PutLe(wav, static_cast<std::uint32_t>(bits), 2);
  tag("data");
  PutLe(wav, static_cast<std::uint32_t>(data.size()), 4);
  wav.insert(wav.end(), data.begin(), data.end());
  return wav;
}

/// A 22,050 Hz 8-bit mono WAV of exactly `size` bytes (at least 44), its sound a counting pattern.
inline Bytes MakeSampleWav(std::size_t size) {
  Bytes data(size - 44);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 13 + 1);
  return MakeWav(22050, 1, 8, data);
}

/// `seconds` of a 441 Hz tone at half loudness, 44,100 Hz 16-bit stereo: the left channel the
/// tone, the right its opposite times `rightGain` (0 leaves the right channel silent).
inline Bytes MakeStereoTone(double seconds, double rightGain = 0) {
  const int frames = static_cast<int>(seconds * 44100);
  Bytes data;
  for (int f = 0; f < frames; ++f) {
    const double tone = 0.5 * std::sin(2 * M_PI * 441 * f / 44100.0);
    PutLe(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(tone * 32767)), 2);
    PutLe(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(-tone * rightGain * 32767)),
          2);
  }
  return MakeWav(44100, 2, 16, data);
}

}  // namespace zelvane::test
