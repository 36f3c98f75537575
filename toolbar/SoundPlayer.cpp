// Button sounds: WAVE images from the library's resources, played through one audio sink.
#include "toolbar/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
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

QAudioFormat ToAudioFormat(const WaveInfo& info) {
  QAudioFormat format;
  format.setSampleRate(info.sampleRate);
  format.setChannelCount(info.channels);
  if (info.bitsPerSample == 8) format.setSampleFormat(QAudioFormat::UInt8);
  if (info.bitsPerSample == 16) format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

// One sink at a time; starting a sound stops the previous one. Lives as long as the application.
class SoundPlayer : public QObject {
 public:
  using QObject::QObject;

  static SoundPlayer* Instance() {
    static QPointer<SoundPlayer> player;
    if (!player && QCoreApplication::instance())
      player = new SoundPlayer(QCoreApplication::instance());
    return player;
  }

  void Play(const QByteArray& wave) {
    Stop();
    const std::optional<WaveInfo> info = ParseWave(wave);
    if (!info || info->formatTag != 1) return;
    const QAudioFormat format = ToAudioFormat(*info);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!format.isValid() || device.isNull() || !device.isFormatSupported(format)) return;
    buffer_ = new QBuffer(this);
    buffer_->setData(info->data);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, format, this);
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
      if (state == QAudio::IdleState || state == QAudio::StoppedState) Stop();
    });
    sink_->start(buffer_);
  }

 private:
  void Stop() {
    // deleteLater: Stop may run inside the sink's own signal.
    if (QAudioSink* sink = std::exchange(sink_, nullptr)) {
      sink->disconnect(this);
      sink->stop();
      sink->deleteLater();
    }
    if (QBuffer* buffer = std::exchange(buffer_, nullptr)) buffer->deleteLater();
  }

  QAudioSink* sink_ = nullptr;
  QBuffer* buffer_ = nullptr;
};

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
    if (SoundPlayer* player = SoundPlayer::Instance()) player->Play(wave);
  } catch (...) {
    // A sound is never worth an error.
  }
}

}  // namespace tolvar
