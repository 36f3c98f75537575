// Button sounds: the resources' formats, the enabled switch through the sink, silent failure.
#include "toolbar/SoundPlayer.h"

#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

namespace tolvar {
namespace {

// Resets the sink to null when the test ends, even after an ASSERT returns early, so a lambda that
// refers to a test's local Captured is not left installed for later tests.
struct SinkGuard {
  ~SinkGuard() { SetSoundSink(nullptr); }
};

// Parallel lists in call order: names[i] and waves[i] come from the same sink call.
struct Captured {
  QStringList names;
  QList<QByteArray> waves;
};

// The lambda holds c by reference, so c has to stay alive for as long as this sink stays
// installed.
void CaptureInto(Captured& c) {
  SetSoundSink([&c](const QString& name, const QByteArray& wave) {
    c.names << name;
    c.waves << wave;
  });
}

// Largest sample as a fraction of full scale.
double Peak(const WaveInfo& w) {
  // 8-bit samples are unsigned around 128 and 16-bit ones are signed, which sets the full scale:
  // an 8-bit byte 0 gives |0 - 128| = 128, and 128/128 = 1.0.
  int peak = 0, full = w.bitsPerSample == 8 ? 128 : 32768;
  const auto* p = reinterpret_cast<const uchar*>(w.data.constData());
  // The step is the bytes per sample, and the bound stops before a partial sample at the end.
  for (qsizetype i = 0; i + w.bitsPerSample / 8 <= w.data.size(); i += w.bitsPerSample / 8) {
    const int v = w.bitsPerSample == 8 ? p[i] - 128 : qFromLittleEndian<qint16>(p + i);
    peak = std::max(peak, std::abs(v));
  }
  return double(peak) / full;
}

// formatTag 1 is WAVE PCM. 1362 bytes of 16-bit samples is 681 samples, about 31 ms at 22050 Hz;
// 1258 bytes of 8-bit samples is about 57 ms.
TEST(SoundResources, AreMonoPcmAt22050HzInTheirSizes) {
  struct Case {
    const char* name;
    int bits;
    int dataBytes;
  };
  for (const Case& c : {Case{"BUTTON_MOUSEOVER", 16, 1362}, Case{"BUTTON_CLICK", 8, 1258}}) {
    SCOPED_TRACE(c.name);
    const auto info = ParseWave(LoadSoundResource(QString::fromLatin1(c.name)));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->formatTag, 1);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->bitsPerSample, c.bits);
    EXPECT_EQ(info->data.size(), c.dataBytes);
    EXPECT_GT(Peak(*info), 0.1) << "a sound a user can hear";
  }
  // An unknown resource name yields empty bytes, not an exception.
  EXPECT_TRUE(LoadSoundResource(QStringLiteral("PAGE_FLIP")).isEmpty());
}

// With enabled false the sink is never called; a missing resource is dropped before it reaches the
// sink.
TEST(PlayResourceSound, ReachesTheSinkOnlyWhenEnabled) {
  SinkGuard guard;
  Captured played;
  CaptureInto(played);

  PlayResourceSound(QStringLiteral("BUTTON_CLICK"), false);
  EXPECT_TRUE(played.names.isEmpty());

  PlayResourceSound(QStringLiteral("BUTTON_CLICK"), true);
  PlayResourceSound(QStringLiteral("BUTTON_MOUSEOVER"), true);
  ASSERT_EQ(played.names,
            QStringList({QStringLiteral("BUTTON_CLICK"), QStringLiteral("BUTTON_MOUSEOVER")}));
  // The sink receives exactly the resource bytes, not a decoded copy.
  EXPECT_EQ(played.waves[0], LoadSoundResource(QStringLiteral("BUTTON_CLICK")));

  // A missing resource is ignored, not handed on as an empty sound.
  PlayResourceSound(QStringLiteral("NO_SUCH_SOUND"), true);
  EXPECT_EQ(played.names.size(), 2);
}

// The declared size is passed apart from the body so that cases can lie about it. For example,
// Chunk("data", "xy", 4000) claims 4000 bytes but holds 2. The id must be at least 4 characters.
QByteArray Chunk(const char* id, const QByteArray& body, quint32 declared) {
  QByteArray c(id, 4);
  char size[4];
  qToLittleEndian<quint32>(declared, size);
  return c + QByteArray(size, 4) + body;
}

// Offsets follow the 16-byte PCM fmt body. The byte rate at 8 and block align at 12 stay zero, and
// the accepting cases show ParseWave does not check them.
QByteArray Fmt(quint16 tag, quint16 channels, quint32 rate, quint16 bits) {
  QByteArray f(16, '\0');
  qToLittleEndian<quint16>(tag, f.data());
  qToLittleEndian<quint16>(channels, f.data() + 2);
  qToLittleEndian<quint32>(rate, f.data() + 4);
  qToLittleEndian<quint16>(bits, f.data() + 14);
  return Chunk("fmt ", f, 16);
}

// The RIFF size counts "WAVE" plus the chunks, which is the whole image minus its 8-byte header.
QByteArray Riff(const QByteArray& chunks) {
  return Chunk("RIFF", QByteArray("WAVE") + chunks, quint32(chunks.size() + 4));
}

TEST(ParseWave, ReadsFormatAndDataAndSkipsOtherChunks) {
  // The LIST body is 3 bytes, so one pad byte follows to keep the next chunk word-aligned. The
  // parser must skip both the unknown chunk and the pad to reach fmt.
  const QByteArray wave = Riff(Chunk("LIST", "abc", 3) + QByteArray(1, '\0') +
                               Fmt(1, 2, 44100, 16) + Chunk("data", "\x01\x02\x03\x04", 4));
  const auto info = ParseWave(wave);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->sampleRate, 44100);
  EXPECT_EQ(info->bitsPerSample, 16);
  EXPECT_EQ(info->data, QByteArray("\x01\x02\x03\x04"));
}

TEST(ParseWave, RejectsWhatIsNotAWaveImage) {
  // The good image is 12 + 24 + 10 = 46 bytes. left(26) keeps only 6 of the 16 fmt body bytes, and
  // the replaced ranges at 0 and 8 are the "RIFF" and "WAVE" tags.
  const QByteArray good = Riff(Fmt(1, 1, 22050, 8) + Chunk("data", "xy", 2));
  const struct {
    const char* why;
    QByteArray bytes;
  } cases[] = {
      {"empty", {}},
      {"one byte", "R"},
      {"not RIFF", QByteArray(good).replace(0, 4, "RIFX")},
      {"not WAVE", QByteArray(good).replace(8, 4, "AVI ")},
      {"no data chunk", Riff(Fmt(1, 1, 22050, 8))},
      {"data before fmt", Riff(Chunk("data", "xy", 2) + Fmt(1, 1, 22050, 8))},
      {"data longer than the file", Riff(Fmt(1, 1, 22050, 8) + Chunk("data", "xy", 4000))},
      {"fmt too short", Riff(Chunk("fmt ", "abcd", 4) + Chunk("data", "xy", 2))},
      {"cut inside the fmt chunk", good.left(26)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(ParseWave(c.bytes).has_value());
  }
  EXPECT_TRUE(ParseWave(good).has_value());
}

}  // namespace
}  // namespace tolvar
