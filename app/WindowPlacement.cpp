/*
 * Reads and writes the main window's stored placement and keeps a restored window where it can be
 * grabbed. Every stored number goes through WholeNumberOr, so a bad text yields the same default
 * as a missing one. BringOntoScreens tests the frame against each screen in turn, and if none
 * shows enough of it, FitInside moves it onto the primary screen.
 */
#include "app/WindowPlacement.h"

#include "ui/platform/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvane {
namespace {

const QString kSection = QStringLiteral("StartPos");

// The least of a window that must show for the user to take hold of it.
constexpr int kGrabWidth = 40;
constexpr int kGrabHeight = 20;

int ReadNumber(const QString& key, int fallback) {
  // The fallback serves twice: as the default for a missing key and as the result when the stored
  // text does not parse.
  return WholeNumberOr(GetSetting(kSection, key, QString::number(fallback)), fallback);
}

PlacementState StateOf(int value) {
  // Any value other than 1 or 2, negatives included, gives Normal.
  switch (value) {
    case 1:
      return PlacementState::Minimised;
    case 2:
      return PlacementState::Maximised;
    default:
      return PlacementState::Normal;
  }
}

}  // namespace

int WholeNumberOr(const QString& text, int fallback) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return fallback;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return fallback;
  }
  // Fractions round half away from zero, so "12.5" gives 13; infinities, NaN and numbers beyond
  // the int range take the fallback.
  return static_cast<int>(std::lround(value));
}

StartPos ReadStartPos(const QRect& screen) {
  StartPos pos;
  pos.top =
      ReadNumber(QStringLiteral("Top"), screen.top() + (screen.height() - kDefaultHeightTwips) / 2);
  pos.left =
      ReadNumber(QStringLiteral("Left"), screen.left() + (screen.width() - kDefaultWidthTwips) / 2);
  pos.width = ReadNumber(QStringLiteral("Width"), kDefaultWidthTwips);
  pos.height = ReadNumber(QStringLiteral("Height"), kDefaultHeightTwips);
  pos.state = StateOf(ReadNumber(QStringLiteral("WindowState"), 0));
  return pos;
}

void StoreStartPos(const StartPos& pos) {
  if (pos.state == PlacementState::Normal) {
    SaveSetting(kSection, QStringLiteral("Top"), QString::number(pos.top));
    SaveSetting(kSection, QStringLiteral("Left"), QString::number(pos.left));
    SaveSetting(kSection, QStringLiteral("Height"), QString::number(pos.height));
    SaveSetting(kSection, QStringLiteral("Width"), QString::number(pos.width));
  }
  SaveSetting(kSection, QStringLiteral("WindowState"),
              QString::number(static_cast<int>(pos.state)));
}

QRect BringOntoScreens(const QRect& frame, const QList<QRect>& screens, const QRect& primary,
                       const QSize& minimum) {
  // A stored width or height of 0 gives no empty window but one of its minimum size, which
  // may lie wholly off the screen where an empty one seemed to touch it.
  const QRect real(frame.topLeft(),
                   frame.size().expandedTo(minimum).expandedTo(QSize(kGrabWidth, kGrabHeight)));
  for (const QRect& screen : screens) {
    const QRect shown = real.intersected(screen);
    // The frame as given is returned, not the enlarged one used only for this test.
    if (shown.width() >= kGrabWidth && shown.height() >= kGrabHeight) return frame;
  }
  return FitInside(real, primary);
}

QRect FitInside(const QRect& frame, const QRect& area) {
  QRect moved(frame.topLeft(), frame.size().boundedTo(area.size()));
  // QRect's right is left + width - 1, hence the + 1: in an area from 0 to 1919, an 800-wide frame
  // at 1500 moves to 1120.
  moved.moveLeft(std::clamp(moved.left(), area.left(), area.right() - moved.width() + 1));
  moved.moveTop(std::clamp(moved.top(), area.top(), area.bottom() - moved.height() + 1));
  return moved;
}

}  // namespace zelvane
