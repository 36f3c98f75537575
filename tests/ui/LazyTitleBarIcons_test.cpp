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

TEST(LazyTitleBarIcons, ChildrenShowTheStyleIconsYetLoadNoImagePluginToBeMade) {
  ASSERT_FALSE(ImagePluginLoaded()) << "a plugin came in before the test began";
  const std::unique_ptr<QStyle> plain(QStyleFactory::create(QApplication::style()->name()));
  UseLazyTitleBarIcons();
  QPixmap own(32, 32);  // as the program, which gives every window its own icon
  own.fill(Qt::darkCyan);
  QApplication::setWindowIcon(QIcon(own));

  QMdiArea area;
  area.resize(500, 400);
  QMdiSubWindow* child = area.addSubWindow(new QLabel(QStringLiteral("editor")));
  child->setWindowTitle(QStringLiteral("child"));
  area.show();
  child->show();
  QApplication::processEvents();
  EXPECT_FALSE(ImagePluginLoaded());

  // The system menu's actions carry the icons of the style the proxy wraps, read at first use.
  const QStyle::StandardPixmap expected[] = {
      QStyle::SP_TitleBarNormalButton, QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
      QStyle::SP_TitleBarCloseButton};
  // In menu order: Restore, Minimize, Maximize, Close.
  int withIcons = 0;
  for (QAction* action : child->systemMenu()->actions()) {
    if (action->icon().isNull()) continue;
    ASSERT_LT(withIcons, 4) << action->text().toStdString();
    EXPECT_EQ(action->icon().pixmap(16).toImage(),
              plain->standardIcon(expected[withIcons]).pixmap(16).toImage())
        << action->text().toStdString();
    ++withIcons;
  }
  EXPECT_EQ(withIcons, 4);
}

}  // namespace
}  // namespace zelvane
