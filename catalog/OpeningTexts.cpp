/*
 * Builds the messages shown when a file does not open, using RomTypeName's short name, so an
 * unknown code reads as "Unknown".
 */
#include "catalog/OpeningTexts.h"

#include "catalog/EditorKinds.h"
#include "catalog/RomCatalog.h"

namespace zelvane {

bool HasRomEditor(std::string_view code) {
  return RomEditorKindFor(code) != nullptr;
}

std::string UnsupportedRomText(std::string_view code) {
  return "This ROM is not currently supported.\nYou have selected a(n) " + RomTypeName(code, true) +
         " ROM.";
}

std::string EditorNotYetText(std::string_view code) {
  return "The editor for " + RomTypeName(code, true) + " ROMs is not available yet.";
}

}  // namespace zelvane
