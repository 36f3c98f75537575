#pragma once
// The first game's editor (frmS1): level-select texts, level order and the title-card switches.

#include "fields/EditorLayout.h"

namespace zelvane {

/// The fields of frmS1 in load order: txtLevelSelect(0-20), cboLevelSelect(0-19),
/// chkShowTitleCards, chkClearTitleCards.
std::shared_ptr<const EditorLayout> Sonic1Layout();

/// What frmS1's controls show before the first load.
EditorValues Sonic1InitialValues();

}  // namespace zelvane
