#pragma once

namespace zelvane {

// Wraps the application's style (the one the user chose, or the default) in a proxy that looks
// and behaves as it does, and spares the first frame two costs:
// - The title-bar icons every MDI child asks for when it is made (its system menu's Restore,
//   Minimize, Maximize and Close, and its menu icon) are read from the style only when first
//   painted. Reading them at once makes Qt load every image-format plugin to probe their PNG
//   files, for icons that show only when the system menu opens or a child is maximised.
// - A line edit's panel (its fill and rounded frame) is drawn once for each size, state and
//   palette, and copied after that: an editor page shows twenty alike, and the antialiased frame
//   is the dearest part of painting them.
// Call once the QApplication exists and before any window is made.
void UseAppStyle();

}  // namespace zelvane
