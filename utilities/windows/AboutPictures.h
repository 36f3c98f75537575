#pragma once
// The About box's two animation pictures: a checkpoint post whose lamp is dark, then lit.

#include <QPixmap>

namespace zelvane {

/// Picture `index` (0 dark lamp, 1 lit lamp), `size` pixels square, drawn here.
QPixmap MakeStarPostPicture(int index, int size);

}  // namespace zelvane
