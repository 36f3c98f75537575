/*
 * Builds the field descriptions of the two savestate editors for each savestate layout, and hands
 * them out by editor window name. MakeS123SaveLayout and MakeSKSaveLayout turn Genecyst offsets
 * into file offsets of the chosen layout through PlaceFileOffset. OneOf builds all three layouts
 * of an editor on its first call and keeps them in a function-local static, so every window in the
 * same layout shares one description. SavestateEditorLayoutFor maps a window name to its
 * description and its initial values.
 */
#include "savestates/core/SavestateLayouts.h"

#include "fields/SphereGridCodec.h"
#include "savestates/core/PlaceNumberCodec.h"

namespace zelvane {
namespace {

std::shared_ptr<const EditorLayout> MakeS123SaveLayout(SavestateLayout kind) {
  auto layout = std::make_shared<EditorLayout>();
  layout->window = "frmS123Save";
  layout->carryOnPastFailures = true;
  // A failure is named by the label without its last character, the colon: "Rings:" gives "Rings".
  layout->caption = [](std::size_t item) {
    const std::string_view label = kMiscItems.at(item).label;
    return std::string(label.substr(0, label.size() - 1));
  };
  for (std::size_t item = 0; item < kMiscItems.size(); ++item) {
    // The references are fixed and every one lies in the RAM image of each layout.
    const Place place = *ParsePlace(kMiscItems[item].place);
    // The field name carries the item index, "vscMisc(7)" for Rings. In KGen, 0x11BD8 lies 0x3E0
    // lower, at 0x117F8. For another emulator it becomes the RAM address 0xF760.
    layout->fields.push_back({"vscMisc(" + std::to_string(item) + ")",
                              *PlaceFileOffset(place.offset, kind), PlaceWidth(place.type),
                              MakePlaceNumberCodec(place.type)});
  }
  return layout;
}

std::shared_ptr<const EditorLayout> MakeSKSaveLayout(SavestateLayout kind) {
  auto layout = std::make_shared<EditorLayout>();
  layout->window = "frmSKSave";
  // 0x11578 less the Genecyst RAM offset 0x2478 is RAM 0xF100. In KGen the grid lies at file
  // offset 0x11198.
  layout->fields.push_back({"picBonusRound", *PlaceFileOffset(kKnucklesGridPlace, kind),
                            kSphereGridCells, MakeSphereGridCodec()});
  return layout;
}

// Built once per editor and layout.
template <auto Make>
std::shared_ptr<const EditorLayout> OneOf(SavestateLayout layout) {
  // Indexed by the enum's value: Genecyst 0, KGen 1, OtherEmulator 2. This order has to match
  // SavestateLayout's, or a window gets another layout's offsets.
  static const std::array<std::shared_ptr<const EditorLayout>, 3> layouts = {
      Make(SavestateLayout::Genecyst), Make(SavestateLayout::KGen),
      Make(SavestateLayout::OtherEmulator)};
  return layouts.at(static_cast<std::size_t>(layout));
}

}  // namespace

std::shared_ptr<const EditorLayout> S123SaveLayout(SavestateLayout layout) {
  return OneOf<MakeS123SaveLayout>(layout);
}

EditorValues S123SaveInitialValues() {
  return EditorValues(kMiscItems.size());
}

std::shared_ptr<const EditorLayout> SKSaveLayout(SavestateLayout layout) {
  return OneOf<MakeSKSaveLayout>(layout);
}

EditorValues SKSaveInitialValues() {
  return EditorValues(1);
}

std::optional<EditorDescription> SavestateEditorLayoutFor(std::string_view kind,
                                                          SavestateLayout layout) {
  if (kind == "frmS123Save")
    return EditorDescription{S123SaveLayout(layout), S123SaveInitialValues()};
  if (kind == "frmSKSave") return EditorDescription{SKSaveLayout(layout), SKSaveInitialValues()};
  return std::nullopt;
}

}  // namespace zelvane
