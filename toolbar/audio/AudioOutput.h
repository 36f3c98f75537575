#pragma once
// The component's audio output, a module of its own: the toolbar library loads it on the first
// sound, so that a program showing a toolbar starts without loading the multimedia libraries.

#include <cstdint>

namespace tolvar {

/// The module's file name, beside the toolbar library.
inline constexpr char kAudioModule[] = "libtolvar-audio.so";
/// The module's one entry point: plays `size` bytes of PCM samples, stopping any sound still
/// playing; without an audio device, or for a format the device cannot play, nothing happens.
inline constexpr char kAudioEntry[] = "tolvar_audio_play";
using AudioPlayFn = void (*)(const char* samples, std::int64_t size, int sampleRate, int channels,
                             int bitsPerSample);

}  // namespace tolvar
