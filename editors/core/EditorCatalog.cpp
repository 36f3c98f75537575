#include "editors/core/EditorCatalog.h"

#include "editors/core/Sonic1Layout.h"

namespace zelvane {

std::optional<RomEditorDescription> RomEditorLayoutFor(std::string_view code) {
  if (code == "S1" || code == "S1BH") {
    return RomEditorDescription{Sonic1Layout(), Sonic1InitialValues()};
  }
  return std::nullopt;
}

}  // namespace zelvane
