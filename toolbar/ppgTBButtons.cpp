// The Buttons page: its controls, and filling them from the current button.
#include "toolbar/ppgTBButtons.h"

#include "toolbar/basGDI.h"
#include "toolbar/ppgTBGeneral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>

namespace tolvar {
namespace {

// The page's names and captions are char literals, and Latin-1 decoding maps each byte to the
// character of the same number.
QString Text(const char* latin1) {
  return QString::fromLatin1(latin1);
}

// Builds per-slot object names, e.g. Numbered("picImg", 2) gives "picImg2".
QString Numbered(const char* name, int i) {
  return Text(name) + QString::number(i);
}

// Order matches pictures_ and the toolbar members: slot 0 normal, 1 over, 2 down, as in LoadFields
// and Apply.
constexpr const char* kFrames[] = {"&Picture:", "PictureO&ver:", "Pictu&reDown:"};
// Insert, Remove, Move Left, Move Right, Swap: caption and tooltip.
constexpr const char* kActions[][2] = {{"&Insert", "Add Button"},
                                       {"Re&move", "Remove Button"},
                                       {"Move &Left", "Move Button Left"},
                                       {"Move Right", "Move Button Right"},
                                       {"Swap...", "Move Button to specified location"}};

}  // namespace

// The grid must be installed on the page before AddText and AddCheck run, because both find it
// through layout() with an unchecked static_cast.
ppgTBButtons::ppgTBButtons(QWidget* parent) : PropertyPage(parent) {
  setObjectName(QStringLiteral("ppgTBButtons"));
  auto* grid = new QGridLayout(this);
  auto* indexLabel = new QLabel(QStringLiteral("Index:"), this);
  hsbIDX = new QScrollBar(Qt::Horizontal, this);
  hsbIDX->setObjectName(QStringLiteral("hsbIDX"));
  hsbIDX->setFocusPolicy(Qt::StrongFocus);  // the arrow keys step through the buttons
  txtIDX = new QLineEdit(this);
  txtIDX->setObjectName(QStringLiteral("txtIDX"));
  txtIDX->setReadOnly(true);
  txtIDX->setMaximumWidth(60);
  txtIDX->setAccessibleName(QStringLiteral("Index"));
  indexLabel->setBuddy(hsbIDX);
  grid->addWidget(indexLabel, 0, 0);
  grid->addWidget(hsbIDX, 0, 1);
  grid->addWidget(txtIDX, 0, 2);
  connect(hsbIDX, &QScrollBar::valueChanged, this, [this](int v) { OnScroll(v); });

  cboStyle = new QComboBox(this);
  cboStyle->setObjectName(QStringLiteral("cboStyle"));
  // Items in the order of IFCTBButtonStyles (0, 1, 2), so the combo index equals the button style
  // value in both LoadFields and Apply.
  for (const char* item : {" tbbsPlaceholder", " tbbsButton", " tbbsSeparator"})
    cboStyle->addItem(Text(item));
  auto* styleLabel = new QLabel(QStringLiteral("&Style:"), this);
  styleLabel->setBuddy(cboStyle);
  grid->addWidget(styleLabel, 1, 0);
  grid->addWidget(cboStyle, 1, 1);
  WatchEdits(cboStyle);
  txtKey = AddText("txtKey", "&Key:", 2);
  txtCaption = AddText("txtCaption", "&Caption:", 3);
  txtToolTipText = AddText("txtToolTipText", "&ToolTipText:", 4);
  txtWidth = AddText("txtWidth", "&Width:", 5);
  txtDescription = AddText("txtDescription", "&Description:", 6);
  txtGroupID = AddText("txtGroupID", "&GroupID:", 7);
  // Accepts up to six digits with an optional point and up to three decimals, e.g. "12.5"; "-3" or
  // "1.2345" are refused, and empty text passes through.
  txtWidth->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,6}([.][0-9]{0,3})?")), txtWidth));
  AcceptDigitsOnly(txtGroupID);

