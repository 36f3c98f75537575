#pragma once
// Hooks the tool windows into the main window: the toolbar keys that open them and the files on
// the command line that fill the shared converter and patcher.

namespace zelvane {

/// Registers "Combine", "SMDtoBIN", "BINtoSMD", "IPS", "HexConvert" and "About", and the
/// command-line kinds "SMD" and "IPS".
void RegisterUtilityWindows();

}  // namespace zelvane
