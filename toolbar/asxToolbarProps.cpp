// The indexed button properties and the repaint each setter causes.
#include "toolbar/asxToolbar.h"

namespace tolvar {

// Gives indexed access to each button's properties by key or 1-based index through At, which also
// receives the property name. Setters that change a button's length (caption, visibility, style,
// placeholder width) call Relayout. Setters that change only its look repaint that button, and
// some repaint nothing. Several setters return early when the value is unchanged, and every setter
// calls Changed with the property name. Name, state and reorder changes are announced to
// accessibility where they apply.
QString asxToolbar::ButtonCaption(const QVariant& Index) {
  return At(Index, "ButtonCaption").Caption;
}

void asxToolbar::SetButtonCaption(const QVariant& Index, const QString& value) {
  auto& b = At(Index, "ButtonCaption");
  b.Caption = value;
  // A hidden button takes no room, so its caption does not trigger a relayout.
  if (b.Visible) Relayout();
  NotifyAccessible(QAccessible::NameChanged, KeyToIndex(Index));
  Changed(QStringLiteral("ButtonCaption"));
}

QString asxToolbar::ButtonDescription(const QVariant& Index) {
  return At(Index, "ButtonDescription").Description;
}

void asxToolbar::SetButtonDescription(const QVariant& Index, const QString& value) {
  At(Index, "ButtonDescription").Description = value;
  Changed(QStringLiteral("ButtonDescription"));
}

QString asxToolbar::ButtonToolTipText(const QVariant& Index) {
  return At(Index, "ButtonToolTipText").ToolTipText;
}

void asxToolbar::SetButtonToolTipText(const QVariant& Index, const QString& value) {
  At(Index, "ButtonToolTipText").ToolTipText = value;
  NotifyAccessible(QAccessible::NameChanged, KeyToIndex(Index));
  Changed(QStringLiteral("ButtonToolTipText"));
}

QString asxToolbar::ButtonKey(const QVariant& Index) {
  return At(Index, "ButtonKey").Key;
}

void asxToolbar::SetButtonKey(const QVariant& Index, const QString& value) {
  At(Index, "ButtonKey").Key = value;
  NotifyAccessible(QAccessible::NameChanged, KeyToIndex(Index));
  Changed(QStringLiteral("ButtonKey"));
}

bool asxToolbar::ButtonEnabled(const QVariant& Index) {
  return At(Index, "ButtonEnabled").Enabled;
}

void asxToolbar::SetButtonEnabled(const QVariant& Index, bool value) {
  auto& b = At(Index, "ButtonEnabled");
  if (b.Enabled == value) return;
  b.Enabled = value;
  // Only visible buttons are repainted, but accessibility and Changed are told either way.
  if (b.Visible) RepaintOne(KeyToIndex(Index));
  NotifyAccessible(QAccessible::StateChanged, KeyToIndex(Index));
  Changed(QStringLiteral("ButtonEnabled"));
}

bool asxToolbar::ButtonAlwaysShowCaption(const QVariant& Index) {
  return At(Index, "ButtonAlwaysShowCaption").AlwaysShowCaption;
}

void asxToolbar::SetButtonAlwaysShowCaption(const QVariant& Index, bool value) {
  auto& b = At(Index, "ButtonAlwaysShowCaption");
  if (b.AlwaysShowCaption == value) return;
  b.AlwaysShowCaption = value;
  // A full Refresh runs only for a visible button with a caption, since only then can CaptionShown
  // and the button's length change.
  if (!b.Caption.isEmpty() && b.Visible) Refresh();
  Changed(QStringLiteral("ButtonAlwaysShowCaption"));
  // Clearing the flag after the Refresh above lets the next Refresh auto-size again.
  autoSizeApplied_ = false;
}

bool asxToolbar::ButtonVisible(const QVariant& Index) {
  return At(Index, "ButtonVisible").Visible;
}

void asxToolbar::SetButtonVisible(const QVariant& Index, bool value) {
  auto& b = At(Index, "ButtonVisible");
  if (b.Visible == value) return;
  b.Visible = value;
  // Showing or hiding a button always relays out, since it moves every visible button after it.
  Relayout();
  NotifyAccessible(QAccessible::ObjectReorder);
  Changed(QStringLiteral("ButtonVisible"));
}

bool asxToolbar::ButtonUseMaskColor(const QVariant& Index) {
  return At(Index, "ButtonUseMaskColor").UseMaskColor;
}

void asxToolbar::SetButtonUseMaskColor(const QVariant& Index, bool value) {
  auto& b = At(Index, "ButtonUseMaskColor");
  if (b.UseMaskColor == value) return;
  b.UseMaskColor = value;
  // This repaints through RefreshButton with the button at rest.
  if (b.Visible) RefreshButton(KeyToIndex(Index), false, false);
  Changed(QStringLiteral("ButtonUseMaskColor"));
}

OleColor asxToolbar::ButtonMaskColor(const QVariant& Index) {
  return At(Index, "ButtonMaskColor").MaskColor;
}

void asxToolbar::SetButtonMaskColor(const QVariant& Index, OleColor value) {
  auto& b = At(Index, "ButtonMaskColor");
  if (b.MaskColor == value) return;
  b.MaskColor = value;
  if (b.Visible) RepaintOne(KeyToIndex(Index));
  Changed(QStringLiteral("ButtonMaskColor"));
}

PicturePtr asxToolbar::ButtonPicture(const QVariant& Index) {
  return At(Index, "ButtonPicture").APicture(0);
}

void asxToolbar::SetButtonPicture(const QVariant& Index, PicturePtr value) {
  auto& b = At(Index, "ButtonPicture");
  b.SetAPicture(0, std::move(value));
  if (b.Visible) RepaintOne(KeyToIndex(Index));
  Changed(QStringLiteral("ButtonPicture"));
}

PicturePtr asxToolbar::ButtonPictureOver(const QVariant& Index) {
  return At(Index, "ButtonPictureOver").APicture(1);
}

void asxToolbar::SetButtonPictureOver(const QVariant& Index, PicturePtr value) {
  auto& b = At(Index, "ButtonPictureOver");
  b.SetAPicture(1, std::move(value));
  if (b.Visible) RepaintOne(KeyToIndex(Index));
  Changed(QStringLiteral("ButtonPictureOver"));
}

PicturePtr asxToolbar::ButtonPictureDown(const QVariant& Index) {
  return At(Index, "ButtonPictureDown").APicture(2);
}

void asxToolbar::SetButtonPictureDown(const QVariant& Index, PicturePtr value) {
  auto& b = At(Index, "ButtonPictureDown");
  b.SetAPicture(2, std::move(value));
  if (b.Visible) RepaintOne(KeyToIndex(Index));
  Changed(QStringLiteral("ButtonPictureDown"));
}

bool asxToolbar::ButtonChecked(const QVariant& Index) {
  return At(Index, "ButtonChecked").Checked;
}

void asxToolbar::SetButtonChecked(const QVariant& Index, bool value) {
  auto& b = At(Index, "ButtonChecked");
  if (b.Checked == value) return;
  b.Checked = value;
  const int i = KeyToIndex(Index);
  if (b.Visible) RepaintOne(i);
  NotifyAccessible(QAccessible::StateChanged, i);
  // The change name carries the index, e.g. ButtonChecked3 for button 3.
  Changed(QStringLiteral("ButtonChecked") + QString::number(i));
}

IFCTBButtonStyles asxToolbar::ButtonStyle(const QVariant& Index) {
  return At(Index, "ButtonStyle").Style;
}

void asxToolbar::SetButtonStyle(const QVariant& Index, int32_t value) {
  auto& b = At(Index, "ButtonStyle");
  // The value is stored as given, cast to the style enum.
  b.Style = static_cast<IFCTBButtonStyles>(value);
  if (b.Visible) Relayout();
  NotifyAccessible(QAccessible::ObjectReorder);
  Changed(QStringLiteral("ButtonStyle"));
}

float asxToolbar::ButtonPlaceholderWidth(const QVariant& Index) {
  return At(Index, "ButtonPlaceholderWidth").PlaceholderSize;
}

void asxToolbar::SetButtonPlaceholderWidth(const QVariant& Index, float value) {
  auto& b = At(Index, "ButtonPlaceholderWidth");
  b.PlaceholderSize = value;
  if (b.Visible) Relayout();
  Changed(QStringLiteral("ButtonPlaceholderWidth"));
}

int16_t asxToolbar::ButtonGroupID(const QVariant& Index) {
  return At(Index, "ButtonGroupID").GroupID;
}

void asxToolbar::SetButtonGroupID(const QVariant& Index, int16_t value) {
  // Changing the group repaints nothing and unchecks no other button; groups act only on the next
  // click or ForceClick.
  At(Index, "ButtonGroupID").GroupID = value;
  NotifyAccessible(QAccessible::StateChanged, KeyToIndex(Index));
  Changed(QStringLiteral("ButtonGroupID"));
}

}  // namespace tolvar
