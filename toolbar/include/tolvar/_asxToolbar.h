/*
 * Declares the toolbar control's default interface as an abstract class whose members are all pure
 * virtual, so a host works through a _asxToolbar pointer and the component supplies every body.
 * Control-wide properties pair a const getter with a setter. A setter of an enumerated property
 * takes a plain int32_t while its getter returns the enum. Per-button members take a QVariant
 * Index, and even their getters are non-const, like KeyToIndex. Callers such as the Buttons page
 * treat numbers from 1 to ButtonCount as valid indices.
 */
#pragma once
// The control's default interface. Members stand in the order of the interface table;
// a property is a getter named after it and a setter prefixed "Set".
// Indexed members take a key (text) or a number and resolve it with KeyToIndex.

#include <tolvar/Enums.h>
#include <tolvar/Picture.h>

#include <QFont>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace tolvar {

// Only declared here, so Button can return a pointer to it without this header needing its
// definition.
class clsBSButton;

class _asxToolbar {
 public:
  // Virtual so that deleting a control through this interface runs the implementing class's
  // destructor.
  virtual ~_asxToolbar() = default;

  virtual bool Redraw() const = 0;
  virtual void SetRedraw(bool value) = 0;
  // Returned by value, so changing the returned font does not change the control until it is
  // passed to SetToolTipFont.
  virtual QFont ToolTipFont() const = 0;
  /// A null font pointer stands for Nothing and raises error 424.
  virtual void SetToolTipFont(const QFont* value) = 0;
  virtual int32_t MousePointer() const = 0;
  virtual void SetMousePointer(int32_t value) = 0;
  virtual PicturePtr MouseIcon() const = 0;
  virtual void SetMouseIcon(PicturePtr value) = 0;
  // Both handles come back as quintptr, an unsigned integer wide enough to hold a pointer.
  virtual quintptr hWnd() const = 0;
  virtual quintptr hDC() const = 0;
  virtual bool PlaySounds() const = 0;
  virtual void SetPlaySounds(bool value) = 0;
  // Non-const, and it returns the int16_t index that the per-button members work with once a key
  // or number is resolved.
  virtual int16_t KeyToIndex(const QVariant& Index) = 0;
  virtual IFCTBBorderStyles BorderStyle() const = 0;
  // Takes int32_t rather than IFCTBBorderStyles, so any number reaches the implementation, not
  // just the six values 0 to 5 listed in Enums.h.
  virtual void SetBorderStyle(int32_t value) = 0;
  virtual float ScaleWidth() const = 0;
  virtual float ScaleHeight() const = 0;
  virtual bool BorderTop() const = 0;
  virtual void SetBorderTop(bool value) = 0;
  virtual bool BorderLeft() const = 0;
  virtual void SetBorderLeft(bool value) = 0;
  virtual bool BorderRight() const = 0;
  virtual void SetBorderRight(bool value) = 0;
  virtual bool BorderBottom() const = 0;
  virtual void SetBorderBottom(bool value) = 0;
  virtual void Refresh() = 0;
  virtual IFCBackStyles BackStyle() const = 0;
  virtual void SetBackStyle(int32_t value) = 0;
  virtual bool DoubleTopBorder() const = 0;
  virtual void SetDoubleTopBorder(bool value) = 0;
  virtual OleColor BackColor() const = 0;
  virtual void SetBackColor(OleColor value) = 0;
  virtual OleColor HighlightColor() const = 0;
  virtual void SetHighlightColor(OleColor value) = 0;
  virtual OleColor ShadowColor() const = 0;
  virtual void SetShadowColor(OleColor value) = 0;
  virtual QFont Font() const = 0;
  virtual void SetFont(const QFont& value) = 0;
  virtual bool DoubleBottomBorder() const = 0;
  virtual void SetDoubleBottomBorder(bool value) = 0;
  // int16_t, so no count can exceed 32767; the Buttons page uses 1..ButtonCount() as the range of
  // its index scroll bar.
  virtual int16_t ButtonCount() const = 0;
  virtual int16_t AddButton() = 0;
  virtual int16_t IsWithinButton(float X, float Y) const = 0;
  // With both flags left false, a call passes only the index.
  virtual void RefreshButton(const QVariant& Index, bool ButtonLowered = false,
                             bool ForceNoBorder = false) = 0;
  virtual IFCAppearances Appearance() const = 0;
  virtual void SetAppearance(int32_t value) = 0;
  virtual OleColor HighlightDarkColor() const = 0;
  virtual void SetHighlightDarkColor(OleColor value) = 0;
  virtual OleColor ShadowDarkColor() const = 0;
  virtual void SetShadowDarkColor(OleColor value) = 0;
  // Every argument has a default, so AddButtonEx() alone adds an enabled, visible tbbsButton with
  // the mask colour in use; Style is int32_t like the other enum setters.
  virtual int16_t AddButtonEx(const QString& Key = {}, int32_t Style = tbbsButton,
                              PicturePtr Picture = {}, const QString& ToolTipText = {},
                              OleColor MaskColor = 0xFF00FF, bool UseMaskColor = true,
                              const QString& Caption = {}, bool Checked = false,
                              bool Enabled = true, float PlaceholderWidth = 0,
                              bool Visible = true) = 0;
  // The four client-area members take an index and return float sizes, and are non-const like the
  // other indexed members.
  virtual float ButtonClientLeft(const QVariant& Index) = 0;
  virtual float ButtonClientTop(const QVariant& Index) = 0;
  virtual float ButtonClientWidth(const QVariant& Index) = 0;
  virtual float ButtonClientHeight(const QVariant& Index) = 0;
  virtual QString ButtonCaption(const QVariant& Index) = 0;
  virtual void SetButtonCaption(const QVariant& Index, const QString& value) = 0;
  virtual QString ButtonDescription(const QVariant& Index) = 0;
  virtual void SetButtonDescription(const QVariant& Index, const QString& value) = 0;
  virtual QString ButtonToolTipText(const QVariant& Index) = 0;
  virtual void SetButtonToolTipText(const QVariant& Index, const QString& value) = 0;
  virtual QString ButtonKey(const QVariant& Index) = 0;
  virtual void SetButtonKey(const QVariant& Index, const QString& value) = 0;
  virtual bool ButtonEnabled(const QVariant& Index) = 0;
  virtual void SetButtonEnabled(const QVariant& Index, bool value) = 0;
  virtual bool ButtonAlwaysShowCaption(const QVariant& Index) = 0;
  virtual void SetButtonAlwaysShowCaption(const QVariant& Index, bool value) = 0;
  virtual bool ButtonVisible(const QVariant& Index) = 0;
  virtual void SetButtonVisible(const QVariant& Index, bool value) = 0;
  virtual bool ButtonUseMaskColor(const QVariant& Index) = 0;
  virtual void SetButtonUseMaskColor(const QVariant& Index, bool value) = 0;
  virtual OleColor ButtonMaskColor(const QVariant& Index) = 0;
  virtual void SetButtonMaskColor(const QVariant& Index, OleColor value) = 0;
  // Pictures come back as shared pointers; a null PicturePtr stands for no picture, and the caller
  // shares the object the control holds rather than a copy.
  virtual PicturePtr ButtonPicture(const QVariant& Index) = 0;
  virtual void SetButtonPicture(const QVariant& Index, PicturePtr value) = 0;
  virtual PicturePtr ButtonPictureOver(const QVariant& Index) = 0;
  virtual void SetButtonPictureOver(const QVariant& Index, PicturePtr value) = 0;
  virtual PicturePtr ButtonPictureDown(const QVariant& Index) = 0;
  virtual void SetButtonPictureDown(const QVariant& Index, PicturePtr value) = 0;
  virtual bool ButtonChecked(const QVariant& Index) = 0;
  virtual void SetButtonChecked(const QVariant& Index, bool value) = 0;
  // Returns 0, 1 or 2 for placeholder, button and separator; the Buttons page uses this number
  // directly as its style combo index.
  virtual IFCTBButtonStyles ButtonStyle(const QVariant& Index) = 0;
  virtual void SetButtonStyle(const QVariant& Index, int32_t value) = 0;
  // A float width; the Buttons page edits it as text of up to six digits with up to three
  // decimals.
  virtual float ButtonPlaceholderWidth(const QVariant& Index) = 0;
  virtual void SetButtonPlaceholderWidth(const QVariant& Index, float value) = 0;
  virtual int16_t ButtonGroupID(const QVariant& Index) = 0;
  virtual void SetButtonGroupID(const QVariant& Index, int16_t value) = 0;
  // Both structural edits take their indices as QVariant, so keys and numbers work alike, and
  // report an int16_t.
  virtual int16_t DeleteButton(const QVariant& Index) = 0;
  virtual int16_t SwapButton(const QVariant& CurIndex, const QVariant& NewIndex) = 0;
  // Hands out a pointer to the button object for one index.
  virtual clsBSButton* Button(const QVariant& Index) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool value) = 0;
  virtual QString FontName() const = 0;
  virtual void SetFontName(const QString& value) = 0;
  virtual bool FontBold() const = 0;
  virtual void SetFontBold(bool value) = 0;
  virtual bool FontItalic() const = 0;
  virtual void SetFontItalic(bool value) = 0;
  virtual bool FontUnderline() const = 0;
  virtual void SetFontUnderline(bool value) = 0;
  virtual bool FontStrikethru() const = 0;
  virtual void SetFontStrikethru(bool value) = 0;
  virtual float FontSize() const = 0;
  virtual void SetFontSize(float value) = 0;
  virtual void ForceResize() = 0;
  // What selects among the IFCWhatPictures values 0 to 2 and defaults to the normal picture;
  // passed as int32_t, not the enum.
  virtual float PictureWidth(int32_t What = ifwpPicNormal) const = 0;
  virtual float PictureHeight(int32_t What = ifwpPicNormal) const = 0;
  virtual float MouseX() const = 0;
  virtual float MouseY() const = 0;
  virtual bool ShowToolTips() const = 0;
  virtual void SetShowToolTips(bool value) = 0;
  virtual IFCCaptionOptions CaptionOptions() const = 0;
  virtual void SetCaptionOptions(int32_t value) = 0;
  virtual void ForceClick(const QVariant& Index) = 0;
  virtual int16_t ButtonGap() const = 0;
  virtual void SetButtonGap(int16_t value) = 0;
  // Unlike the property getters, this one takes an argument, the group to ask about.
  virtual int16_t CurrentGroupID(int16_t GroupID) const = 0;
  virtual bool SolidChecked() const = 0;
  virtual void SetSolidChecked(bool value) = 0;
  virtual bool ShowSeparators() const = 0;
  virtual void SetShowSeparators(bool value) = 0;
  virtual OleColor TextColor() const = 0;
  virtual void SetTextColor(OleColor value) = 0;
  virtual OleColor TextDisabledColor() const = 0;
  virtual void SetTextDisabledColor(OleColor value) = 0;
  virtual bool HotTracking() const = 0;
  virtual void SetHotTracking(bool value) = 0;
  virtual OleColor HotTrackingColor() const = 0;
  virtual void SetHotTrackingColor(OleColor value) = 0;
  virtual bool BoldOnChecked() const = 0;
  virtual void SetBoldOnChecked(bool value) = 0;
  virtual IFCCaptionAlignments CaptionAlignment() const = 0;
  virtual void SetCaptionAlignment(int32_t value) = 0;
  // AutoSize, Style and FixedSize are separate properties; Style takes IFCTBStyle's tbtsVariable
  // (0) or tbtsFixed (1) as an int32_t.
  virtual bool AutoSize() const = 0;
  virtual void SetAutoSize(bool value) = 0;
  virtual IFCTBStyle Style() const = 0;
  virtual void SetStyle(int32_t value) = 0;
  virtual float FixedSize() const = 0;
  virtual void SetFixedSize(float value) = 0;
  virtual bool DisabledText3D() const = 0;
  // DisabledText3D ends the table.
  virtual void SetDisabledText3D(bool value) = 0;
};

}  // namespace tolvar