  chkEnabled = AddCheck("chkEnabled", "&Enabled", 1, 3);
  chkChecked = AddCheck("chkChecked", "C&hecked", 2, 3);
  chkVisible = AddCheck("chkVisible", "&Visible", 3, 3);
  chkCaption = AddCheck("chkCaption", "Alwa&ysShowCaption", 4, 3);
  chkUseMask = AddCheck("chkUseMask", "&UseMaskColor", 5, 3);
  // ShowPicture reads this check box, so toggling it redraws all three previews with or without
  // the mask applied.
  connect(chkUseMask, &QCheckBox::toggled, this, [this] {
    for (int p = 0; p < 3; ++p) ShowPicture(p);
  });
  auto* colourRow = new QHBoxLayout;
  auto* colourLabel = new QLabel(QStringLiteral("C&olour:"), this);
  shpCol = new QFrame(this);
  shpCol->setObjectName(QStringLiteral("shpCol"));
  shpCol->setFrameShape(QFrame::Box);
  shpCol->setFixedSize(40, 18);
  shpCol->setAutoFillBackground(true);
  cmdBrowse = new QPushButton(QStringLiteral("..."), this);
  cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
  cmdBrowse->setMaximumWidth(32);
  cmdBrowse->setToolTip(QStringLiteral("Choose Colour"));
  cmdBrowse->setAccessibleName(QStringLiteral("Choose Colour"));
  colourLabel->setBuddy(cmdBrowse);
  colourRow->addWidget(colourLabel);
  colourRow->addWidget(shpCol);
  colourRow->addWidget(cmdBrowse);
  colourRow->addStretch();
  // Row 6, column 3 puts the colour swatch beside the Description field, below the check boxes in
  // the same column.
  grid->addLayout(colourRow, 6, 3);
  connect(cmdBrowse, &QPushButton::clicked, this, [this] { BrowseColour(); });

  auto* pictures = new QWidget(this);
  BuildPictureFrames(pictures);
  grid->addWidget(pictures, 8, 0, 1, 4);
  auto* actions = new QWidget(this);
  BuildActions(actions);
  grid->addWidget(actions, 9, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  // Editing stays off until SelectionChanged finds a toolbar with a button to show.
  SetEditingEnabled(false);
}

QString ppgTBButtons::Caption() const {
  return QStringLiteral("Buttons");
}

QLineEdit* ppgTBButtons::AddText(const char* name, const char* label, int row) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(Text(name));
  auto* caption = new QLabel(Text(label), this);
  caption->setBuddy(edit);
  // The cast assumes the QGridLayout the constructor set on the page; called before that, it would
  // not be a grid.
  auto* grid = static_cast<QGridLayout*>(layout());
  grid->addWidget(caption, row, 0);
  grid->addWidget(edit, row, 1, 1, 2);
  SelectAllOnFocus(edit);
  WatchEdits(edit);
  return edit;
}

QCheckBox* ppgTBButtons::AddCheck(const char* name, const char* caption, int row, int column) {
  auto* check = new QCheckBox(Text(caption), this);
  check->setObjectName(Text(name));
  static_cast<QGridLayout*>(layout())->addWidget(check, row, column);
  WatchEdits(check);
  return check;
}

void ppgTBButtons::BuildPictureFrames(QWidget* host) {
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    fraPicture[i] = new QGroupBox(Text(kFrames[i]), host);
    fraPicture[i]->setObjectName(Numbered("fraPicture", i));
    auto* frame = new QHBoxLayout(fraPicture[i]);
    picImg[i] = new QLabel(fraPicture[i]);
    picImg[i]->setObjectName(Numbered("picImg", i));
    picImg[i]->setFixedSize(40, 40);
    picImg[i]->setFrameShape(QFrame::Panel);
    picImg[i]->setFrameShadow(QFrame::Sunken);
    picImg[i]->setAlignment(Qt::AlignCenter);
    btnBrowse[i] = new QPushButton(QStringLiteral("..."), fraPicture[i]);
    btnBrowse[i]->setObjectName(Numbered("btnBrowse", i));
    btnBrowse[i]->setToolTip(QStringLiteral("Browse Picture"));
    btnBrowse[i]->setAccessibleName(QStringLiteral("Browse Picture"));
    btnClear[i] = new QPushButton(QStringLiteral("X"), fraPicture[i]);
    btnClear[i]->setObjectName(Numbered("btnClear", i));
    btnClear[i]->setToolTip(QStringLiteral("Clear Picture"));
    btnClear[i]->setAccessibleName(QStringLiteral("Clear Picture"));
    for (auto* b : {btnBrowse[i], btnClear[i]}) b->setMaximumWidth(32);
    frame->addWidget(picImg[i]);
    frame->addWidget(btnBrowse[i]);
    frame->addWidget(btnClear[i]);
    row->addWidget(fraPicture[i]);
    // The frame's mnemonic leads to its Browse button.
    fraPicture[i]->setFocusProxy(btnBrowse[i]);
    // i is captured by value, so each Browse and Clear button acts on its own picture slot.
    connect(btnBrowse[i], &QPushButton::clicked, this, [this, i] { BrowsePicture(i); });
    connect(btnClear[i], &QPushButton::clicked, this, [this, i] { ClearPicture(i); });
  }
}

