#pragma once
// The number converter's arithmetic: decimal to hexadecimal and back, for ROM addresses and
// values.

#include <optional>
#include <string>
#include <string_view>

namespace zelvane {

/// Upper-case digits without prefix or leading zeros; nothing for an empty text, a text that is
/// not all decimal digits, or a value above 2,147,483,647.
std::optional<std::string> DecimalToHex(std::string_view decimal);

/// The unsigned decimal value of up to eight hexadecimal digits in either case (FFFFFFFF gives
/// 4294967295); nothing for an empty text, other characters or more than eight digits.
std::optional<std::string> HexToDecimal(std::string_view hex);

}  // namespace zelvane
