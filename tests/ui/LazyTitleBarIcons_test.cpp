// An MDI child made under the lazy title-bar style shows the style's own icons, and making and
// painting it does not make Qt load the image-format plugins.
#include "ui/widgets/LazyTitleBarIcons.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

namespace zelvane {
namespace {

bool ImagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return maps.readAll().contains("/imageformats/");
}

class LazyTitleBarIcons : public ::testing::Test {
 protected:
  // Each test wraps a style of its own, whatever an earlier test in the process left.
  LazyTitleBarIcons() : plain_(QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    UseLazyTitleBarIcons();
    QPixmap own(32, 32);  // as the program, which gives every window its own icon
    own.fill(Qt::darkCyan);
    QApplication::setWindowIcon(QIcon(own));
  }
  QMdiSubWindow* ShowChild() {
    area_.resize(500, 400);
    QMdiSubWindow* child = area_.addSubWindow(new QLabel(QStringLiteral("editor")));
    child->setWindowTitle(QStringLiteral("child"));
    area_.show();
    child->show();
    QApplication::processEvents();
    return child;
  }

  std::unique_ptr<QStyle> plain_;  // the wrapped style, as it is without the proxy
  QMdiArea area_;
};

TEST_F(LazyTitleBarIcons, MakingAndShowingAChildLoadsNoImagePlugin) {
  // Only a process of its own can tell, as the test runner gives each test.
  if (ImagePluginLoaded()) GTEST_SKIP() << "an image plugin was loaded before the test began";
  ShowChild();
  EXPECT_FALSE(ImagePluginLoaded());
}

TEST_F(LazyTitleBarIcons, TheSystemMenuShowsTheStyleIconsInOrder) {
  const QStyle::StandardPixmap expected[] = {
      QStyle::SP_TitleBarNormalButton, QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
      QStyle::SP_TitleBarCloseButton};
  int withIcons = 0;
  for (QAction* action : ShowChild()->systemMenu()->actions()) {
    if (action->icon().isNull()) continue;
    ASSERT_LT(withIcons, 4) << action->text().toStdString();
    EXPECT_EQ(action->icon().pixmap(16).toImage(),
              plain_->standardIcon(expected[withIcons]).pixmap(16).toImage())
        << action->text().toStdString();
    ++withIcons;
  }
  EXPECT_EQ(withIcons, 4);
}

}  // namespace
}  // namespace zelvane
