#pragma once

namespace zelvane {

// Wraps the application's style so that the title-bar icons every MDI child asks for when it is
// made (its system menu's Restore, Minimize, Maximize and Close, and its menu icon) are read from
// the style only when first painted. Reading them at once makes Qt load every image-format plugin
// to probe their PNG files, which costs the first frame several milliseconds for icons that show
// only when the system menu opens or a child is maximised.
// Call once the QApplication exists and before any window is made.
void UseLazyTitleBarIcons();

}  // namespace zelvane
