#include "ui/AppIcon.h"
#include "app/frmMain.h"
#include "tests/support/UiTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// Each size is there, and decodes.
void ExpectSizes(const QIcon& icon, std::initializer_list<int> present, int absent) {
  const QList<QSize> sizes = icon.availableSizes();
  for (const int size : present) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_FALSE(icon.pixmap(size).toImage().isNull()) << size;
  }
  EXPECT_FALSE(sizes.contains(QSize(absent, absent))) << absent;
}

TEST(AppIcon, ComesInTheWindowSizesAndMarksTheMainWindow) {
  // The largest picture goes to the desktop's icon theme only, not to every window.
  ExpectSizes(AppIcon(), {16, 24, 32, 48, 64, 128}, 256);
  ExpectSizes(StartingAppIcon(), {16, 24, 32, 48}, 64);
  test::IsolatedSettings settings;
  test::FakeDialogHost host;
  frmMain main;
  EXPECT_EQ(main.windowIcon().pixmap(48).toImage(), AppIcon().pixmap(48).toImage());
  EXPECT_FALSE(main.windowIcon().availableSizes().contains(QSize(128, 128)));
  // The larger sizes follow the first frame, for the window and for those opened later.
  main.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return main.windowIcon().availableSizes().size() == 6; }));
  EXPECT_EQ(main.windowIcon().pixmap(128).toImage(), AppIcon().pixmap(128).toImage());
  EXPECT_EQ(QApplication::windowIcon().availableSizes().size(), 6);
}

}  // namespace
}  // namespace zelvane
