// Button sounds: WAVE images from the library's resources, played by the audio output module.
#include "toolbar/SoundPlayer.h"

#include "toolbar/ComponentRuntime.h"
#include "toolbar/audio/AudioOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QtEndian>

#include <utility>

namespace tolvar {
namespace {

std::function<void(const QString&, const QByteArray&)>& Sink() {
  static std::function<void(const QString&, const QByteArray&)> sink;
  return sink;
}

quint32 Le32(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 Le16(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<quint16>(b.constData() + at);
}

bool ReadFmtChunk(const QByteArray& wave, qsizetype at, quint32 size, WaveInfo& info) {
  if (size < 16) return false;
  info.formatTag = Le16(wave, at);
  info.channels = Le16(wave, at + 2);
  info.sampleRate = static_cast<int>(Le32(wave, at + 4));
  info.bitsPerSample = Le16(wave, at + 14);
  return true;
}

// The audio output module beside this library, loaded on the first sound; null when it is
// missing or broken, and then every sound is silent.
AudioPlayFn AudioOutput() {
  static const AudioPlayFn play = [] {
    const QString folder = QFileInfo(ThisLibraryPath()).absolutePath();
    // Never unloaded: the module's sink plays on after the call returns.
    QLibrary module(QDir(folder).filePath(QString::fromLatin1(kAudioModule)));
    return module.load() ? reinterpret_cast<AudioPlayFn>(module.resolve(kAudioEntry)) : nullptr;
  }();
  return play;
}

}  // namespace

std::optional<WaveInfo> ParseWave(const QByteArray& wave) {
  if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE") return std::nullopt;
  WaveInfo info;
  bool haveFormat = false;
  qsizetype at = 12;
  while (at + 8 <= wave.size()) {
    const QByteArray id = wave.mid(at, 4);
    const quint32 size = Le32(wave, at + 4);
    at += 8;
    if (size > static_cast<quint64>(wave.size() - at)) return std::nullopt;
    if (id == "fmt ") {
      haveFormat = ReadFmtChunk(wave, at, size, info);
      if (!haveFormat) return std::nullopt;
    } else if (id == "data") {
      if (!haveFormat) return std::nullopt;
      info.data = wave.mid(at, size);
      return info;
    }
    at += size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

QByteArray LoadSoundResource(const QString& name) {
  QFile file(QStringLiteral(":/tolvar/sounds/") + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void SetSoundSink(std::function<void(const QString& name, const QByteArray& wave)> sink) {
  Sink() = std::move(sink);
}

void PlayResourceSound(const QString& name, bool enabled) {
  if (!enabled) return;
  try {
    const QByteArray wave = LoadSoundResource(name);
    if (wave.size() < 2) return;
    if (Sink()) {
      Sink()(name, wave);
      return;
    }
    const std::optional<WaveInfo> info = ParseWave(wave);
    if (!info || info->formatTag != 1) return;
    if (const AudioPlayFn play = AudioOutput()) {
      play(info->data.constData(), info->data.size(), info->sampleRate, info->channels,
           info->bitsPerSample);
    }
  } catch (...) {
    // A sound is never worth an error.
  }
}

}  // namespace tolvar
