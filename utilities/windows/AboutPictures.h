#pragma once
// The About box's two animation pictures: a checkpoint post whose lamp is dark, then lit.

#include <QPixmap>

#include <array>

namespace zelvane {

struct AboutFrame {
  int picture = 0;  // 0 dark lamp, 1 lit lamp
  int hundredths = 10;
};
/// The animation, shown in turn and then again from the first frame (string resources: the count
/// at 200, then "picture|hundredths" a frame from 201).
inline constexpr std::array<AboutFrame, 2> kAboutAnimation = {{{0, 10}, {1, 2}}};

/// Picture `index` (0 dark lamp, 1 lit lamp), `size` pixels square, drawn here.
QPixmap MakeStarPostPicture(int index, int size);

}  // namespace zelvane
