// The button list: finding, adding, deleting and moving buttons, and the indexed properties.
#include "toolbar/asxToolbar.h"

#include <tolvar/Error.h>
#include "toolbar/ErrorReporting.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tolvar {
namespace {

// The leading decimal number of a text, as a host's Val() reads it; 0 when there is none.
double LeadingNumber(const QString& text) {
  // The text is trimmed first, so leading spaces are ignored.
  const QByteArray s = text.trimmed().toLatin1();
  qsizetype end = 0;
  if (end < s.size() && (s[end] == '+' || s[end] == '-')) ++end;
  const qsizetype digitsFrom = end;
  while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) != 0)) ++end;
  if (end < s.size() && s[end] == '.') {
    ++end;
    while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) != 0)) ++end;
  }
  // A sign with no digits after it, such as "+", yields 0. ".5" still yields 0.5, because the dot
  // and the digits move end past digitsFrom.
  if (end == digitsFrom) return 0;
  bool ok = false;
  const double v = s.left(end).toDouble(&ok);
  return ok ? v : 0;
}

// Only numeric variants can count as zero; the string "0" gives false.
bool IsNumberZero(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
      return v.toDouble() == 0;
    default:
      return false;
  }
}

}  // namespace

// Any text that starts with a non-zero number is read as an index, so "2.6" gives 3 and a key such
// as "5abc" is taken as 5 and never looked up. Other text matches keys without regard to case, and
// the first match wins. A numeric 0 returns 0 silently, while an unmatched string raises
// kErrKeyNotFound.
int16_t asxToolbar::KeyToIndex(const QVariant& Index) {
  const QString text = Index.toString();
  const double number = LeadingNumber(text);
  if (number != 0) {
    // nearbyint uses the current rounding mode, which rounds to nearest by default, so 2.5 becomes
    // 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(number);
    return static_cast<int16_t>(std::clamp(rounded, -32768.0, 32767.0));
  }
  const QString upper = text.toUpper();
  for (int i = 0; i < ButtonCount(); ++i)
    if (buttons_[i]->Key.toUpper() == upper) return static_cast<int16_t>(i + 1);
  if (!IsNumberZero(Index))
    RaiseError(QStringLiteral("KeyToIndex"), kErrKeyNotFound,
               QStringLiteral("Element not found. Key is missing or illegal."));
  return 0;
}

clsBSButton& asxToolbar::At(const QVariant& Index, const char* member) {
  const int i = KeyToIndex(Index);
  if (!InRange(i))
    throw TolvarError(kErrSubscript, ErrorSource(QLatin1String(member)),
                      PlatformErrorText(kErrSubscript));
  return *buttons_[i - 1];
}

void asxToolbar::Relayout() {
  autoSizeApplied_ = false;
  Refresh();
}

void asxToolbar::RepaintOne(int index) {
  flatRest_ = true;
  RefreshButton(index, false, false);
  flatRest_ = false;
}

int16_t asxToolbar::AddButton() {
  return AddButtonEx();
}

int16_t asxToolbar::AddButtonEx(const QString& Key, int32_t Style, PicturePtr Picture,
                                const QString& ToolTipText, OleColor MaskColor, bool UseMaskColor,
                                const QString& Caption, bool Checked, bool Enabled,
                                float PlaceholderWidth, bool Visible) {
  auto b = std::make_unique<clsBSButton>();
  const bool redraw = redraw_;
  // Redraw stays off while the new button is filled and is restored before the single Refresh
  // below.
  redraw_ = false;
  b->Key = Key;
  b->Style = static_cast<IFCTBButtonStyles>(Style);
  b->SetAPicture(0, std::move(Picture));
  b->ToolTipText = ToolTipText;
  b->MaskColor = MaskColor;
  b->UseMaskColor = UseMaskColor;
  b->Caption = Caption;
  b->Checked = Checked;
  b->Enabled = Enabled;
  b->PlaceholderSize = PlaceholderWidth;
  b->Visible = Visible;
  buttons_.push_back(std::move(b));
  autoSizeApplied_ = false;
  redraw_ = redraw;
  Refresh();
  NotifyAccessible(QAccessible::ObjectReorder);
  Changed(QStringLiteral("ButtonCount"));
  // The new button is last, so the count is also its index.
  return ButtonCount();
}

