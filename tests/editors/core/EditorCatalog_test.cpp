// Every ROM editor kind of the catalog's table has its layout, made for that window.
#include "editors/core/EditorCatalog.h"
#include "catalog/EditorKinds.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(EditorCatalog, EveryKindHasTheLayoutOfItsWindow) {
  for (const RomEditorKind& row : RomEditorKinds()) {
    const auto editor = RomEditorLayoutFor(row.code);
    ASSERT_TRUE(editor) << row.code;
    EXPECT_EQ(editor->layout->window, row.kind) << row.code;
    EXPECT_EQ(editor->initial.Count(), editor->layout->fields.size()) << row.code;
  }
  EXPECT_FALSE(RomEditorLayoutFor("S1K"));
  EXPECT_FALSE(RomEditorLayoutForKind("frmS123Save")) << "a savestate window has no ROM layout";
}

}  // namespace
}  // namespace zelvane
