// Every text box of every editor has the name a sighted user reads beside it, unique within its
// window, and a list that shows nothing is still told apart from its neighbours.
#include "editors/windows/frmS1.h"
#include "editors/windows/frmS2.h"
#include "editors/windows/frmS2Beta.h"
#include "editors/windows/frmS3.h"
#include "editors/windows/frmSK.h"
#include "savestates/windows/frmS123Save.h"
#include "savestates/windows/frmSKSave.h"
#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/AccessibleNames.h"
#include "tests/support/RomImages.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

struct NamesCase {
  const char* name;
  std::function<EditorWindow*()> create;
  std::function<Bytes()> file;
  /// Text boxes and the names a user reads beside them.
  std::vector<std::pair<const char*, const char*>> textNames = {};
  /// Lists that show nothing, and the names they must have then.
  std::vector<std::pair<const char*, const char*>> emptyNames = {};
};

std::ostream& operator<<(std::ostream& out, const NamesCase& c) {
  return out << c.name;
}

// The second game with cheat bytes no list item fits: every cheat list shows nothing.
Bytes Sonic2WithoutCheats() {
  Bytes rom = test::MakeSonic2Rom();
  std::fill_n(rom.begin() + 0x97B2, 18, 0xFF);
  return rom;
}

class TextNames : public ::testing::TestWithParam<NamesCase> {
 protected:
  TextNames() { main_.show(); }

  // The window as the opener leaves it, loaded from its file unless `load` is false.
  EditorWindow& Open(bool load = true) {
    auto* window = GetParam().create();
    main_.AddChildWindow(window);
    if (load) {
      const std::string path = folder_.Path("file.bin");
      test::WriteFile(path, GetParam().file());
      window->SetFilePath(QString::fromStdString(path));
      window->ProcessRom();
    }
    return *window;
  }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  test::FakeMainWindow main_;
  test::TempFolder folder_;
};

TEST_P(TextNames, EveryTextObjectHasItsOwnNameBeforeAndAfterALoad) {
  EXPECT_TRUE(test::TextNamesAreSetAndUnique(Open(false))) << "fresh";
  EditorWindow& loaded = Open();
  EXPECT_TRUE(test::TextNamesAreSetAndUnique(loaded)) << "loaded";
  for (const auto& [box, name] : GetParam().textNames) {
    QWidget* control = loaded.findChild<QWidget*>(QLatin1String(box));
    ASSERT_NE(control, nullptr) << box;
    EXPECT_EQ(test::AccessibleName(control).toStdString(), name) << box;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Editors, TextNames,
    ::testing::Values(
        NamesCase{"frmS1",
                  [] { return new frmS1; },
                  [] { return test::MakeSonic1Rom(); },
                  {{"txtLevelSelect(3)", "Level select text, row 4"}}},
        NamesCase{"frmS2",
                  [] { return new frmS2; },
                  [] { return test::MakeSonic2Rom(); },
                  {{"txtLevelSelect(12)", "Two-player menu text, row 13"},
                   {"txtCopyrightDate", "Copyright date"},
                   {"txtWAV", "WAV file to import"}}},
        NamesCase{"frmS2Beta", [] { return new frmS2Beta; },
                  [] { return test::MakeSonic2BetaRom(); }},
        NamesCase{"frmS3", [] { return new frmS3; }, [] { return test::MakeSonic3Rom(); }},
        NamesCase{"frmSK", [] { return new frmSK; }, [] { return test::MakeKnucklesRom(); }},
        NamesCase{"frmS123Save",
                  [] { return test::InLayout<frmS123Save>(false); },
                  [] { return test::MakeSavestate("init", false); },
                  {{"txtMisc(7)", "Rings"}, {"txtMisc(10)", "Clock (1/100 Sec)"}}},
        NamesCase{"frmSKSave", [] { return test::InLayout<frmSKSave>(true); },
                  [] { return test::MakeSavestate("SM&K", true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// On the bus a list is named by its item; one without an item falls back to its own name, or else
// to its label or frame, which its neighbours share.
class EmptyListNames : public TextNames {};

TEST_P(EmptyListNames, EachEmptyListIsNamedAfterWhatItHolds) {
  EditorWindow& window = Open(std::string(GetParam().name) != "frmSK");
  EXPECT_TRUE(test::EmptyListNamesAreTheirOwn(window));
  for (const auto& [list, name] : GetParam().emptyNames) {
    auto* control = window.findChild<QComboBox*>(QLatin1String(list));
    ASSERT_NE(control, nullptr) << list;
    EXPECT_EQ(control->currentIndex(), -1) << list;
    EXPECT_EQ(test::AccessibleName(control).toStdString(), name) << list;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Editors, EmptyListNames,
    ::testing::Values(NamesCase{.name = "frmS2",
                                .create = [] { return new frmS2; },
                                .file = Sonic2WithoutCheats,
                                .emptyNames = {{"cboCheat(0)", "Level Select cheat, sound 1"},
                                               {"cboCheat(4)", "Debug cheat, sound 4"}}},
                      NamesCase{
                          .name = "frmSK",
                          .create = [] { return new frmSK; },
                          .file = [] { return Bytes(); },
                          .emptyNames = {{"cbo1PZones(0)", "Angel Island, act 1"},
                                         {"cbo1PZones(19)", "Lava Reef, act 2 / Hidden Palace"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelvane
