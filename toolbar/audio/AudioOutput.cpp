// Button sounds through one audio sink over an in-memory buffer.
#include "toolbar/audio/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>

#include <type_traits>
#include <utility>

namespace {

// Only 8 and 16 bits per sample get a sample format; any other depth leaves it unset, so the
// format is invalid and Play plays nothing.
QAudioFormat ToAudioFormat(int sampleRate, int channels, int bitsPerSample) {
  QAudioFormat format;
  format.setSampleRate(sampleRate);
  format.setChannelCount(channels);
  if (bitsPerSample == 8) format.setSampleFormat(QAudioFormat::UInt8);
  if (bitsPerSample == 16) format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

// One sink at a time; starting a sound stops the previous one. Lives as long as the application.
class SoundPlayer : public QObject {
 public:
  using QObject::QObject;

  // The QPointer lets a player deleted with the application read as null and be made again;
  // without a QCoreApplication this returns null and the caller skips the sound.
  static SoundPlayer* Instance() {
    static QPointer<SoundPlayer> player;
    if (!player && QCoreApplication::instance())
      player = new SoundPlayer(QCoreApplication::instance());
    return player;
  }

  void Play(const QByteArray& samples, const QAudioFormat& format) {
    // Stopping comes before the checks, so even an unplayable format silences the sound still
    // playing.
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!format.isValid() || device.isNull() || !device.isFormatSupported(format)) return;
    buffer_ = new QBuffer(this);
    buffer_->setData(samples);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, format, this);
    // The sink goes idle once it has read the whole buffer, and that is what releases the sink and
    // buffer after a sound ends normally.
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
      if (state == QAudio::IdleState || state == QAudio::StoppedState) Stop();
    });
    sink_->start(buffer_);
  }

 private:
  void Stop() {
    // deleteLater: Stop may run inside the sink's own signal.
    if (QAudioSink* sink = std::exchange(sink_, nullptr)) {
      // Disconnecting before stop() keeps the StoppedState signal that stop() raises from
      // re-entering Stop.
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

// The exported C entry point that the toolbar library looks up by name; the bytes are copied into
// a QByteArray before playback starts.
extern "C" __attribute__((visibility("default"))) void tolvar_audio_play(
    const char* samples, std::int64_t size, int sampleRate, int channels, int bitsPerSample) {
  if (SoundPlayer* player = SoundPlayer::Instance()) {
    player->Play(QByteArray(samples, static_cast<qsizetype>(size)),
                 ToAudioFormat(sampleRate, channels, bitsPerSample));
  }
}

// Breaks the build if this function's signature drifts from AudioPlayFn, the type the loader casts
// the looked-up symbol to.
static_assert(std::is_same_v<decltype(&tolvar_audio_play), tolvar::AudioPlayFn>);
