#include "ui/AppIcon.h"
#include "app/frmMain.h"
#include "tests/support/UiTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(AppIcon, ComesInTheWindowSizesAndMarksTheMainWindow) {
  const QIcon icon = AppIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (const int size : {16, 24, 32, 48, 64, 128}) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_FALSE(icon.pixmap(size).toImage().isNull()) << size;
  }
  // The largest picture goes to the desktop's icon theme only, not to every window.
  EXPECT_FALSE(sizes.contains(QSize(256, 256)));
  test::IsolatedSettings settings;
  test::FakeDialogHost host;
  frmMain main;
  EXPECT_EQ(main.windowIcon().pixmap(48).toImage(), icon.pixmap(48).toImage());
}

}  // namespace
}  // namespace zelvane
