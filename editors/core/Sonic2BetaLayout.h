#pragma once
// The second game's beta editor (frmS2Beta): level-select texts and level order.

#include "fields/EditorLayout.h"

namespace zelvane {

/// The fields of frmS2Beta in load order: txtLevelSelect(0-26), cboLevelSelect(0-24).
std::shared_ptr<const EditorLayout> Sonic2BetaLayout();

/// What frmS2Beta's controls show before the first load: empty texts, no level chosen.
EditorValues Sonic2BetaInitialValues();

}  // namespace zelvane
