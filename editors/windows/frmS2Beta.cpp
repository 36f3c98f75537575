#include "editors/windows/frmS2Beta.h"

#include "editors/ScrollPanel.h"
#include "editors/core/Sonic2BetaLayout.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelvane {
namespace {

constexpr int kRows = 27;
constexpr int kLists = 25;
constexpr int kRowHeight = 26;

QString Indexed(const char* control, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(index);
}

}  // namespace

frmS2Beta::frmS2Beta(QWidget* parent)
    : EditorWindow(Sonic2BetaLayout(), Sonic2BetaInitialValues(),
                   QStringLiteral(":/editors/toolbar/frmS2Beta.tlbToolbar.tolvar"), parent) {
  TabStrip()->setObjectName(QStringLiteral("tabSonic2B"));
  BuildLevelSelect(AddFrame(QStringLiteral("fraSonic2B"), QStringLiteral("Level Select Editing"),
                            QStringLiteral("Click here to edit the bonus stages.")));
  ProcessInitialValues();
  setMinimumSize(480, 380);
}

void frmS2Beta::BuildLevelSelect(QWidget* frame) {
  auto* panel = new ScrollPanel(QStringLiteral("picLevelSelect2"), QStringLiteral("picLevelSelect"),
                                QStringLiteral("vscLevelSelect"), frame);
  (new QVBoxLayout(frame))->addWidget(panel);
  auto* grid = new QGridLayout(panel->Content());
  grid->setVerticalSpacing(2);
  grid->addWidget(new QLabel(QStringLiteral("Level Select Text:")), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Level to go to:")), 0, 1);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int row = 0; row < kRows; ++row) {
    auto* text = new QLineEdit;
    text->setObjectName(Indexed("txtLevelSelect", row));
    text->setFont(fixed);
    text->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(28, QLatin1Char('M'))));
    grid->addWidget(text, row + 1, 0);
    Bind(text);
    if (row >= kLists) continue;
    auto* list = new QComboBox;
    list->setObjectName(Indexed("cboLevelSelect", row));
    list->setProperty("Tag", QString::number(2 * row));
    grid->addWidget(list, row + 1, 1);
    Bind(list);
  }
  grid->setRowStretch(kRows + 1, 1);
  panel->SetContentHeight((kRows + 1) * kRowHeight + 8);
}

}  // namespace zelvane