void ppgTBButtons::BuildActions(QWidget* host) {
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 5; ++i) {
    btnAction[i] = new QPushButton(Text(kActions[i][0]), host);
    btnAction[i]->setObjectName(Numbered("btnAction", i));
    btnAction[i]->setToolTip(Text(kActions[i][1]));
    row->addWidget(btnAction[i]);
  }
  // Button order follows kActions: 0 Insert, 1 Remove, 2 Move Left, 3 Move Right, 4 Swap.
  connect(btnAction[0], &QPushButton::clicked, this, [this] { Insert(); });
  connect(btnAction[1], &QPushButton::clicked, this, [this] { Remove(); });
  connect(btnAction[2], &QPushButton::clicked, this, [this] { MoveLeft(); });
  connect(btnAction[3], &QPushButton::clicked, this, [this] { MoveRight(); });
  connect(btnAction[4], &QPushButton::clicked, this, [this] { Swap(); });
}

void ppgTBButtons::SelectionChanged() {
  _asxToolbar* t = Toolbar();
  // Insert depends only on there being a toolbar, so it stays usable on a toolbar with no buttons;
  // SetEditingEnabled never touches it.
  btnAction[0]->setEnabled(t != nullptr);
  if (!t) return SetEditingEnabled(false);
  // The button shown stays shown when it is still there (after an Apply, say).
  const int index = std::clamp<int>(current_, 1, std::max<int>(1, t->ButtonCount()));
  // showing_ is true only while the scroll bar is moved here; ShowIndex then runs once below.
  showing_ = true;
  hsbIDX->setRange(1, std::max<int>(1, t->ButtonCount()));
  hsbIDX->setValue(index);
  showing_ = false;
  // Called directly because setValue emits valueChanged only when the value actually changes, e.g.
  // when the index stays 1.
  ShowIndex(index);
}

void ppgTBButtons::SetEditingEnabled(bool enabled) {
  // The index scroll bar, the index box and Insert are left out, so the user can still move
  // between buttons and add one while editing is off.
  for (QWidget* w : std::initializer_list<QWidget*>{
           cboStyle,       txtKey,       txtCaption,   txtToolTipText, txtWidth,
           txtDescription, txtGroupID,   chkEnabled,   chkChecked,     chkVisible,
           chkCaption,     chkUseMask,   cmdBrowse,    fraPicture[0],  fraPicture[1],
           fraPicture[2],  btnAction[1], btnAction[2], btnAction[3],   btnAction[4]})
    w->setEnabled(enabled);
}

void ppgTBButtons::ShowIndex(int index) {
  _asxToolbar* t = Toolbar();
  current_ = index;
  txtIDX->setText(QString::number(index));
  // This also catches an empty toolbar: SelectionChanged passes index 1 when ButtonCount is 0, so
  // editing turns off and the message appears.
  if (!t || index > t->ButtonCount()) {
    SetEditingEnabled(false);
    Say(QMessageBox::Critical, QStringLiteral("Button index '%1' not found.").arg(index));
    return;
  }
  SetEditingEnabled(true);
  // Move Left needs a button before this one and Move Right one after it; at index 3 of 3 only
  // Move Left is active.
  btnAction[2]->setEnabled(index > 1);
  btnAction[3]->setEnabled(index < t->ButtonCount());
  LoadFields();
}

