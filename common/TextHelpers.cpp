#include "common/TextHelpers.h"

namespace zelvane {

std::string PadHex2(std::string_view text) {
  switch (text.size()) {
    case 0:
      return "00";
    case 1:
      return "0" + std::string(text);
    case 2:
      return std::string(text);
    default:
      return {};
  }
}

std::string FileTitleOf(std::string_view path) {
  const auto cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace zelvane
