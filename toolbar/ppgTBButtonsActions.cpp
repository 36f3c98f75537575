// The Buttons page's actions: moving through the list, Insert, Remove, Move, Swap, the pictures
// and the mask colour.
#include "toolbar/PageDialogs.h"
#include "toolbar/PictureFile.h"
#include "toolbar/basGDI.h"
#include "toolbar/ppgTBButtons.h"

#include <QApplication>
#include <QFileInfo>
#include <QScrollBar>

namespace tolvar {
namespace {

// The open-file dialog's filter: the system's list in Qt's form.
const QString kPictureFilter =
    QStringLiteral("Pictures (*.bmp *.dib *.gif *.ico *.jpg *.rle);;All Files (*)");

// OLE colours keep red in the low byte.
OleColor ToOle(const QColor& c) {
  // Red goes to the low byte and blue to the third; alpha is dropped. For example, red 0x12, green
  // 0x34, blue 0x56 gives 0x563412.
  return static_cast<OleColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Override cursors stack, so each constructor is paired with one restore, which also runs on early
// returns.
struct BusyCursor {
  BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

void ppgTBButtons::Say(int icon, const QString& text) {
  // The int is cast to QMessageBox::Icon, so callers pass QMessageBox values; the title is the
  // page's caption.
  PageDialogs().Message(this, static_cast<QMessageBox::Icon>(icon), Caption(), text);
}

void ppgTBButtons::OnScroll(int value) {
  // showing_ is set while Follow moves the bar, so those moves neither apply edits nor show the
  // button twice.
  if (showing_) return;
  BusyCursor busy;
  // Pending edits are applied to the button they were made on before the new one is loaded.
  if (Changed() && value != current_) ApplyChanges();
  ShowIndex(value);
}

void ppgTBButtons::ApplyPending() {
  // Each list action calls this before it reorders buttons, so edits land on the right button
  // before the indices shift.
  if (Changed()) ApplyChanges();
}

// Shows `index` with the scroll bar's range following the toolbar's count.
void ppgTBButtons::Follow(int index) {
  _asxToolbar* t = Toolbar();
  showing_ = true;
  // The minimum of 1 keeps the range valid when the toolbar has no buttons.
  hsbIDX->setRange(1, std::max<int>(1, t->ButtonCount()));
  hsbIDX->setValue(index);
  showing_ = false;
  ShowIndex(index);
}

void ppgTBButtons::Insert() {
  _asxToolbar* t = Toolbar();
  if (!t) return;
  ApplyPending();
  // AddButton returns the new count and runs only while fewer than 32767 buttons exist.
  const int count = t->ButtonCount() < 32767 ? t->AddButton() : 0;
  if (count <= 0) return Say(QMessageBox::Critical, QStringLiteral("Unable to add button"));
  // The new button is added last, then swapped into the slot after the current one. With 5 buttons
  // and current 2, button 6 swaps with 3, and the old third button goes to the end.
  const int target = std::min(current_ + 1, count);
  if (target != count) t->SwapButton(count, target);
  Follow(target);
}

void ppgTBButtons::Remove() {
  _asxToolbar* t = Toolbar();
  ApplyPending();
  if (t->DeleteButton(current_) == -1)
    return Say(QMessageBox::Critical, QStringLiteral("Unable to delete button"));
  // The same index shows the next button; after deleting the last of 4, the index is clamped to 3.
  Follow(std::clamp<int>(current_, 1, std::max<int>(1, t->ButtonCount())));
}

void ppgTBButtons::MoveLeft() {
  // This is checked before ApplyPending, so a refused move leaves the edits pending.
  if (current_ <= 1)
    return Say(QMessageBox::Warning, QStringLiteral("Button cannot be moved any further left."));
  ApplyPending();
  Toolbar()->SwapButton(current_, current_ - 1);
  Follow(current_ - 1);
}

void ppgTBButtons::MoveRight() {
  if (current_ >= Toolbar()->ButtonCount())
    return Say(QMessageBox::Warning, QStringLiteral("Button cannot be moved any further right."));
  ApplyPending();
  Toolbar()->SwapButton(current_, current_ + 1);
  Follow(current_ + 1);
}

void ppgTBButtons::Swap() {
  _asxToolbar* t = Toolbar();
  const std::optional<QString> answer = PageDialogs().Input(
      this, QStringLiteral("Swap Button"),
      QStringLiteral("Swap button %1 with which index?\nPlese select a position between 1 and %2")
          .arg(current_)
          .arg(t->ButtonCount()));
  if (!answer || answer->trimmed().isEmpty()) return;
  bool ok = false;
  const int target = answer->trimmed().toInt(&ok);
  // A target equal to the current button is accepted.
  if (!ok || target < 1 || target > t->ButtonCount())
    return Say(QMessageBox::Warning, QStringLiteral("Value entered out of range."));
  ApplyPending();
  t->SwapButton(current_, target);
  Follow(target);
}

void ppgTBButtons::BrowsePicture(int which) {
  const std::optional<QString> file =
      PageDialogs().OpenFile(this, QStringLiteral("Browse Picture"), kPictureFilter);
  if (!file) return;
  QString why;
  PicturePtr picture = LoadPictureFile(*file, &why);
  if (!picture)
    return Say(QMessageBox::Warning, QStringLiteral("The picture \"%1\" could not be loaded: %2")
                                         .arg(QFileInfo(*file).fileName(), why));
  // Only the page's copy changes; the toolbar receives it through Apply.
  pictures_[which] = std::move(picture);
  ShowPicture(which);
  SetChanged(true);
}

void ppgTBButtons::ClearPicture(int which) {
  // Clearing an empty slot does not mark the page changed.
  if (!pictures_[which]) return;
  pictures_[which].reset();
  ShowPicture(which);
  SetChanged(true);
}

void ppgTBButtons::BrowseColour() {
  CustomColours custom = ReadCustomColours();
  const QColor initial = QColor::fromRgb(ToRgb(maskColour_, palette()));
  const std::optional<QColor> chosen = PageDialogs().Colour(this, initial, custom);
  // The custom colours are written back whether or not a colour was chosen.
  WriteCustomColours(custom);
  if (!chosen) return;
  maskColour_ = ToOle(*chosen);
  ShowMaskColour();
  SetChanged(true);
}

}  // namespace tolvar
