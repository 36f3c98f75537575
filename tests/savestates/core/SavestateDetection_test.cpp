// A savestate's layout told from the file: its first bytes, its extension, its marker's place.
#include "savestates/core/SavestateDetection.h"
#include "tests/savestates/support/EmulatorStateImages.h"
#include "tests/support/RomImages.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::WriteFile;

// Only a Genecyst file is told by its first bytes. BlastEm, Genesis Plus GX, RetroArch and rzip
// files all give OtherEmulator. A KGen file, a two-byte prefix and an empty file give no layout.
TEST(SavestateDetection, FirstBytesTellTheLayout) {
  const Bytes core = test::GpgxState(test::GameRam());
  struct {
    const char* name;
    Bytes bytes;
    std::optional<SavestateLayout> layout;
  } const cases[] = {
      {"genecyst", {'G', 'S', 'T', 0x40, 0xE0}, SavestateLayout::Genecyst},
      {"blastem", test::BlastEmState(test::GameRam()), SavestateLayout::OtherEmulator},
      {"gpgx", core, SavestateLayout::OtherEmulator},
      {"rastate", test::RaState(core), SavestateLayout::OtherEmulator},
      {"rzip", test::RzipState(core, 0x40000), SavestateLayout::OtherEmulator},
      {"kgen", test::MakeSavestate("init", true), std::nullopt},
      {"short", {'G', 'S'}, std::nullopt},
      {"empty", {}, std::nullopt},
  };
  test::TempFolder folder;
  for (const auto& c : cases) {
    const std::string path = folder.Path(c.name);
    WriteFile(path, c.bytes);
    EXPECT_EQ(LayoutFromSignature(path), c.layout) << c.name;
  }
  // A missing file gives no layout rather than an error.
  EXPECT_EQ(LayoutFromSignature(folder.Path("missing")), std::nullopt);
}

TEST(SavestateDetection, ExtensionsOfNumberedSlots) {
  const std::pair<const char*, std::optional<SavestateLayout>> cases[] = {
      {"a.gs0", SavestateLayout::Genecyst},
      {"A.GS9", SavestateLayout::Genecyst},
      {"a.ks3", SavestateLayout::KGen},
      {"dir.ks1/a.Ks1", SavestateLayout::KGen},
      {"a.gsx", std::nullopt},
      {"a.gs", std::nullopt},
      {"a.state", std::nullopt},
      {"a.bs0", std::nullopt},
      {"gs0", std::nullopt},
  };
  // Only gs or ks followed by exactly one digit counts, in any case. A name with no dot, such as
  // "gs0", gives nothing.
  for (const auto& [path, layout] : cases) EXPECT_EQ(LayoutFromExtension(path), layout) << path;
}

// LayoutsWithMarker lists each layout whose marker offset holds a known marker, Genecyst before
// KGen. Upper-case "INIT" is not one.
TEST(SavestateDetection, TheMarkerPlacesThatHoldAMarker) {
  test::TempFolder folder;
  const std::string path = folder.Path("state.bin");
  const auto marked = [&](const Bytes& bytes) {
    WriteFile(path, bytes);
    return LayoutsWithMarker(path);
  };
  using Layouts = std::vector<SavestateLayout>;
  EXPECT_EQ(marked(test::MakeSavestate("init", false)), Layouts{SavestateLayout::Genecyst});
  EXPECT_EQ(marked(test::MakeSavestate("SM&K", true)), Layouts{SavestateLayout::KGen});
  EXPECT_EQ(marked(test::MakeSavestate("INIT", false)), Layouts{});
  Bytes both = test::MakeSavestate("init", false);
  // 0x12094 is the KGen marker offset, so this file holds a marker for both layouts.
  std::copy_n("SM&K", 4, both.begin() + 0x12094);
  EXPECT_EQ(marked(both), (Layouts{SavestateLayout::Genecyst, SavestateLayout::KGen}));
  // 0x100 bytes end before either marker offset, so no layout is listed.
  EXPECT_EQ(marked(Bytes(0x100, 0)), Layouts{});
}

}  // namespace
}  // namespace zelvane
