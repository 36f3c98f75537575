#pragma once
// Plays the component's own short WAVE resources asynchronously from memory.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace tolvar {

/// When enabled, loads the sound resource of that name and plays it; every failure is ignored.
/// A new sound replaces one still playing.
void PlayResourceSound(const QString& name, bool enabled);

/// The bytes of a sound resource ("BUTTON_MOUSEOVER", "BUTTON_CLICK"); empty when missing.
QByteArray LoadSoundResource(const QString& name);

/// Test seam: while set, sounds go to this function instead of the audio device.
void SetSoundSink(std::function<void(const QString& name, const QByteArray& wave)> sink);

/// The PCM format and samples of a WAVE image.
struct WaveInfo {
  int formatTag = 0;  // 1 = PCM
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  QByteArray data;
};

/// Reads the "fmt " and "data" chunks of a RIFF WAVE image; nullopt when it is not one.
std::optional<WaveInfo> ParseWave(const QByteArray& wave);

}  // namespace tolvar
