// frmS3: loading and saving the stage shown, changing stages, placing on the grid, the close
// guard and the hidden tool.
#include "editors/core/Sonic3Layout.h"
#include "editors/core/StageFiles.h"
#include "editors/grid/SphereGrid.h"
#include "editors/grid/SphereStagePanel.h"
#include "editors/grid/SphereTools.h"
#include "editors/windows/frmS3.h"
#include "editors/windows/frmS3Texts.h"
#include "fields/SphereGridCodec.h"
#include "ui/platform/DialogHost.h"
#include "ui/platform/QtText.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>

namespace zelvane {
namespace {

using namespace frmS3Texts;

MessageAnswer AskToSave(const char* text) {
  return ShowMessageBox(QLatin1String(kNotSavedTitle), QLatin1String(text), MessageIcon::Question,
                        MessageButtons::YesNoCancel);
}

}  // namespace

tolvar::IToolbarControl* frmS3::tlbObject() const {
  return tools_->tlbObject;
}

void frmS3::EnableSK() {
  combinedRom_ = true;
  UseLayout(Sonic3Layout(kSonic3CombinedBase));
}

void frmS3::DisableSK() {
  combinedRom_ = false;
  UseLayout(Sonic3Layout(kSonic3PlainBase));
}

void frmS3::ProcessRom() {
  // A load that fails leaves the grid as it was, edits and history with it.
  if (!LoadFields()) return;
  tools_->ClearHistory();
  levelSaved_ = true;
}

// A save that fails keeps the level unsaved, so the guard still asks.
void frmS3::SaveFile() {
  if (SaveFields()) levelSaved_ = true;
}

bool frmS3::SavesField(std::size_t index) const {
  if (index >= static_cast<std::size_t>(kSonic3Stages)) return true;
  return index == Sonic3StageField(stageNumber_);
}

void frmS3::ShowStage() {
  gridStack_->setCurrentWidget(Grid(stageNumber_));
  cboBonusRound->setCurrentIndex(stageNumber_ - 1);
  panel_->stageName = QLatin1String(kRounds[stageNumber_ - 1]);
  panel_->SetGrid(Grid(stageNumber_));
}

// The eight bytes after the shown layout, as the file holds them now.
Status frmS3::ReadTrailer(Bytes& out) const {
  const FieldSpec& field = Model().Layout().fields.at(Sonic3StageField(stageNumber_));
  if (FilePath().isEmpty()) return Status::Fail("no ROM is open");
  return ReadStageBytes(NativePath(FilePath()), field.offset + field.width, kStageTrailerSize, out);
}

void frmS3::StageChosen(int position) {
  if (position < 0 || position >= kSonic3Stages) return;
  if (position == stageNumber_ - 1) return;
  if (!levelSaved_) {
    const MessageAnswer answer = AskToSave(kNotSavedContinuing);
    if (answer == MessageAnswer::Yes) SaveFile();
    // Cancel, or a save that could not write, keeps the stage, its edits and the list showing it.
    if ((answer != MessageAnswer::Yes && answer != MessageAnswer::No) ||
        (answer == MessageAnswer::Yes && !levelSaved_)) {
      cboBonusRound->setCurrentIndex(stageNumber_ - 1);
      return;
    }
  }
  stageNumber_ = position + 1;
  tools_->ClearHistory();
  ShowStage();
  ProcessRom();
}

void frmS3::PlaceNewObject(int Sphere) {
  if (Sphere >= 0 && Sphere < static_cast<int>(kSphereGridCells)) {
    (void)tools_->Place(*Grid(stageNumber_), Sphere);
  }
  levelSaved_ = false;
}

void frmS3::GridEdited(int stage) {
  SphereGrid* grid = Grid(stage);
  FieldValue value;
  value.cells = grid->Codes();
  Changed(Sonic3StageField(stage), std::move(value));
  // An undo back to the loaded cells is still an edit the guard should ask about.
  levelSaved_ = false;
}

bool frmS3::ConfirmClose() {
  if (levelSaved_) return true;
  switch (AskToSave(kNotSavedExiting)) {
    case MessageAnswer::Yes:
      SaveFile();
      return levelSaved_;
    case MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

void frmS3::YellowClicked() {
  if (++yellowClicks_ != kYellowClicks) return;
  imgYellowOn->setPixmap(QPixmap(QStringLiteral(":/editors/sphere/yellow.png")));
  tools_->SetYellowVisible(true);
}

}  // namespace zelvane