void ppgTBButtons::LoadFields() {
  _asxToolbar* t = Toolbar();
  const int i = current_;
  cboStyle->setCurrentIndex(t->ButtonStyle(i));
  txtKey->setText(t->ButtonKey(i));
  txtCaption->setText(t->ButtonCaption(i));
  txtToolTipText->setText(t->ButtonToolTipText(i));
  // Shows the start of a tooltip longer than the field instead of its end.
  txtToolTipText->setCursorPosition(0);
  txtWidth->setText(QString::number(t->ButtonPlaceholderWidth(i)));
  txtDescription->setText(t->ButtonDescription(i));
  txtGroupID->setText(QString::number(t->ButtonGroupID(i)));
  chkEnabled->setChecked(t->ButtonEnabled(i));
  chkChecked->setChecked(t->ButtonChecked(i));
  chkVisible->setChecked(t->ButtonVisible(i));
  chkCaption->setChecked(t->ButtonAlwaysShowCaption(i));
  chkUseMask->setChecked(t->ButtonUseMaskColor(i));
  // The mask colour lives in maskColour_, not in a widget; ShowMaskColour and ShowPicture read it
  // and Apply writes it back.
  maskColour_ = t->ButtonMaskColor(i);
  ShowMaskColour();
  // Holds the toolbar's own shared picture objects; Apply passes these pointers back.
  pictures_ = {t->ButtonPicture(i), t->ButtonPictureOver(i), t->ButtonPictureDown(i)};
  for (int p = 0; p < 3; ++p) ShowPicture(p);
}

void ppgTBButtons::ShowMaskColour() {
  QPalette pal = shpCol->palette();
  pal.setColor(QPalette::Window, QColor::fromRgb(ToRgb(maskColour_, palette())));
  shpCol->setPalette(pal);
}

void ppgTBButtons::ShowPicture(int which) {
  const PicturePtr& p = pictures_[which];
  // A missing picture or an empty image leaves a blank preview.
  if (!p || p->image.isNull()) {
    picImg[which]->clear();
    return;
  }
  const QSize room = picImg[which]->contentsRect().size();
  // ARGB32 carries an alpha channel, which setAlphaChannel below needs in order to make pixels
  // see-through.
  QImage shown = p->image.convertToFormat(QImage::Format_ARGB32);
  if (chkUseMask->isChecked()) {
    // Shown as the toolbar shows it: the mask colour see-through.
    const QImage mask = shown.createMaskFromColor(ToRgb(maskColour_, palette()), Qt::MaskOutColor);
    shown.setAlphaChannel(mask);
  }
  // Only shrinks: a 16x16 picture shows at its own size, while a 64x32 one is scaled down, keeping
  // its proportions, to fit inside the 40x40 label's frame.
  if (shown.width() > room.width() || shown.height() > room.height())
    shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  picImg[which]->setPixmap(QPixmap::fromImage(shown));
}

void ppgTBButtons::Apply() {
  _asxToolbar* t = Toolbar();
  const int i = current_;
  // Writes nothing when current_ is no longer a valid button number, e.g. after buttons were
  // removed elsewhere.
  if (i < 1 || i > t->ButtonCount()) return;
  // currentIndex() is -1 when no item is selected; that case is stored as style 0.
  t->SetButtonStyle(i, std::max(0, cboStyle->currentIndex()));
  t->SetButtonKey(i, txtKey->text());
  t->SetButtonCaption(i, txtCaption->text());
  t->SetButtonToolTipText(i, txtToolTipText->text());
  // Empty text converts to 0.
  t->SetButtonPlaceholderWidth(i, txtWidth->text().toFloat());
  t->SetButtonDescription(i, txtDescription->text());
  // Caps the group at 32767 so the int16_t cast keeps its value: "40000" becomes 32767, and digits
  // beyond int's range make toInt return 0.
  t->SetButtonGroupID(i, static_cast<int16_t>(std::min(txtGroupID->text().toInt(), 32767)));
  t->SetButtonEnabled(i, chkEnabled->isChecked());
  t->SetButtonChecked(i, chkChecked->isChecked());
  t->SetButtonVisible(i, chkVisible->isChecked());
  t->SetButtonAlwaysShowCaption(i, chkCaption->isChecked());
  t->SetButtonUseMaskColor(i, chkUseMask->isChecked());
  t->SetButtonMaskColor(i, maskColour_);
  // The same shared pointers go back, so the page and the toolbar keep referring to one Picture
  // each.
  t->SetButtonPicture(i, pictures_[0]);
  t->SetButtonPictureOver(i, pictures_[1]);
  t->SetButtonPictureDown(i, pictures_[2]);
}

}  // namespace tolvar
