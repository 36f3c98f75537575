// Placeholder until the sound player lands; keeps the library linkable.
#include "SoundPlayer.h"

namespace tolvar {
void PlayResourceSound(const QString&, bool) {}
QByteArray LoadSoundResource(const QString&) { return {}; }
void SetSoundSink(std::function<void(const QString&, const QByteArray&)>) {}
}  // namespace tolvar
