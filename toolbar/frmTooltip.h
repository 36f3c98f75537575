#pragma once
// The one process-wide tooltip window.

#include <QFont>
#include <QString>

class QWidget;

namespace tolvar {

/// Shows `text` just below the cursor, kept inside the desktop; remembers `ownerWindow` and hides
/// itself when another window becomes active. Returns true.
bool ShowTooltip(const QString& text, QWidget* ownerWindow, const QFont* font);

/// Hides the tooltip window if there is one.
void HideTooltip();

/// The tooltip window while shown, else null (for tests).
QWidget* CurrentTooltipWindow();

}  // namespace tolvar
