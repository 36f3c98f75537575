#pragma once
// How much room a toolbar control's buttons take, for sizing what holds the control.

#include <QSize>

namespace tolvar {
class IToolbarControl;
}

namespace zelvane {

/// The pixels from the toolbar's top left to the right and bottom edges of its furthest buttons
/// (the control reports twips); empty when it cannot tell.
QSize ButtonsExtent(tolvar::IToolbarControl& control);

}  // namespace zelvane
