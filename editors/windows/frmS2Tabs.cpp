// frmS2's level icons, copyright date and cheat codes.
#include "common/Hex.h"
#include "editors/core/Sonic2Layout.h"
#include "editors/windows/frmS2.h"
#include "editors/windows/frmS2Texts.h"
#include "ui/ScrollPanel.h"
#include "ui/platform/QtText.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelvane {
namespace {

constexpr int kIconRowHeight = 34;
// Base offset for the icon lists; each Tag is a field offset minus this value.
constexpr std::uint64_t kIcons = 0x96D8;
const QSize kIconSize(32, 24);

// imgS2LevelIcons: the picture of each key, in the image list's order.
const QList<QIcon>& LevelIconPictures() {
  // Built on the first call and shared after that: one icon per key of kSonic2IconKeys, loaded
  // from ":/editors/levelicons/<key>.png".
  static const QList<QIcon> pictures = [] {
    QList<QIcon> icons;
    for (const std::string_view key : kSonic2IconKeys) {
      icons << QIcon(QStringLiteral(":/editors/levelicons/%1.png")
                         .arg(QLatin1String(key.data(), static_cast<int>(key.size()))));
    }
    return icons;
  }();
  return pictures;
}

}  // namespace

// Each item shows only its picture; its key stays with it for the tooltip, screen readers and
// the item's data.
QComboBox* frmS2::AddIconList(const QString& name) {
  QComboBox* list = AddList(name);
  list->setIconSize(kIconSize);
  for (int item = 0; item < list->count(); ++item) {
    const QString key = list->itemText(item);
    // QList::value gives an empty icon for an item past the end of the list, so any extra items
    // get no picture.
    list->setItemIcon(item, LevelIconPictures().value(item));
    // The key is copied into three roles before the next line clears the visible text, which would
    // otherwise lose it.
    list->setItemData(item, key, Qt::UserRole);
    list->setItemData(item, key, Qt::ToolTipRole);
    list->setItemData(item, key, Qt::AccessibleTextRole);
    list->setItemText(item, QString());
  }
  // The icon width plus 40 pixels of room for the arrow: 72 pixels.
  list->setMinimumWidth(kIconSize.width() + 40);
  return list;
}

void frmS2::BuildLevelIcons(QWidget* frame) {
  auto* panel = new ScrollPanel(QStringLiteral("picLevelIcons1"), QStringLiteral("picLevelIcons"),
                                QStringLiteral("vscLevelIcons"), frame);
  (new QVBoxLayout(frame))->addWidget(panel);
  auto* grid = new QGridLayout(panel->Content());
  grid->setVerticalSpacing(2);
  for (int row = 0; row < 13; ++row) {
    auto* label = new QLabel(QString::fromUtf8(frmS2Texts::kIconRows[row]));
    label->setObjectName(Indexed("lblLevelIcons", row));
    QComboBox* list = AddIconList(Indexed("cboLevelIcons", row));
    const FieldSpec& field = Model().Layout().fields[IndexOf(list)];
    // The Tag is "relative offset|width"; a field at kIcons + 3 with width 1 gives "3|1".
    list->setProperty("Tag", QStringLiteral("%1|%2").arg(field.offset - kIcons).arg(field.width));
    label->setBuddy(list);
    grid->addWidget(label, row, 0);
    grid->addWidget(list, row, 1, Qt::AlignLeft);
  }
  // An empty third column takes the spare width, so the lists stay at the left.
  grid->setColumnStretch(2, 1);
  // Thirteen rows of 34 pixels plus 8 gives 450.
  panel->SetContentHeight(13 * kIconRowHeight + 8);
}

void frmS2::BuildCopyright(QWidget* frame) {
  auto* layout = new QVBoxLayout(frame);
  auto* date = new QLineEdit;
  date->setObjectName(QStringLiteral("txtCopyrightDate"));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  date->setFont(fixed);
  // Wide enough for 14 fixed-width characters.
  date->setFixedWidth(QFontMetrics(fixed).horizontalAdvance(QString(14, QLatin1Char('M'))));
  Bind(date);
  layout->addWidget(date);
  layout->addStretch(1);
}

void frmS2::BuildCheats(QWidget* frame) {
  auto* layout = new QVBoxLayout(frame);
  const auto cheat = [this](int index) {
    QComboBox* list = AddList(Indexed("cboCheat", index));
    list->setProperty(
        "Tag", QStringLiteral("B|") + QString::fromStdString(HexDigits(
                                          Model().Layout().fields[IndexOf(list)].offset, 6)));
    return list;
  };
  auto* levelSelect = new QGroupBox(QString::fromUtf8(frmS2Texts::kLevelSelectFrame));
  auto* top = new QGridLayout(levelSelect);
  for (const int index : {0, 1, 2, 3}) top->addWidget(cheat(index), 0, index);
  auto* debug = new QGroupBox(QString::fromUtf8(frmS2Texts::kDebugFrame));
  auto* rows = new QGridLayout(debug);
  // The debug box's top row holds cheats 7, 6, 5 and 4 in that order, and its second row holds 8
  // to 11; the level-select box holds 0 to 3.
  const int topRow[] = {7, 6, 5, 4};
  for (int column = 0; column < 4; ++column) rows->addWidget(cheat(topRow[column]), 0, column);
  for (int column = 0; column < 4; ++column) rows->addWidget(cheat(8 + column), 1, column);
  layout->addWidget(levelSelect);
  layout->addWidget(debug);
  layout->addStretch(1);
}

}  // namespace zelvane
