/*
 * Maps each ROM editor kind to the functions that build its layout and its initial values.
 * RomEditorLayoutFor first turns a ROM code into a kind through the catalog's RomEditorKindFor,
 * then looks that kind up here. So a code reaches a layout only when both tables know it.
 */
#include "editors/core/EditorCatalog.h"

#include "catalog/EditorKinds.h"
#include "editors/core/KnucklesLayout.h"
#include "editors/core/Sonic1Layout.h"
#include "editors/core/Sonic2BetaLayout.h"
#include "editors/core/Sonic2Layout.h"
#include "editors/core/Sonic3Layout.h"

namespace zelvane {
namespace {

struct KindLayout {
  std::string_view kind;
  // These are plain function pointers. A capture-free lambda converts to one, as the frmS3 row
  // uses.
  std::shared_ptr<const EditorLayout> (*layout)();
  EditorValues (*initial)();
};

constexpr KindLayout kLayouts[] = {
    {"frmS1", Sonic1Layout, Sonic1InitialValues},
    {"frmS2", Sonic2Layout, Sonic2InitialValues},
    {"frmS2Beta", Sonic2BetaLayout, Sonic2BetaInitialValues},
    {"frmS3", [] { return Sonic3Layout(); }, Sonic3InitialValues},
    {"frmSK", KnucklesLayout, KnucklesInitialValues},
};

}  // namespace

std::optional<EditorDescription> RomEditorLayoutForKind(std::string_view kind) {
  for (const KindLayout& entry : kLayouts) {
    // A linear scan over the five rows, where the first matching kind wins. Both functions are
    // called on each lookup.
    if (entry.kind == kind) return EditorDescription{entry.layout(), entry.initial()};
  }
  return std::nullopt;
}

std::optional<EditorDescription> RomEditorLayoutFor(std::string_view code) {
  const RomEditorKind* row = RomEditorKindFor(code);
  if (row == nullptr) return std::nullopt;
  return RomEditorLayoutForKind(row->kind);
}

}  // namespace zelvane
