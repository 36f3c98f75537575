#include "catalog/OpeningTexts.h"

#include "catalog/RomCatalog.h"

#include <array>

namespace zelvane {

bool HasRomEditor(std::string_view code) {
  static constexpr std::array<std::string_view, 8> kCodes = {"S1", "S1BH", "S2", "S2v1.54",
                                                             "S3", "S3BH", "SK", "S3K"};
  for (const std::string_view known : kCodes) {
    if (known == code) return true;
  }
  return false;
}

std::string UnsupportedRomText(std::string_view code) {
  return "This ROM is not currently supported.\nYou have selected a(n) " + RomTypeName(code, true) +
         " ROM.";
}

std::string EditorNotYetText(std::string_view code) {
  return "The editor for " + RomTypeName(code, true) + " ROMs is not available yet.";
}

}  // namespace zelvane
