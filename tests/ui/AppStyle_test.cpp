// The application's style looks as the style it wraps: an MDI child shows the style's own icons,
// without Qt loading the image-format plugins to make it, and line edits' panels, drawn once and
// copied after that, have the wrapped style's pixels in every state.
#include "ui/widgets/AppStyle.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace zelvane {
namespace {

bool ImagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return maps.readAll().contains("/imageformats/");
}

class AppStyle : public ::testing::Test {
 protected:
  // Each test wraps a style of its own, whatever an earlier test in the process left.
  AppStyle() : plain_(QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    UseAppStyle();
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

TEST_F(AppStyle, MakingAndShowingAChildLoadsNoImagePlugin) {
  // Only a process of its own can tell, as the test runner gives each test.
  if (ImagePluginLoaded()) GTEST_SKIP() << "an image plugin was loaded before the test began";
  ShowChild();
  EXPECT_FALSE(ImagePluginLoaded());
}

TEST_F(AppStyle, TheSystemMenuShowsTheStyleIconsInOrder) {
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

// The largest difference of one colour channel between two pictures of the same size.
int LargestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 255;
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return largest;
}

struct PanelCase {
  const char* what;
  QSize size;
  QStyle::State state;
  QPalette::ColorRole changed;  // NoRole: the edit's own palette
};

// Each panel is drawn through the application's style after the ones before it, on a coloured
// ground as a window's, and set against the wrapped style drawing it straight: a panel copied
// under a key that misses what changed shows the earlier one. A copied panel's antialiased corners
// may round one step apart from the straight drawing's, which no eye can tell.
TEST_F(AppStyle, LineEditPanelsHaveTheWrappedStylesPixels) {
  const QStyle::State plain = QStyle::State_Enabled;
  const PanelCase cases[] = {
      {"a first panel", {180, 24}, plain, QPalette::NoRole},
      {"the same again", {180, 24}, plain, QPalette::NoRole},
      {"with the focus", {180, 24}, plain | QStyle::State_HasFocus, QPalette::NoRole},
      {"disabled", {180, 24}, QStyle::State_None, QPalette::NoRole},
      {"under the mouse", {180, 24}, plain | QStyle::State_MouseOver, QPalette::NoRole},
      {"wider", {240, 24}, plain, QPalette::NoRole},
      {"taller", {180, 40}, plain, QPalette::NoRole},
      {"another base colour", {180, 24}, plain, QPalette::Base},
      {"another frame colour", {180, 24}, plain, QPalette::Window},
  };
  QLineEdit edit;
  for (const PanelCase& c : cases) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = QRect(QPoint(3, 2), c.size);
    option.state = c.state;
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    if (c.changed != QPalette::NoRole) option.palette.setColor(c.changed, Qt::darkMagenta);
    const auto draw = [&](const QStyle& style) {
      QImage image(c.size + QSize(6, 4), QImage::Format_ARGB32_Premultiplied);
      image.fill(QColor(90, 140, 200));
      QPainter painter(&image);
      style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &edit);
      return image;
    };
    EXPECT_LE(LargestDifference(draw(*QApplication::style()), draw(*plain_)), 1) << c.what;
  }
}

}  // namespace
}  // namespace zelvane
