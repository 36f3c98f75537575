// The one table of editor kinds: every row names a recognised game, once, and the lookups are
// exact.
#include "catalog/EditorKinds.h"
#include "catalog/OpeningTexts.h"
#include "catalog/RomCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace zelvane {
namespace {

// For every row, the code is unique and appears in the ROM catalog. The lookup must return the
// address of that same row, not an equal copy.
TEST(EditorKinds, EveryRomRowIsACatalogCodeOnceWithACaption) {
  std::set<std::string_view> codes;
  for (const RomEditorKind& row : RomEditorKinds()) {
    EXPECT_TRUE(codes.insert(row.code).second) << row.code;
    EXPECT_NE(std::ranges::find(RomTypeRows(), row.code, &RomTypeRow::code), RomTypeRows().end())
        << row.code;
    EXPECT_TRUE(row.kind.starts_with("frm")) << row.code;
    EXPECT_TRUE(row.captionPrefix.ends_with(" ROM Hacking - ")) << row.code;
    EXPECT_EQ(RomEditorKindFor(row.code), &row);
    EXPECT_TRUE(HasRomEditor(row.code));
  }
  // The combined image is the one that shares the Knuckles window with extras.
  EXPECT_TRUE(RomEditorKindFor("S3K")->combined);
  EXPECT_FALSE(RomEditorKindFor("SK")->combined);
  // S3K and SK open the same window kind and differ only in the combined flag.
  EXPECT_EQ(RomEditorKindFor("S3K")->kind, RomEditorKindFor("SK")->kind);
  // The literal is split so the \xDF escape ends before the following E, which would otherwise be
  // read as one more hex digit.
  EXPECT_EQ(RomEditorKindFor("S1BH")->captionPrefix,
            "Sonic 1 \xDF"
            "ETA HOAX ROM Hacking - ");
}

TEST(EditorKinds, CodesWithoutAnEditorFindNoRow) {
  // These inputs all give null: catalog codes that have no editor, the two fallback codes, and
  // near misses by case or by a trailing blank.
  for (const char* code : {"S1K", "S2K", "S3D", "U", "?", "", "s1", "S1 "}) {
    EXPECT_EQ(RomEditorKindFor(code), nullptr) << code;
    EXPECT_FALSE(HasRomEditor(code)) << code;
  }
}

TEST(EditorKinds, SavestateMarkersAreFourBytesComparedExactly) {
  std::set<std::string_view> markers;
  for (const SavestateEditorKind& row : SavestateEditorKinds()) {
    EXPECT_EQ(row.marker.size(), 4u) << row.marker;
    EXPECT_TRUE(markers.insert(row.marker).second) << row.marker;
    EXPECT_TRUE(row.captionPrefix.ends_with(" Savestate Hacking - ")) << row.marker;
  }
  // A marker can be looked up as text or as raw header bytes, and both overloads match exactly. A
  // case change, a three-byte marker, a trailing blank or empty input each give null.
  EXPECT_EQ(SavestateEditorKindFor(std::string_view("init"))->kind, "frmS123Save");
  const std::uint8_t knuckles[] = {'S', 'M', '&', 'K'};
  EXPECT_EQ(SavestateEditorKindFor(std::span<const std::uint8_t>(knuckles))->kind, "frmSKSave");
  for (const char* other : {"INIT", "sm&k", "ini", "init ", ""})
    EXPECT_EQ(SavestateEditorKindFor(std::string_view(other)), nullptr) << other;
}

}  // namespace
}  // namespace zelvane
