/*
 * Builds the third game editor's window: a special stage tab with the tool bar, a stack holding
 * one sphere grid per stage, the stage list, the stage panel and a hidden click area; and a
 * level-select tab of fixed-font text boxes bound to the model. The constructor builds both tabs
 * before applying the initial values and calling ShowStage, because that call needs every widget
 * to exist. Each grid sends its edits to GridEdited tagged with its own stage number and sends
 * placements to PlaceNewObject. Loaded values come back into the grid through SetCodes. The stage
 * panel fetches the bytes after the shown layout through ReadTrailer.
 */
#include "editors/windows/frmS3.h"

#include "editors/core/Sonic3Layout.h"
#include "editors/grid/SphereGrid.h"
#include "editors/grid/SphereStagePanel.h"
#include "editors/grid/SphereTools.h"
#include "editors/windows/frmS3Texts.h"
#include "fields/RomStore.h"
#include "ui/ScrollPanel.h"
#include "ui/platform/QtText.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>

namespace zelvane {
namespace {

using namespace frmS3Texts;

// The height of each level-select row when the scroll content is sized.
constexpr int kRowHeight = 26;

// The small blank area behind the hidden tool: every click and double-click counts.
class ClickArea : public QLabel {
 public:
  ClickArea(std::function<void()> clicked, QWidget* parent)
      : QLabel(parent), clicked_(std::move(clicked)) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) clicked_();
  }
  // A quick second click arrives here instead of at mousePressEvent, so handling both counts each
  // left click once.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) clicked_();
  }

 private:
  std::function<void()> clicked_;
};

}  // namespace

frmS3::frmS3(QWidget* parent)
    : EditorWindow(Sonic3Layout(kSonic3PlainBase), Sonic3InitialValues(),
                   QStringLiteral(":/editors/toolbar/frmS3.tlbToolbar.tolvar"), parent) {
  UseStoreOpener(OpenRomStore);
  BuildSpecialStages(
      AddFrame(QStringLiteral("fraSonic3"), QLatin1String(kStageTab), QLatin1String(kStageTabTip)));
  BuildLevelSelect(AddFrame(QStringLiteral("fraSonic3"), QLatin1String(kLevelSelectTab)));
  // Initial values go in only after every bound widget exists. ShowStage then points the stack,
  // the list and the panel at stageNumber_, which starts at 1.
  ProcessInitialValues();
  ShowStage();
  SetDesignSize(QSize(560, 480));
}

frmS3::~frmS3() = default;

void frmS3::BuildSpecialStages(QWidget* frame) {
  tools_ = new SphereTools(this, QStringLiteral(":/editors/toolbar/frmS3.tlbObject.tolvar"));
  tools_->AddUndoKeys(frame);
  auto* row = new QHBoxLayout(frame);
  auto* left = new QVBoxLayout;
  QWidget* bar = tools_->Widget();
  // 176 by 30 pixels (6 × 28 + 8).
  bar->setFixedSize(6 * 28 + 8, 30);
  left->addWidget(bar);
  left->addWidget(BuildGrids());
  left->addStretch(1);
  row->addLayout(left);

  auto* right = new QVBoxLayout;
  auto* label = new QLabel(QLatin1String(kStageLabel));
  cboBonusRound = new QComboBox;
  cboBonusRound->setObjectName(QStringLiteral("cboBonusRound"));
  // List positions 0-7 stand for stages 1-8. StageChosen and ShowStage both rely on that offset of
  // one.
  for (const char* round : kRounds) cboBonusRound->addItem(QLatin1String(round));
  label->setBuddy(cboBonusRound);
  // activated fires only on the user's own choice, so ShowStage setting the index does not call
  // StageChosen again.
  connect(cboBonusRound, &QComboBox::activated, this, &frmS3::StageChosen);
  right->addWidget(label);
  right->addWidget(cboBonusRound);
  panel_ = new SphereStagePanel(*tools_, frame);
  panel_->setObjectName(QStringLiteral("picStagePanel"));
  // The panel calls this whenever it needs the trailer, so it always reads the trailer of the
  // stage shown at that moment.
  panel_->readTrailer = [this](Bytes& out) { return ReadTrailer(out); };
  right->addWidget(panel_);
  right->addStretch(1);
  // Every click goes to YellowClicked, and the kYellowClicks-th click reveals the tool.
  imgYellowOn = new ClickArea([this] { YellowClicked(); }, frame);
  imgYellowOn->setObjectName(QStringLiteral("imgYellowOn"));
  imgYellowOn->setFixedSize(SphereGrid::kCellSize, SphereGrid::kCellSize);
  right->addWidget(imgYellowOn, 0, Qt::AlignRight);
  row->addLayout(right, 1);
}

QWidget* frmS3::BuildGrids() {
  gridStack_ = new QStackedWidget;
  gridStack_->setObjectName(QStringLiteral("picBonusRound"));
  // Stages are numbered from 1. The grid for each stage goes into slot stage - 1 of grids_, and
  // its stack page has the same index.
  for (int stage = 1; stage <= kSonic3Stages; ++stage) {
    auto* grid = new SphereGrid;
    grid->setObjectName(Indexed("picBonusRound", stage));
    // A stage with a known start shows its arrow at that cell and facing; every other stage hides
    // the arrow.
    if (const auto start = Sonic3StageStart(stage)) {
      grid->SetArrow(start->cell, start->facing);
    } else {
      grid->HideArrow();
    }
    gridStack_->addWidget(grid);
    grids_[stage - 1] = grid;
    // The lambda captures the grid itself, so loading writes each field's cells into the grid it
    // belongs to.
    BindCustom(grid, [grid](const FieldValue& value) { grid->SetCodes(value.cells); });
    connect(grid, &SphereGrid::CellActivated, this, &frmS3::PlaceNewObject);
    // A single cell edit and a whole replaced layout both reach GridEdited with this grid's stage
    // number, not with the stage shown.
    connect(grid, &SphereGrid::CellChanged, this, [this, stage] { GridEdited(stage); });
    connect(grid, &SphereGrid::LayoutReplaced, this, [this, stage] { GridEdited(stage); });
    connect(grid, &SphereGrid::ToolRequested, tools_, &SphereTools::SelectTool);
  }
  // The stack takes its fixed size once, from the first grid's size hint.
  gridStack_->setFixedSize(grids_[0]->sizeHint());
  return gridStack_;
}

void frmS3::BuildLevelSelect(QWidget* frame) {
  auto* panel = new ScrollPanel(QStringLiteral("picLevelSelect2"), QStringLiteral("picLevelSelect"),
                                QStringLiteral("vscLevelSelect"), frame);
  auto* outer = new QVBoxLayout(frame);
  outer->addWidget(panel);
  auto* grid = new QGridLayout(panel->Content());
  grid->setVerticalSpacing(2);
  grid->addWidget(new QLabel(QLatin1String(kLevelSelectLabel)), 0, 0);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int box = 0; box < kSonic3LevelTexts; ++box) {
    auto* text = new QLineEdit;
    text->setObjectName(Indexed("txtLevelSelect", box));
    text->setFont(fixed);
    // The box is at least as wide as 17 "M" glyphs in the fixed font.
    text->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(17, QLatin1Char('M'))));
    grid->addWidget(text, box + 1, 0);
    Bind(text);
  }
  grid->setColumnStretch(1, 1);
  // One header row plus one row per text, kRowHeight each, plus 8. For example, fifteen texts give
  // 16 × 26 + 8 = 424 pixels.
  panel->SetContentHeight((kSonic3LevelTexts + 1) * kRowHeight + 8);
}

}  // namespace zelvane
