// What each main toolbar key and each command-line file kind opens.
#include "tests/utilities/ui/UtilityUiSupport.h"
#include "ui/widgets/MdiArrange.h"
#include "utilities/windows/frmAbout.h"
#include "utilities/windows/frmBINtoSMD.h"
#include "utilities/windows/frmHexConvert.h"
#include "utilities/windows/frmIPS.h"
#include "utilities/windows/frmLockOn.h"
#include "utilities/windows/frmSMDtoBIN.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace zelvane::test {
namespace {

// Fixture helper for command-line files.
class ToolCommands : public UtilityWindowTest {
 protected:
  // What the main window does with a file of `kind` named on its command line.
  void OpenFile(const char* kind, const char* path) {
    // A null command means the kind is unknown, and the test fails at once.
    const FileCommand* command = FileCommandFor(QLatin1String(kind));
    ASSERT_NE(command, nullptr) << kind;
    (*command)(main, QLatin1String(path));
  }
};

// Each of the four keys is pressed twice, and every press adds one child of the right type as the
// active window, 8 in all. The two Combine presses then share a single window, for 9.
TEST_F(ToolCommands, EachPressOfAConverterPatcherOrConverterButtonOpensAnother) {
  struct Row {
    const char* key;
    std::function<bool()> newestIsRight;
  };
  const Row rows[] = {
      {"SMDtoBIN", [this] { return Active<frmSMDtoBIN>() != nullptr; }},
      {"BINtoSMD", [this] { return Active<frmBINtoSMD>() != nullptr; }},
      {"IPS", [this] { return Active<frmIPS>() != nullptr; }},
      {"HexConvert", [this] { return Active<frmHexConvert>() != nullptr; }},
  };
  int expected = 0;
  for (const Row& row : rows) {
    for (int press = 0; press < 2; ++press) {
      (*ToolCommandFor(QLatin1String(row.key)))(main);
      EXPECT_EQ(ChildCount(), ++expected) << row.key;
      EXPECT_TRUE(row.newestIsRight()) << row.key;
    }
  }
  // Cascading must not resize any tool window, and none offers a maximize button.
  for (QMdiSubWindow* frame : main.Workspace()->subWindowList()) {
    const QSize before = frame->size();
    CascadeChildren(*main.Workspace());
    EXPECT_EQ(frame->size(), before) << "tool windows are not stretched";
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
  }
  auto* first = Press<frmLockOn>("Combine");
  auto* second = Press<frmLockOn>("Combine");
  EXPECT_EQ(first, second);
  EXPECT_EQ(ChildCount(), expected + 1);
}

TEST_F(ToolCommands, AboutIsModalAndShared) {
  QPointer<frmAbout> seen[2];
  bool modal = false;
  for (QPointer<frmAbout>& slot : seen) {
    // A zero-delay timer fires once the modal dialog's own loop is running. It records the active
    // modal widget and clicks OK so the command can return.
    QTimer::singleShot(0, [&slot, &modal] {
      slot = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
      modal = slot && slot->isModal();
      if (slot) slot->cmdOK->click();
    });
    (*ToolCommandFor(QStringLiteral("About")))(main);
  }
  ASSERT_FALSE(seen[0].isNull());
  // Both presses must show the same About object, and it must not count as a child window.
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_TRUE(modal) << "blocks the main window while open";
  EXPECT_EQ(ChildCount(), 0) << "not a child window";
}

// An SMD file fills the shared SMD to BIN window. A toolbar press opens a separate one, but the
// next SMD file refills and activates the shared one. An IPS file opens the patcher in Apply mode,
// giving 3 children in all.
TEST_F(ToolCommands, CommandLineFilesFillTheSharedWindows) {
  OpenFile("SMD", "/roms/a.smd");
  auto* smd = Active<frmSMDtoBIN>();
  ASSERT_NE(smd, nullptr);
  EXPECT_EQ(smd->txtROM[0]->text(), QStringLiteral("/roms/a.smd"));
  (*ToolCommandFor(QStringLiteral("SMDtoBIN")))(main);  // a separate one
  OpenFile("SMD", "/roms/b.smd");
  EXPECT_EQ(Active<frmSMDtoBIN>(), smd) << "the shared one, brought forward";
  EXPECT_EQ(smd->txtROM[0]->text(), QStringLiteral("/roms/b.smd"));

  OpenFile("IPS", "/roms/fix.ips");
  auto* ips = Active<frmIPS>();
  ASSERT_NE(ips, nullptr);
  EXPECT_EQ(ips->txtIPS->text(), QStringLiteral("/roms/fix.ips"));
  EXPECT_EQ(ips->CurrentMode(), frmIPS::Mode::Apply);
  EXPECT_EQ(ChildCount(), 3);
}

}  // namespace
}  // namespace zelvane::test
