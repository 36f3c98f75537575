/*
 * Edits one field, the 1024-cell sphere grid picBonusRound, as field 0. SphereTools supplies the
 * tool bar, the tools and the undo keys, and SphereStagePanel works on the same grid. Loaded cells
 * reach the grid through BindCustom. Every cell change or replaced layout sends the grid's whole
 * code array back through Changed, and the file itself changes only on a save. Switching the
 * savestate layout re-binds the field through UseStateLayout with that layout's offsets and store
 * opener.
 */
#include "savestates/windows/frmSKSave.h"

#include "editors/grid/SphereGrid.h"
#include "editors/grid/SphereStagePanel.h"
#include "editors/grid/SphereTools.h"
#include "savestates/SavestateWindows.h"
#include "savestates/core/EmulatorStateStore.h"
#include "savestates/core/SavestateLayouts.h"
#include "savestates/windows/frmSKSaveTexts.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace zelvane {

frmSKSave::frmSKSave(QWidget* parent)
    : EditorWindow(SKSaveLayout(SavestateLayout::Genecyst), SKSaveInitialValues(),
                   SavestateToolbarFile("frmSKSave", "tlbToolbar"), parent) {
  SetChecksumAfterSave(false);
  QWidget* frame = AddFrame(QLatin1String(sksave::kFrameArray), QLatin1String(sksave::kTab),
                            QLatin1String(sksave::kTabToolTip));
  TabStrip()->setTabData(0, QLatin1String(sksave::kTabKey));
  // The third game editor's tools, with the yellow one shown: a savestate takes all six.
  tools_ = new SphereTools(this, QStringLiteral(":/editors/toolbar/frmS3.tlbObject.tolvar"));
  tools_->SetYellowVisible(true);
  tools_->AddUndoKeys(frame);
  QWidget* bar = tools_->Widget();
  // Six 28-pixel tool buttons plus 8 pixels of margin.
  bar->setFixedSize(6 * 28 + 8, 30);
  picBonusRound = new SphereGrid;
  picBonusRound->setObjectName(QStringLiteral("picBonusRound"));
  picBonusRound->setFixedSize(picBonusRound->sizeHint());
  // A savestate's layout has nothing of its own after it, so its layout files are 0x400 bytes.
  panel_ = new SphereStagePanel(*tools_, frame);
  panel_->setObjectName(QStringLiteral("picStagePanel"));
  panel_->SetGrid(picBonusRound);
  auto* row = new QHBoxLayout(frame);
  auto* left = new QVBoxLayout;
  left->addWidget(bar);
  left->addWidget(picBonusRound);
  left->addStretch(1);
  row->addLayout(left);
  row->addWidget(panel_, 1);
  BindCustom(picBonusRound,
             [this](const FieldValue& value) { picBonusRound->SetCodes(value.cells); });
  // Activating a cell places the checked tool's code; the resulting CellChanged then reports the
  // edit through GridEdited.
  connect(picBonusRound, &SphereGrid::CellActivated, this, &frmSKSave::PlaceNewObject);
  connect(picBonusRound, &SphereGrid::CellChanged, this, &frmSKSave::GridEdited);
  connect(picBonusRound, &SphereGrid::LayoutReplaced, this, &frmSKSave::GridEdited);
  connect(picBonusRound, &SphereGrid::ToolRequested, tools_, &SphereTools::SelectTool);
  ProcessInitialValues();
  SetDesignSize(QSize(620, 520));
}

frmSKSave::~frmSKSave() = default;

tolvar::IToolbarControl* frmSKSave::tlbObject() const {
  return tools_->tlbObject;
}

void frmSKSave::KGenOn() {
  UseStateLayout(SavestateLayout::KGen);
}

void frmSKSave::KGenOff() {
  UseStateLayout(SavestateLayout::Genecyst);
}

void frmSKSave::OtherEmulatorOn() {
  UseStateLayout(SavestateLayout::OtherEmulator);
}

void frmSKSave::UseStateLayout(SavestateLayout layout) {
  // Set before UseLayout, so StateLayout() and KGenLayout() already report the new layout while
  // the field is re-bound.
  layout_ = layout;
  UseLayout(SKSaveLayout(layout), SavestateStoreOpener(layout));
}

void frmSKSave::ProcessRom() {
  // A load that fails leaves the grid as it was, and the steps that led there with it.
  if (LoadFields()) tools_->ClearHistory();
}

void frmSKSave::PlaceNewObject(int Sphere) {
  // Indexes outside 0 to 1023 are ignored, and Place's result is not used.
  if (Sphere >= 0 && Sphere < static_cast<int>(kSphereGridCells))
    (void)tools_->Place(*picBonusRound, Sphere);
}

void frmSKSave::GridEdited() {
  FieldValue value;
  value.cells = picBonusRound->Codes();
  // Field 0 is the only field, picBonusRound; the value sent is the whole grid, never one cell.
  Changed(0, std::move(value));
}

}  // namespace zelvane
