#pragma once
// Texts crossing between the Qt windows and the Qt-free core.

#include <QString>

#include <string>

namespace zelvane {

/// A path as the core's file functions take it (the system's encoding).
std::string NativePath(const QString& path);
/// A core text that may hold a path (an error message), back in the system's encoding.
QString FromNative(const std::string& text);
/// The object name of element `index` of control array `control`: "txtLevelSelect(3)".
QString Indexed(const char* control, int index);

}  // namespace zelvane
