#pragma once
// Small text helpers shared by the windows.

#include <string>
#include <string_view>

namespace zelvane {

/// A hexadecimal number of up to two digits as exactly two characters; "" gives "00", a longer
/// text gives "".
std::string PadHex2(std::string_view text);

/// The part of a path after its last "/"; a path without one comes back whole. A backslash is
/// part of a file's name here.
std::string FileTitleOf(std::string_view path);

/// `text` with \n, \t, \r, \\ and \xHH for the other control characters, on one line.
std::string EscapeControls(std::string_view text);

/// A file name or header text as a caption shows it: control characters as EscapeControls gives
/// them and each byte that is not part of valid UTF-8 as \xHH; a backslash stays as it is, since
/// nobody reads a caption back.
std::string EscapeForDisplay(std::string_view bytes);

/// True when `bytes` is valid UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace zelvane
