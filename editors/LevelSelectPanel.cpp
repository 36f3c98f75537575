// The level-select page the first game and the second game's beta share: a scrolled column of
// fixed-pitch texts, most of them with the list of the level they start.
#include "ui/EditorWindow.h"
#include "ui/ScrollPanel.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/SharedWidthList.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelvane {
namespace {

constexpr int kRowHeight = 26;

}  // namespace

void EditorWindow::AddLevelSelectPanel(QWidget* frame, int rows, int lists, int textChars) {
  auto* panel = new ScrollPanel(QStringLiteral("picLevelSelect2"), QStringLiteral("picLevelSelect"),
                                QStringLiteral("vscLevelSelect"), frame);
  (new QVBoxLayout(frame))->addWidget(panel);
  auto* grid = new QGridLayout(panel->Content());
  grid->setVerticalSpacing(2);
  grid->addWidget(new QLabel(QStringLiteral("Level Select Text:")), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Level to go to:")), 0, 1);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const int textWidth = QFontMetrics(fixed).horizontalAdvance(QString(textChars, QLatin1Char('M')));
  for (int row = 0; row < rows; ++row) {
    auto* text = new QLineEdit;
    text->setObjectName(Indexed("txtLevelSelect", row));
    text->setFont(fixed);
    text->setMinimumWidth(textWidth);
    grid->addWidget(text, row + 1, 0);
    Bind(text);
    if (row >= lists) continue;
    auto* list = new SharedWidthList;
    list->setObjectName(Indexed("cboLevelSelect", row));
    list->setProperty("Tag", QString::number(2 * row));
    grid->addWidget(list, row + 1, 1);
    Bind(list);
  }
  grid->setRowStretch(rows + 1, 1);  // rows packed at the top, not spread over the panel
  panel->SetContentHeight((rows + 1) * kRowHeight + 8);
}

}  // namespace zelvane