int16_t asxToolbar::IsWithinButton(float X, float Y) const {
  for (int i = 0; i < ButtonCount(); ++i) {
    const auto& b = *buttons_[i];
    if (!b.Visible) continue;
    // Bounds are inclusive: ClientLeft 10 with ClientWidth 20 covers x from 10 to 29.
    if (X >= b.ClientLeft && X <= b.ClientLeft + b.ClientWidth - 1 && Y >= b.ClientTop &&
        Y <= b.ClientTop + b.ClientHeight - 1)
      return static_cast<int16_t>(i + 1);
  }
  return 0;
}

// Moves one step at a time by swapping neighbours. Moving from 2 to 5 swaps 2 with 3, then 3 with
// 4, then 4 with 5, so buttons 3 to 5 each shift down one. When from equals to, nothing moves.
void asxToolbar::MoveButton(int from, int to) {
  const int step = from < to ? 1 : -1;
  for (int p = from; p != to; p += step) std::swap(buttons_[p - 1], buttons_[p + step - 1]);
}

int16_t asxToolbar::DeleteButton(const QVariant& Index) {
  const int i = KeyToIndex(Index);
  if (!InRange(i)) {
    RaiseError(QStringLiteral("DeleteButton"), kErrInvalidValue);
    return -1;
  }
  // Moving the button to the end first keeps the others in order, so pop_back removes exactly that
  // one.
  MoveButton(i, ButtonCount());
  buttons_.pop_back();
  NotifyAccessible(QAccessible::ObjectReorder);
  Changed(QStringLiteral("ButtonCount"));
  Refresh();
  autoSizeApplied_ = false;
  return ButtonCount();
}

int16_t asxToolbar::SwapButton(const QVariant& CurIndex, const QVariant& NewIndex) {
  const int from = KeyToIndex(CurIndex);
  const int to = KeyToIndex(NewIndex);
  if (!InRange(from) || !InRange(to)) {
    RaiseError(QStringLiteral("SwapButton"), kErrInvalidValue);
    return 0;
  }
  // With buttons A, B and C, moving 1 to 3 gives B, C, A.
  MoveButton(from, to);
  Refresh();
  NotifyAccessible(QAccessible::ObjectReorder);
  return static_cast<int16_t>(to);
}

clsBSButton* asxToolbar::Button(const QVariant& Index) {
  return &At(Index, "Button");
}

float asxToolbar::TwipsX() const {
  return 1440.0f / static_cast<float>(logicalDpiX());
}
float asxToolbar::TwipsY() const {
  return 1440.0f / static_cast<float>(logicalDpiY());
}

// A ClientLeft of 10 pixels at 96 DPI gives 150 twips.
float asxToolbar::ButtonClientLeft(const QVariant& Index) {
  return At(Index, "ButtonClientLeft").ClientLeft * TwipsX();
}
float asxToolbar::ButtonClientTop(const QVariant& Index) {
  return At(Index, "ButtonClientTop").ClientTop * TwipsY();
}
float asxToolbar::ButtonClientWidth(const QVariant& Index) {
  return At(Index, "ButtonClientWidth").ClientWidth * TwipsX();
}
float asxToolbar::ButtonClientHeight(const QVariant& Index) {
  return At(Index, "ButtonClientHeight").ClientHeight * TwipsY();
}

float asxToolbar::PictureWidth(int32_t What) const {
  int widest = 0;
  for (const auto& b : buttons_)
    if (const auto pic = b->APicture(What)) widest = std::max(widest, pic->Width());
  return static_cast<float>(widest);
}

float asxToolbar::PictureHeight(int32_t What) const {
  int tallest = 0;
  for (const auto& b : buttons_)
    if (const auto pic = b->APicture(What)) tallest = std::max(tallest, pic->Height());
  return static_cast<float>(tallest);
}

// A later checked match overwrites an earlier one, so the highest index wins.
int16_t asxToolbar::CurrentGroupID(int16_t GroupID) const {
  int16_t found = 0;
  for (int i = 0; i < ButtonCount(); ++i)
    if (buttons_[i]->GroupID == GroupID && buttons_[i]->Checked)
      found = static_cast<int16_t>(i + 1);
  return found;
}

}  // namespace tolvar
