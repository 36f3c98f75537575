#pragma once
// The main window's placement in the settings store, section "StartPos", positions and sizes in
// twips. Reading never fails: a missing or unreadable value takes its default.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace zelvane {

inline constexpr int kDefaultWidthTwips = 11520;
inline constexpr int kDefaultHeightTwips = 9795;

enum class PlacementState { Normal = 0, Minimised = 1, Maximised = 2 };

struct StartPos {
  int top = 0;
  int left = 0;
  int width = kDefaultWidthTwips;
  int height = kDefaultHeightTwips;
  PlacementState state = PlacementState::Normal;
};

/// The stored placement; the default top and left centre a default-sized window on `screen`
/// (twips, in desktop coordinates: a primary screen need not start at the desktop's corner).
StartPos ReadStartPos(const QRect& screen);

/// A normal window stores Top, Left, Height, Width and WindowState, in that order; a minimised
/// or maximised one only WindowState, so its last normal placement survives.
void StoreStartPos(const StartPos& pos);

/// A whole number from a stored text, or `fallback` when the text is not a number.
int WholeNumberOr(const QString& text, int fallback);

/// `frame` when enough of it shows on one of `screens` to grab it; otherwise the same size
/// (shrunk to fit) moved inside `primary`. Judged by the size the window really gets: at least
/// `minimum` (its minimum size) and never less than a piece large enough to grab, whatever was
/// stored.
QRect BringOntoScreens(const QRect& frame, const QList<QRect>& screens, const QRect& primary,
                       const QSize& minimum = QSize());

/// `frame` moved (and shrunk if it must be) so all of it lies inside `area`.
QRect FitInside(const QRect& frame, const QRect& area);

}  // namespace zelvane
