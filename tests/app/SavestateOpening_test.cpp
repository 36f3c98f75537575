// The main window's Savestate button: the filter entry picks the layout, the marker the editor.
#include "app/frmMain.h"
#include "editors/grid/SphereGrid.h"
#include "savestates/SavestateWindows.h"
#include "savestates/windows/frmS123Save.h"
#include "savestates/windows/frmSKSave.h"
#include "tests/support/RomImages.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiTestSupport.h"
#include "ui/WindowRegistry.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

class SavestateOpening : public ::testing::Test {
 protected:
  SavestateOpening() {
    ClearWindowRegistry();
    RegisterSavestateWindows();
    main_.resize(900, 700);
    main_.show();
  }
  ~SavestateOpening() override { ClearWindowRegistry(); }

  QList<QMdiSubWindow*> Children() const { return main_.Workspace()->subWindowList(); }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  test::TempFolder folder_;
  frmMain main_;
};

TEST_F(SavestateOpening, FilterEntryChoosesTheLayoutAndMarkerTheEditor) {
  struct {
    const char* name;
    const char* marker;
    bool kgenFile;
    int filterIndex;
    const char* caption;  // null: not recognised
  } const cases[] = {
      {"classic.gs0", "init", false, 1, "Sonic 1/2/3 Savestate Hacking - classic.gs0"},
      {"classic.ks0", "init", true, 2, "Sonic 1/2/3 Savestate Hacking - classic.ks0"},
      {"genecyst.ks1", "init", false, 2, nullptr},  // probed at the KGen place
      {"other.gs2", "INIT", false, 1, nullptr},
      {"knuckles.gs0", "SM&K", false, 1, "Sonic K Savestate Hacking - knuckles.gs0"},
      {"knuckles.ks3", "SM&K", true, 2, "Sonic K Savestate Hacking - knuckles.ks3"},
      {"knuckles.gs4", "SM&K", false, 2, nullptr},
  };
  for (const auto& c : cases) {
    for (QMdiSubWindow* child : Children()) delete child;
    host_.messages.clear();
    Bytes state = test::MakeSavestate(c.marker, c.kgenFile);
    const std::uint64_t speed = c.kgenFile ? 0x11BD8 - 0x3E0 : 0x11BD8;
    state[speed] = 0x06;
    state[speed + 1] = 0x00;
    const std::string path = folder_.Path(c.name);
    test::WriteFile(path, state);
    host_.fileAnswers.push_back({true, QString::fromStdString(path), c.filterIndex});
    main_.LoadSaveState();
    if (c.caption == nullptr) {
      EXPECT_TRUE(Children().isEmpty()) << c.name;
      ASSERT_EQ(host_.messages.size(), 1u) << c.name;
      EXPECT_EQ(host_.messages[0].title, QStringLiteral("Unrecognized Savestate"));
      continue;
    }
    ASSERT_EQ(Children().size(), 1) << c.name;
    if (std::string(c.marker) == "init") {
      EXPECT_TRUE(qobject_cast<frmS123Save*>(Children()[0]->widget())) << c.name;
    }
    QWidget* editor = Children()[0]->widget();
    EXPECT_EQ(editor->windowTitle(), QLatin1String(c.caption));
    if (auto* classic = qobject_cast<frmS123Save*>(editor)) {
      EXPECT_EQ(classic->KGenLayout(), c.filterIndex == 2);
      EXPECT_EQ(classic->FilePath(), QString::fromStdString(path));
      EXPECT_EQ(classic->txtMisc[0]->text(), QStringLiteral("600")) << c.name;
    } else {
      auto* knuckles = qobject_cast<frmSKSave*>(editor);
      ASSERT_NE(knuckles, nullptr) << c.name;
      EXPECT_EQ(std::string(c.marker), "SM&K");
      EXPECT_EQ(knuckles->KGenLayout(), c.filterIndex == 2);
      EXPECT_EQ(knuckles->FilePath(), QString::fromStdString(path));
      EXPECT_EQ(knuckles->picBonusRound->Code(0), test::SphereLayout(2)[0]) << c.name;
    }
    EXPECT_TRUE(host_.messages.empty());
  }
}

}  // namespace
}  // namespace zelvane
