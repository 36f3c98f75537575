// The audio output is a module of its own: the toolbar library starts without the multimedia
// libraries and finds the module beside itself on the first sound.
#include "toolbar/ComponentRuntime.h"
#include "toolbar/audio/AudioOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>

#include <gtest/gtest.h>

namespace tolvar {
namespace {

QString NeededLibraries(const QString& library) {
  QProcess readelf;
  readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), library});
  if (!readelf.waitForFinished(30000) || readelf.exitCode() != 0) return {};
  return QString::fromLocal8Bit(readelf.readAllStandardOutput());
}

TEST(AudioModule, TheToolbarLibraryDoesNotLinkMultimedia) {
  const QString needed = NeededLibraries(ThisLibraryPath());
  ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Widgets"))) << needed.toStdString();
  EXPECT_FALSE(needed.contains(QStringLiteral("Multimedia"))) << needed.toStdString();
}

TEST(AudioModule, LiesBesideTheLibraryWithItsEntryPoint) {
  const QString folder = QFileInfo(ThisLibraryPath()).absolutePath();
  QLibrary module(QDir(folder).filePath(QString::fromLatin1(kAudioModule)));
  ASSERT_TRUE(module.load()) << module.errorString().toStdString();
  EXPECT_NE(module.resolve(kAudioEntry), nullptr);
  EXPECT_TRUE(NeededLibraries(module.fileName()).contains(QStringLiteral("Multimedia")));
}

}  // namespace
}  // namespace tolvar
