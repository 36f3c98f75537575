/*
 * Three designer property pages: fonts, colours and the mouse icon. Each page copies the toolbar's
 * values into its own fields on SelectionChanged and edits that copy through dialogs. An accepted
 * choice marks the page with SetChanged(true). Apply writes the copy back to the toolbar, so
 * nothing reaches the toolbar before Apply.
 */
#include "toolbar/designer/DesignerPages.h"

#include "toolbar/PageDialogs.h"
#include "toolbar/PictureFile.h"
#include "toolbar/basGDI.h"

#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tolvar {
namespace {

constexpr const char* kFontNames[] = {"&Font:", "&ToolTipFont:"};
// The order here is the order of colours_ in SelectionChanged and Apply; a label moved here
// without moving the others would show and set the wrong colour.
constexpr const char* kColourNames[ColourPage::kCount] = {
    "&BackColor:",       "&HighlightColor:", "&ShadowColor:",       "HighlightD&arkColor:",
    "ShadowDar&kColor:", "Te&xtColor:",      "TextD&isabledColor:", "HotTra&ckingColor:"};

QString Text(const char* latin1) {
  return QString::fromLatin1(latin1);
}

QString Describe(const QFont& f) {
  QString s = QStringLiteral("%1, %2 pt").arg(f.family()).arg(f.pointSizeF());
  if (f.bold()) s += QStringLiteral(", bold");
  if (f.italic()) s += QStringLiteral(", italic");
  if (f.underline()) s += QStringLiteral(", underline");
  if (f.strikeOut()) s += QStringLiteral(", strikeout");
  return s;
}

// Red in the low byte and blue in bits 16 to 23, the layout TranslateColor reads for kind 0; the
// colour (255, 128, 0) gives 0x0080FF, and the alpha is dropped.
OleColor ToOle(const QColor& c) {
  return static_cast<OleColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// The accessible name is passed in because the button's own text, "...", says nothing about which
// value it chooses.
QPushButton* Chooser(QWidget* parent, const QString& accessibleName) {
  auto* b = new QPushButton(QStringLiteral("..."), parent);
  b->setMaximumWidth(32);
  b->setAccessibleName(accessibleName);
  return b;
}

}  // namespace

FontPage::FontPage(QWidget* parent) : PropertyPage(parent) {
  auto* form = new QFormLayout(this);
  for (int i = 0; i < 2; ++i) {
    auto* row = new QHBoxLayout;
    shown_[i] = new QLabel(this);
    // The row label without its mnemonic and colon becomes the button's accessible name: "&Font:"
    // gives "Font".
    auto* choose = Chooser(this, Text(kFontNames[i]).remove(u'&').remove(u':'));
    row->addWidget(shown_[i], 1);
    row->addWidget(choose);
    auto* label = new QLabel(Text(kFontNames[i]), this);
    label->setBuddy(choose);
    form->addRow(label, row);
    connect(choose, &QPushButton::clicked, this, [this, i] { Pick(i); });
  }
}

void FontPage::SelectionChanged() {
  if (!Toolbar()) return;
  // Index 0 is Font and index 1 is ToolTipFont, matching kFontNames and Apply.
  fonts_ = {Toolbar()->Font(), Toolbar()->ToolTipFont()};
  Show();
}

void FontPage::Pick(int which) {
  bool ok = false;
  // A cancelled dialog returns before the copy changes, so the page is not marked changed.
  const QFont chosen = QFontDialog::getFont(&ok, fonts_[which], this);
  if (!ok) return;
  fonts_[which] = chosen;
  Show();
  SetChanged(true);
}

void FontPage::Show() {
  for (int i = 0; i < 2; ++i) shown_[i]->setText(Describe(fonts_[i]));
}

void FontPage::Apply() {
  Toolbar()->SetFont(fonts_[0]);
  // SetToolTipFont takes a pointer, while SetFont takes the font itself.
  Toolbar()->SetToolTipFont(&fonts_[1]);
}

ColourPage::ColourPage(QWidget* parent) : PropertyPage(parent) {
  auto* form = new QFormLayout(this);
  for (int i = 0; i < kCount; ++i) {
    auto* row = new QHBoxLayout;
    swatches_[i] = new QFrame(this);
    swatches_[i]->setFrameShape(QFrame::Box);
    swatches_[i]->setFixedSize(40, 18);
    swatches_[i]->setAutoFillBackground(true);
    auto* choose = Chooser(this, Text(kColourNames[i]).remove(u'&').remove(u':'));
    row->addWidget(swatches_[i]);
    row->addWidget(choose);
    row->addStretch();
    auto* label = new QLabel(Text(kColourNames[i]), this);
    label->setBuddy(choose);
    form->addRow(label, row);
    connect(choose, &QPushButton::clicked, this, [this, i] { Pick(i); });
  }
}

void ColourPage::SelectionChanged() {
  _asxToolbar* t = Toolbar();
  if (!t) return;
  colours_ = {t->BackColor(),          t->HighlightColor(),  t->ShadowColor(),
              t->HighlightDarkColor(), t->ShadowDarkColor(), t->TextColor(),
              t->TextDisabledColor(),  t->HotTrackingColor()};
  for (int i = 0; i < kCount; ++i) Show(i);
}

void ColourPage::Show(int which) {
  QPalette pal = swatches_[which]->palette();
  // System colours are resolved through this page's palette, so a swatch shows what the colour
  // currently maps to, and an untranslatable colour shows black.
  pal.setColor(QPalette::Window, QColor::fromRgb(ToRgb(colours_[which], palette())));
  swatches_[which]->setPalette(pal);
}

void ColourPage::Pick(int which) {
  // The custom colours are read before the dialog and written back after it even when it is
  // cancelled, so custom colours edited in the dialog are kept either way.
  CustomColours custom = ReadCustomColours();
  const QColor initial = QColor::fromRgb(ToRgb(colours_[which], palette()));
  const std::optional<QColor> chosen = PageDialogs().Colour(this, initial, custom);
  WriteCustomColours(custom);
  if (!chosen) return;
  // A picked colour is stored as a plain RGB OLE colour, so choosing a colour replaces a system
  // colour with a fixed one.
  colours_[which] = ToOle(*chosen);
  Show(which);
  SetChanged(true);
}

void ColourPage::Apply() {
  _asxToolbar* t = Toolbar();
  // Redraw is turned off around the eight setters, so the toolbar repaints once in Refresh instead
  // of after each colour.
  t->SetRedraw(false);
  t->SetBackColor(colours_[0]);
  t->SetHighlightColor(colours_[1]);
  t->SetShadowColor(colours_[2]);
  t->SetHighlightDarkColor(colours_[3]);
  t->SetShadowDarkColor(colours_[4]);
  t->SetTextColor(colours_[5]);
  t->SetTextDisabledColor(colours_[6]);
  t->SetHotTrackingColor(colours_[7]);
  t->SetRedraw(true);
  t->Refresh();
}

PicturePage::PicturePage(QWidget* parent) : PropertyPage(parent) {
  auto* grid = new QGridLayout(this);
  picMouseIcon_ = new QLabel(this);
  picMouseIcon_->setFixedSize(40, 40);
  picMouseIcon_->setFrameShape(QFrame::Panel);
  picMouseIcon_->setFrameShadow(QFrame::Sunken);
  picMouseIcon_->setAlignment(Qt::AlignCenter);
  auto* browse = Chooser(this, QStringLiteral("Browse Picture"));
  browse->setToolTip(QStringLiteral("Browse Picture"));
  auto* clear = new QPushButton(QStringLiteral("X"), this);
  clear->setMaximumWidth(32);
  clear->setToolTip(QStringLiteral("Clear Picture"));
  clear->setAccessibleName(QStringLiteral("Clear Picture"));
  auto* label = new QLabel(QStringLiteral("&MouseIcon:"), this);
  label->setBuddy(browse);
  grid->addWidget(label, 0, 0);
  grid->addWidget(picMouseIcon_, 0, 1);
  grid->addWidget(browse, 0, 2);
  grid->addWidget(clear, 0, 3);
  grid->setColumnStretch(4, 1);
  grid->setRowStretch(1, 1);
  connect(browse, &QPushButton::clicked, this, [this] {
    const auto file = PageDialogs().OpenFile(
        this, QStringLiteral("Browse Picture"),
        QStringLiteral("Pictures (*.bmp *.dib *.gif *.ico *.jpg *.rle);;All Files (*)"));
    if (!file) return;
    QString why;
    PicturePtr picture = LoadPictureFile(*file, &why);
    // A picture that fails to load leaves the current icon untouched, and the warning names the
    // file and the reason LoadPictureFile gave.
    if (!picture)
      return PageDialogs().Message(this, QMessageBox::Warning, Caption(),
                                   QStringLiteral("The picture \"%1\" could not be loaded: %2")
                                       .arg(QFileInfo(*file).fileName(), why));
    icon_ = std::move(picture);
    Show();
    SetChanged(true);
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    // Clearing counts as a change, so Apply then sets a null mouse icon.
    icon_.reset();
    Show();
    SetChanged(true);
  });
}

void PicturePage::SelectionChanged() {
  if (!Toolbar()) return;
  icon_ = Toolbar()->MouseIcon();
  Show();
}

void PicturePage::Show() {
  // A missing icon and one with an empty image are both shown as a blank frame.
  if (!icon_ || icon_->image.isNull())
    picMouseIcon_->clear();
  else
    picMouseIcon_->setPixmap(QPixmap::fromImage(
        icon_->image.scaled(36, 36, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PicturePage::Apply() {
  Toolbar()->SetMouseIcon(icon_);
}

}  // namespace tolvar
