#include "editors/windows/frmS1.h"

#include "editors/ScrollPanel.h"
#include "editors/core/Sonic1Layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelvane {
namespace {

constexpr int kRows = 21;
constexpr int kLists = 20;
constexpr int kRowHeight = 26;

QString Indexed(const char* control, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(index);
}

}  // namespace

frmS1::frmS1(QWidget* parent)
    : EditorWindow(Sonic1Layout(), Sonic1InitialValues(),
                   QStringLiteral(":/editors/toolbar/frmS1.tlbToolbar.tolvar"), parent) {
  BuildLevelSelect(AddFrame(QStringLiteral("fraSonic1"), QStringLiteral("Level Select Editing"),
                            QStringLiteral("Click here to edit the bonus stages.")));
  BuildTitleCards(AddFrame(QStringLiteral("fraSonic1"), QStringLiteral("Zone Title Cards")));
  ProcessInitialValues();
  setMinimumSize(440, 300);
  SetPreferredSize(QSize(460, 560));
}

void frmS1::BuildLevelSelect(QWidget* frame) {
  auto* panel = new ScrollPanel(QStringLiteral("picLevelSelect2"), QStringLiteral("picLevelSelect"),
                                QStringLiteral("vscLevelSelect"), frame);
  auto* outer = new QVBoxLayout(frame);
  outer->addWidget(panel);
  auto* grid = new QGridLayout(panel->Content());
  grid->setVerticalSpacing(2);
  grid->addWidget(new QLabel(QStringLiteral("Level Select Text:")), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Level to go to:")), 0, 1);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int row = 0; row < kRows; ++row) {
    auto* text = new QLineEdit;
    text->setObjectName(Indexed("txtLevelSelect", row));
    text->setFont(fixed);
    text->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(25, QLatin1Char('M'))));
    grid->addWidget(text, row + 1, 0);
    Bind(text);
    if (row >= kLists) continue;
    auto* list = new QComboBox;
    list->setObjectName(Indexed("cboLevelSelect", row));
    list->setProperty("Tag", QString::number(2 * row));
    grid->addWidget(list, row + 1, 1);
    Bind(list);
  }
  grid->setRowStretch(kRows + 1, 1);  // rows packed at the top, not spread over the panel
  panel->SetContentHeight((kRows + 1) * kRowHeight + 8);
}

void frmS1::BuildTitleCards(QWidget* frame) {
  auto* layout = new QVBoxLayout(frame);
  chkShowTitleCards = new QCheckBox(QStringLiteral("Show Title Cards"));
  chkShowTitleCards->setObjectName(QStringLiteral("chkShowTitleCards"));
  chkClearTitleCards = new QCheckBox(QStringLiteral("Clear Title Cards after a few seconds"));
  chkClearTitleCards->setObjectName(QStringLiteral("chkClearTitleCards"));
  layout->addWidget(chkShowTitleCards);
  layout->addWidget(chkClearTitleCards);
  layout->addStretch(1);
  Bind(chkShowTitleCards);
  Bind(chkClearTitleCards);
}

}  // namespace zelvane
