#pragma once
// What the accessibility bus sees of the status bar: its panels and an offered action, without the
// size grip, which is for the mouse alone and would stand there nameless.

namespace zelvane {

/// Makes every status bar answer the bus that way; done once, however often called.
void InstallStatusBarAccessible();

}  // namespace zelvane
