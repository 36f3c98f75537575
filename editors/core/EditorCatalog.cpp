#include "editors/core/EditorCatalog.h"

#include "editors/core/KnucklesLayout.h"
#include "editors/core/Sonic1Layout.h"
#include "editors/core/Sonic2BetaLayout.h"
#include "editors/core/Sonic2Layout.h"
#include "editors/core/Sonic3Layout.h"

namespace zelvane {

std::optional<EditorDescription> RomEditorLayoutFor(std::string_view code) {
  if (code == "S1" || code == "S1BH") {
    return EditorDescription{Sonic1Layout(), Sonic1InitialValues()};
  }
  if (code == "S2") return EditorDescription{Sonic2Layout(), Sonic2InitialValues()};
  if (code == "S2v1.54") {
    return EditorDescription{Sonic2BetaLayout(), Sonic2BetaInitialValues()};
  }
  if (code == "S3" || code == "S3BH") {
    return EditorDescription{Sonic3Layout(), Sonic3InitialValues()};
  }
  if (code == "SK" || code == "S3K") {
    return EditorDescription{KnucklesLayout(), KnucklesInitialValues()};
  }
  return std::nullopt;
}

}  // namespace zelvane
