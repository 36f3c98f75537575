/*
 * The second game beta's editor window, built from its layout, initial values and toolbar
 * resource. It names the tab strip and adds one level-select frame before running
 * ProcessInitialValues.
 */
#include "editors/windows/frmS2Beta.h"

#include "editors/core/Sonic2BetaLayout.h"
#include "fields/RomStore.h"

#include <QTabBar>

namespace zelvane {
namespace {

constexpr int kRows = 27;
constexpr int kLists = 25;

}  // namespace

frmS2Beta::frmS2Beta(QWidget* parent)
    : EditorWindow(Sonic2BetaLayout(), Sonic2BetaInitialValues(),
                   QStringLiteral(":/editors/toolbar/frmS2Beta.tlbToolbar.tolvar"), parent) {
  UseStoreOpener(OpenRomStore);
  // Named before any frame is added.
  TabStrip()->setObjectName(QStringLiteral("tabSonic2B"));
  BuildLevelSelect(AddFrame(QStringLiteral("fraSonic2B"), QStringLiteral("&Level Select Editing"),
                            QStringLiteral("Click here to edit the bonus stages.")));
  ProcessInitialValues();
  SetDesignSize(QSize(480, 380));
}

void frmS2Beta::BuildLevelSelect(QWidget* frame) {
  // The row and list counts, and 28, go to AddLevelSelectPanel as they are.
  AddLevelSelectPanel(frame, kRows, kLists, 28);
}

}  // namespace zelvane
