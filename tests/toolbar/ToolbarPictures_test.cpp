// A toolbar and the pictures of its stored properties load no image-format plugin: each costs a
// program's start a library load before the first window shows.
#include "toolbar/asxToolbar.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tolvar {
namespace {

// A red 2 x 2 PNG image.
const QByteArray kPngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4z8AARAwQCgAf7gP9i18U1AAAAABJRU5Erk"
    "Jggg==";

bool ImageFormatPluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("/imageformats/");
}

// Loads a toolbar with a picture from a file and an embedded one; 0 when both read and no plugin
// was loaded.
int LoadToolbarWithPictures() {
  QTemporaryDir dir;
  QFile picture(dir.filePath(QStringLiteral("red.png")));
  if (!picture.open(QIODevice::WriteOnly) || picture.write(QByteArray::fromBase64(kPngBase64)) < 0)
    return 2;
  picture.close();
  QFile stored(dir.filePath(QStringLiteral("frmTest.tlbToolbar.tolvar")));
  if (!stored.open(QIODevice::WriteOnly)) return 2;
  stored.write(
      "tolvar-properties 1\nButtonCount = int16 2\n"
      "ButtonKey1 = string \"File\"\nButtonPicture1 = picture bitmap \"red.png\"\n"
      "ButtonKey2 = string \"Embedded\"\nButtonPicture2 = picture bitmap png:" +
      kPngBase64 + "\nend\n");
  stored.close();
  asxToolbar toolbar;
  toolbar.LoadStoredProperties(stored.fileName());
  toolbar.resize(200, 28);
  toolbar.grab();
  for (int n = 1; n <= 2; ++n) {
    const PicturePtr read = toolbar.ButtonPicture(n);
    if (!read || read->image.pixelColor(1, 1) != QColor(Qt::red)) return 3;
  }
  return ImageFormatPluginLoaded() ? 1 : 0;
}

TEST(ToolbarPictures, LoadWithoutAnyImageFormatPlugin) {
  // In a process of its own: another test may have loaded the plugins already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(LoadToolbarWithPictures()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tolvar
