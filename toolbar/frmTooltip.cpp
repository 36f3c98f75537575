// Placeholder until the tooltip window lands; keeps the library linkable.
#include "frmTooltip.h"

namespace tolvar {
bool ShowTooltip(const QString&, QWidget*, const QFont*) { return true; }
void HideTooltip() {}
QWidget* CurrentTooltipWindow() { return nullptr; }
}  // namespace tolvar
