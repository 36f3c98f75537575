#pragma once
// Small text helpers shared by the windows.

#include <string>
#include <string_view>

namespace zelvane {

/// A hexadecimal number of up to two digits as exactly two characters; "" gives "00", a longer
/// text gives "".
std::string PadHex2(std::string_view text);

/// The part of a path after its last separator ("/" or "\"); a path without one comes back whole.
std::string FileTitleOf(std::string_view path);

}  // namespace zelvane
