/*
 * The first game's editor window, built from the Sonic1 layout, its initial values and its toolbar
 * resource. It adds two frames, the level-select panel and two bound title-card check boxes, and
 * only then runs ProcessInitialValues.
 */
#include "editors/windows/frmS1.h"

#include "editors/core/Sonic1Layout.h"
#include "fields/RomStore.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace zelvane {
namespace {

// These counts, and the 25 below, go to AddLevelSelectPanel as they are.
constexpr int kRows = 21;
constexpr int kLists = 20;

}  // namespace

frmS1::frmS1(QWidget* parent)
    : EditorWindow(Sonic1Layout(), Sonic1InitialValues(),
                   QStringLiteral(":/editors/toolbar/frmS1.tlbToolbar.tolvar"), parent) {
  UseStoreOpener(OpenRomStore);
  BuildLevelSelect(AddFrame(QStringLiteral("fraSonic1"), QStringLiteral("&Level Select Editing"),
                            QStringLiteral("Click here to edit the bonus stages.")));
  BuildTitleCards(AddFrame(QStringLiteral("fraSonic1"), QStringLiteral("&Zone Title Cards")));
  // Runs after both frames are built, so every bound widget exists when the initial values are
  // applied.
  ProcessInitialValues();
  SetDesignSize(QSize(440, 300));
}

void frmS1::BuildLevelSelect(QWidget* frame) {
  AddLevelSelectPanel(frame, kRows, kLists, 25);
}

void frmS1::BuildTitleCards(QWidget* frame) {
  auto* layout = new QVBoxLayout(frame);
  chkShowTitleCards = new QCheckBox(QStringLiteral("&Show Title Cards"));
  chkShowTitleCards->setObjectName(QStringLiteral("chkShowTitleCards"));
  chkClearTitleCards = new QCheckBox(QStringLiteral("&Clear Title Cards after a few seconds"));
  chkClearTitleCards->setObjectName(QStringLiteral("chkClearTitleCards"));
  layout->addWidget(chkShowTitleCards);
  layout->addWidget(chkClearTitleCards);
  layout->addStretch(1);
  // Binding happens after the object names are set.
  Bind(chkShowTitleCards);
  Bind(chkClearTitleCards);
}

}  // namespace zelvane
