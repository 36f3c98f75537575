#pragma once
// File names that are not UTF-8. A path that passed through a QString has lost such bytes (they
// became U+FFFD), so it cannot be opened; the user learns which file it was and what to do.

#include <QString>

namespace zelvane {

/// Empty for a path a QString can hold; otherwise why it cannot be opened, naming the file with
/// the bytes of its name escaped as \xHH (found again in its folder where it can be).
QString InvalidNameMessage(const QString& path);

}  // namespace zelvane
