// The monitor collection and the virtual desktop over Qt's screens.
#include "toolbar/clsMonitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace tolvar {
namespace {

// Bounding rectangle of the geometry of every screen; the desktop figures are checked against it.
QRect Union() {
  QRect all;
  for (const QScreen* s : QGuiApplication::screens()) all |= s->geometry();
  return all;
}

TEST(clsMonitors, DesktopSpansEveryScreen) {
  const clsMonitors monitors;
  const QRect all = Union();
  ASSERT_FALSE(all.isEmpty());
  EXPECT_EQ(monitors.DesktopLeft(), all.left());
  EXPECT_EQ(monitors.DesktopTop(), all.top());
  EXPECT_EQ(monitors.DesktopWidth(), all.width());
  EXPECT_EQ(monitors.DesktopHeight(), all.height());
}

// Finds the primary screen by its top-left point with kMonitorDefaultToNull, so a null result
// would mean no monitor contains that point. Right equals Left plus Width, so the right edge lies
// one past the last column.
TEST(clsMonitors, HoldsEachScreenOnceWithItsRectangleAndWorkArea) {
  clsMonitors monitors;
  ASSERT_EQ(monitors.Count(), QGuiApplication::screens().size());
  const QScreen* primary = QGuiApplication::primaryScreen();
  const clsMonitor* m = monitors.ItemByHandle(monitors.GetMonitorFromXYPoint(
      primary->geometry().x(), primary->geometry().y(), kMonitorDefaultToNull));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Left(), primary->geometry().left());
  EXPECT_EQ(m->Width(), primary->geometry().width());
  EXPECT_EQ(m->Height(), primary->geometry().height());
  EXPECT_EQ(m->Right(), m->Left() + m->Width());
  EXPECT_EQ(m->WorkRight() - m->WorkLeft(), primary->availableGeometry().width());

  monitors.Refresh();
  EXPECT_EQ(monitors.Count(), QGuiApplication::screens().size());
  // Items are numbered from 1: index 0 and Count()+1 both give null.
  EXPECT_EQ(monitors.Item(0), nullptr);
  EXPECT_EQ(monitors.Item(monitors.Count() + 1), nullptr);
  EXPECT_EQ(monitors.Item(1)->Handle(),
            monitors.ItemByHandle(monitors.Item(1)->Handle())->Handle());
}

// A point 500 pixels right of the whole desktop lies on no screen. The null flag gives 0, the
// primary flag gives the primary screen, and the nearest flag gives a monitor whose right edge is
// the desktop's right edge.
TEST(clsMonitors, APointOutsideEveryMonitorFollowsTheFlags) {
  const clsMonitors monitors;
  const QRect all = Union();
  const QPoint outside(all.right() + 500, all.top() + 1);
  // The expected handle is the QScreen pointer taken as an integer, which is how the primary
  // flag's answer is compared.
  const qintptr primary = reinterpret_cast<qintptr>(QGuiApplication::primaryScreen());
  EXPECT_EQ(monitors.GetMonitorFromXYPoint(outside.x(), outside.y(), kMonitorDefaultToNull), 0);
  EXPECT_EQ(monitors.GetMonitorFromXYPoint(outside.x(), outside.y(), kMonitorDefaultToPrimary),
            primary);
  const qintptr nearest =
      monitors.GetMonitorFromXYPoint(outside.x(), outside.y(), kMonitorDefaultToNearest);
  ASSERT_NE(monitors.ItemByHandle(nearest), nullptr);
  EXPECT_EQ(monitors.ItemByHandle(nearest)->Right(), all.left() + all.width());
}

TEST(clsMonitors, FindsTheMonitorOfAWindowAndCentresFormsOnIt) {
  const clsMonitors monitors;
  // The monitor that contains (1,1) is the one the test expects an ownerless form to be centred
  // on.
  const clsMonitor* first = monitors.ItemByHandle(monitors.GetMonitorFromXYPoint(1, 1, 1));
  ASSERT_NE(first, nullptr);
  QWidget form;
  form.resize(200, 100);
  monitors.CenterFormOnMonitor(&form);
  // With integer halving, a 200 by 100 form on a 1920 by 1080 monitor at (0,0) goes to (860, 490).
  EXPECT_EQ(form.pos(), QPoint(first->Left() + (first->Width() - 200) / 2,
                               first->Top() + (first->Height() - 100) / 2));
  EXPECT_EQ(monitors.GetMonitorFromWindow(&form, kMonitorDefaultToNull), first->Handle());

  QWidget other;
  other.resize(50, 40);
  // When given an owner, the form is centred on the owner's monitor, the one the first form was
  // just centred on.
  monitors.CenterFormOnMonitor(&other, &form);
  EXPECT_EQ(other.pos(), QPoint(first->Left() + (first->Width() - 50) / 2,
                                first->Top() + (first->Height() - 40) / 2));
  // A null window gives handle 0 under the null flag.
  EXPECT_EQ(monitors.GetMonitorFromWindow(nullptr, kMonitorDefaultToNull), 0);
}

// Width and Height are differences of the edges: 0 - (-1280) = 1280 and 1024 - 24 = 1000.
TEST(clsMonitor, WidthAndHeightFollowItsEdges) {
  clsMonitor m;
  m.SetLeft(-1280);
  m.SetRight(0);
  m.SetTop(24);
  m.SetBottom(1024);
  EXPECT_EQ(m.Width(), 1280);
  EXPECT_EQ(m.Height(), 1000);
}

}  // namespace
}  // namespace tolvar
