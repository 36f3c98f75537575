/*
 * Builds the frmS3 layout for a given section base and keeps one built layout per base in a map
 * guarded by a mutex, so the plain and combined images each get their own copy. Each layout holds
 * the eight sphere grids first, then the 15 level-select texts, each at the base plus its offset.
 * Sonic3InitialValues and Sonic3StageField assume this order: stage s is at field s - 1, and text
 * box b is at field 8 + b.
 */
#include "editors/core/Sonic3Layout.h"

#include "editors/core/GameTables.h"
#include "fields/FieldCodecs.h"
#include "fields/SphereGridCodec.h"
#include "fields/TextCodecs.h"

#include <charconv>
#include <map>
#include <mutex>

namespace zelvane {
namespace {

struct LevelText {
  std::uint64_t offset;
  std::size_t width;
  const char* initial;
};

// One byte lies between two neighbours; the editor never touches it.
constexpr LevelText kLevelTexts[kSonic3LevelTexts] = {
    {0x7017, 12, "Angel Island"},   {0x7024, 9, "Hydrocity"},
    {0x702E, 13, "Marble Garden"},  {0x703C, 14, "Carnival Night"},
    {0x704B, 14, "Flying Battery"}, {0x705A, 6, "Icecap"},
    {0x7061, 11, "Launch Base"},    {0x706D, 15, "Mushroom Valley"},
    {0x707D, 10, "Sandopolis"},     {0x7088, 5, "2P VS"},
    {0x708E, 5, "2P VS"},           {0x7094, 5, "2P VS"},
    {0x709A, 5, "Bonus"},           {0x70A0, 13, "Special Stage"},
    {0x70AE, 13, "Sound Test  *"},
};

std::shared_ptr<const EditorLayout> BuildLayout(std::uint64_t base) {
  auto s3 = std::make_shared<EditorLayout>();
  s3->window = "frmS3";
  // One grid codec serves all eight stages.
  const auto grid = MakeSphereGridCodec();
  for (int stage = 1; stage <= kSonic3Stages; ++stage) {
    // The table is built into the program; a missing entry is a build fault, not user trouble.
    const std::optional<std::uint64_t> offset = Sonic3StageOffset(stage);
    if (!offset) throw std::logic_error("no layout offset for stage " + std::to_string(stage));
    s3->fields.push_back(
        {ElementName("picBonusRound", stage), base + *offset, kSphereGridCells, grid});
  }
  for (int box = 0; box < kSonic3LevelTexts; ++box) {
    const LevelText& text = kLevelTexts[box];
    s3->fields.push_back({ElementName("txtLevelSelect", box), base + text.offset, text.width,
                          MakeTextCodec(TextMap::Level2, text.width)});
  }
  return s3;
}

}  // namespace

std::shared_ptr<const EditorLayout> Sonic3Layout(std::uint64_t base) {
  static std::mutex guard;
  static std::map<std::uint64_t, std::shared_ptr<const EditorLayout>> layouts;
  const std::lock_guard lock(guard);
  // operator[] inserts an empty pointer for a new base, which the next line fills. The lock is
  // held while building, so each base is built only once.
  auto& layout = layouts[base];
  if (!layout) layout = BuildLayout(base);
  return layout;
}

EditorValues Sonic3InitialValues() {
  // Sized from the constants rather than the layout, 8 + 15 = 23 fields, which must match
  // BuildLayout's count.
  EditorValues values(kSonic3Stages + kSonic3LevelTexts);
  for (int box = 0; box < kSonic3LevelTexts; ++box) {
    // Text box 0 is field 8. Grid fields keep their defaults.
    values.SetValue(kSonic3Stages + box,
                    {.text = kLevelTexts[box].initial, .number = 0, .cells = {}});
  }
  return values;
}

std::size_t Sonic3StageField(int stage) {
  // No range check is made: stage 1 maps to field 0.
  return static_cast<std::size_t>(stage - 1);
}

// Guarantees one offset per stage, so every stage from 1 to 8 has an entry.
static_assert(kSonic3StageOffsets.size() == kSonic3Stages);

std::optional<std::uint64_t> Sonic3StageOffset(int stage) {
  if (stage < 1 || stage > kSonic3Stages) return std::nullopt;
  return kSonic3StageOffsets[static_cast<std::size_t>(stage - 1)];
}

std::optional<SphereStart> Sonic3StageStart(int stage) {
  // Bounded by the start table's own length, so a stage past its end returns nothing.
  if (stage < 1 || stage > static_cast<int>(kSonic3StageStarts.size())) return std::nullopt;
  const StageStart& start = kSonic3StageStarts[static_cast<std::size_t>(stage - 1)];
  return SphereStart{start.cell, start.facing};
}

}  // namespace zelvane
