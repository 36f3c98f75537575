/*
 * Declares one widget that implements both the scripted toolbar interface and the host-control
 * interface, keeping every property in a plain field whose starting value comes from the defaults
 * namespace or an inline initializer. Buttons live in an owned vector and are addressed by a
 * 1-based index or by key text; the indexed accessors shown resolve that through KeyToIndex and
 * At. Drawing goes into surface_, the Guard template keeps exceptions from escaping into Qt's
 * event dispatch, and listeners added with Advise are called through Raise. The interaction fields
 * use 0 for "no button", the same value IsWithinButton returns when the point hits nothing.
 */
#pragma once
// The toolbar control: its own layout, painting into a persistent image, mouse state machine,
// check groups, sounds and tooltips. Members are split over the asxToolbar*.cpp files.

#include <tolvar/Component.h>
#include "toolbar/ToolbarDefaults.h"
#include "toolbar/ascMemoryBitmap.h"
#include "toolbar/clsBSButton.h"
#include "toolbar/clsLogFont.h"

#include <QAccessible>
#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tolvar {

// Forward-declared only because the friend ControlKeys() signature below returns a vector of it.
struct ControlKeySpec;

// Toolbar() and Widget() both return this same object, so a host holding either interface sees the
// same fields and buttons.
class asxToolbar : public QWidget, public _asxToolbar, public IToolbarControl {
  Q_OBJECT

 public:
  explicit asxToolbar(QWidget* parent = nullptr);
  ~asxToolbar() override;

  /// Live controls in this process.
  static int InstanceCount();

  // IToolbarControl
  _asxToolbar* Toolbar() override { return this; }
  // Returns the toolbar itself; there is no inner child widget.
  QWidget* Widget() override { return this; }
  // site_ starts as nullptr; DesignMode() and Docked() both ask the object that Site() returns.
  void SetSite(IToolbarSite* site) override;
  // Sinks are held as raw, non-owning pointers in sinks_, and Raise calls each of them.
  void Advise(__asxToolbar* sink) override;
  void Unadvise(__asxToolbar* sink) override;
  void InitProperties() override;
  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) override;
  void LoadStoredProperties(const QString& path) override;
  void SaveStoredProperties(const QString& path) override;

  // _asxToolbar, in interface order
  bool Redraw() const override { return redraw_; }
  // Only stores the flag; nothing is repainted here. AddButtonEx clears it while it fills a new
  // button and then puts the old value back.
  void SetRedraw(bool value) override { redraw_ = value; }
  QFont ToolTipFont() const override { return toolTipFont_; }
  void SetToolTipFont(const QFont* value) override;
  int32_t MousePointer() const override { return mousePointer_; }
  void SetMousePointer(int32_t value) override;
  PicturePtr MouseIcon() const override { return mouseIcon_; }
  void SetMouseIcon(PicturePtr value) override;
  quintptr hWnd() const override;
  quintptr hDC() const override;
  bool PlaySounds() const override { return playSounds_; }
  void SetPlaySounds(bool value) override;
  int16_t KeyToIndex(const QVariant& Index) override;
  IFCTBBorderStyles BorderStyle() const override { return borderStyle_; }
  void SetBorderStyle(int32_t value) override;
  // Widget pixels, not twips, unlike ButtonClientLeft and the other button client getters, which
  // convert with TwipsX and TwipsY.
  float ScaleWidth() const override { return static_cast<float>(width()); }
  float ScaleHeight() const override { return static_cast<float>(height()); }
  // border_ is ordered left, top, right, bottom, so the top edge is element 1.
  bool BorderTop() const override { return border_[1]; }
  // The property name is passed on so SetBorderFlag can report which side changed.
  void SetBorderTop(bool value) override { SetBorderFlag(1, value, QStringLiteral("BorderTop")); }
  bool BorderLeft() const override { return border_[0]; }
  void SetBorderLeft(bool value) override;
  bool BorderRight() const override { return border_[2]; }
  void SetBorderRight(bool value) override;
  bool BorderBottom() const override { return border_[3]; }
  void SetBorderBottom(bool value) override;
  void Refresh() override;
  IFCBackStyles BackStyle() const override { return backStyle_; }
  void SetBackStyle(int32_t value) override;
  bool DoubleTopBorder() const override { return doubleTop_; }
  void SetDoubleTopBorder(bool value) override;
  OleColor BackColor() const override { return backColor_; }
  void SetBackColor(OleColor value) override;
  OleColor HighlightColor() const override { return highlightColor_; }
  void SetHighlightColor(OleColor value) override;
  OleColor ShadowColor() const override { return shadowColor_; }
  void SetShadowColor(OleColor value) override;
  QFont Font() const override { return font_; }
  void SetFont(const QFont& value) override;
  bool DoubleBottomBorder() const override { return doubleBottom_; }
  void SetDoubleBottomBorder(bool value) override;
  // Buttons are numbered 1 through this count; InRange and the search loops in KeyToIndex rely on
  // it.
  int16_t ButtonCount() const override { return static_cast<int16_t>(buttons_.size()); }
  int16_t AddButton() override;
  // Returns the 1-based index of the first visible button whose client rectangle holds the point,
  // or 0.
  int16_t IsWithinButton(float X, float Y) const override;
  // RepaintOne calls this with both flags false while flatRest_ is set.
  void RefreshButton(const QVariant& Index, bool ButtonLowered = false,
                     bool ForceNoBorder = false) override;
  IFCAppearances Appearance() const override { return appearance_; }
  void SetAppearance(int32_t value) override;
  OleColor HighlightDarkColor() const override { return highlightDarkColor_; }
  void SetHighlightDarkColor(OleColor value) override;
  OleColor ShadowDarkColor() const override { return shadowDarkColor_; }
  void SetShadowDarkColor(OleColor value) override;
  // Every argument has a default, so AddButton() is this call with no arguments. The return value
  // is the new count, which is also the new button's index.
  int16_t AddButtonEx(const QString& Key = {}, int32_t Style = tbbsButton, PicturePtr Picture = {},
                      const QString& ToolTipText = {}, OleColor MaskColor = defaults::kMaskColor,
                      bool UseMaskColor = true, const QString& Caption = {}, bool Checked = false,
                      bool Enabled = true, float PlaceholderWidth = 0,
                      bool Visible = true) override;
  // The four client getters multiply the stored pixel rectangle by twips per pixel; an unknown key
  // or index throws from At.
  float ButtonClientLeft(const QVariant& Index) override;
  float ButtonClientTop(const QVariant& Index) override;
  float ButtonClientWidth(const QVariant& Index) override;
  float ButtonClientHeight(const QVariant& Index) override;
  QString ButtonCaption(const QVariant& Index) override;
  void SetButtonCaption(const QVariant& Index, const QString& value) override;
  QString ButtonDescription(const QVariant& Index) override;
  void SetButtonDescription(const QVariant& Index, const QString& value) override;
  QString ButtonToolTipText(const QVariant& Index) override;
  void SetButtonToolTipText(const QVariant& Index, const QString& value) override;
  QString ButtonKey(const QVariant& Index) override;
  void SetButtonKey(const QVariant& Index, const QString& value) override;
  bool ButtonEnabled(const QVariant& Index) override;
  void SetButtonEnabled(const QVariant& Index, bool value) override;
  bool ButtonAlwaysShowCaption(const QVariant& Index) override;
  void SetButtonAlwaysShowCaption(const QVariant& Index, bool value) override;
  bool ButtonVisible(const QVariant& Index) override;
  void SetButtonVisible(const QVariant& Index, bool value) override;
  bool ButtonUseMaskColor(const QVariant& Index) override;
  void SetButtonUseMaskColor(const QVariant& Index, bool value) override;
  OleColor ButtonMaskColor(const QVariant& Index) override;
  void SetButtonMaskColor(const QVariant& Index, OleColor value) override;
  PicturePtr ButtonPicture(const QVariant& Index) override;
  void SetButtonPicture(const QVariant& Index, PicturePtr value) override;
  PicturePtr ButtonPictureOver(const QVariant& Index) override;
  void SetButtonPictureOver(const QVariant& Index, PicturePtr value) override;
  PicturePtr ButtonPictureDown(const QVariant& Index) override;
  void SetButtonPictureDown(const QVariant& Index, PicturePtr value) override;
  bool ButtonChecked(const QVariant& Index) override;
  void SetButtonChecked(const QVariant& Index, bool value) override;
  IFCTBButtonStyles ButtonStyle(const QVariant& Index) override;
  void SetButtonStyle(const QVariant& Index, int32_t value) override;
  float ButtonPlaceholderWidth(const QVariant& Index) override;
  void SetButtonPlaceholderWidth(const QVariant& Index, float value) override;
  int16_t ButtonGroupID(const QVariant& Index) override;
  void SetButtonGroupID(const QVariant& Index, int16_t value) override;
  // Returns the remaining count, or -1 after raising kErrInvalidValue for an index outside
  // 1..ButtonCount().
  int16_t DeleteButton(const QVariant& Index) override;
  // Moves the button at CurIndex to NewIndex and shifts the ones between by one; it does not
  // exchange just the two.
  int16_t SwapButton(const QVariant& CurIndex, const QVariant& NewIndex) override;
  // The pointer still belongs to buttons_. It keeps pointing at the same button through moves, but
  // DeleteButton destroys the object.
  clsBSButton* Button(const QVariant& Index) override;
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool value) override;
  QString FontName() const override { return font_.family(); }
  void SetFontName(const QString& value) override;
  bool FontBold() const override { return font_.bold(); }
  void SetFontBold(bool value) override;
  bool FontItalic() const override { return font_.italic(); }
  void SetFontItalic(bool value) override;
  bool FontUnderline() const override { return font_.underline(); }
  void SetFontUnderline(bool value) override;
  bool FontStrikethru() const override { return font_.strikeOut(); }
  void SetFontStrikethru(bool value) override;
  float FontSize() const override { return static_cast<float>(font_.pointSizeF()); }
  void SetFontSize(float value) override;
  void ForceResize() override;
  // The largest picture of the requested kind over all buttons, hidden ones included; 0 when no
  // button has one.
  float PictureWidth(int32_t What = ifwpPicNormal) const override;
  float PictureHeight(int32_t What = ifwpPicNormal) const override;
  float MouseX() const override { return mouseX_; }
  float MouseY() const override { return mouseY_; }
  bool ShowToolTips() const override { return showToolTips_; }
  void SetShowToolTips(bool value) override;
  IFCCaptionOptions CaptionOptions() const override { return captionOptions_; }
  void SetCaptionOptions(int32_t value) override;
  void ForceClick(const QVariant& Index) override;
  int16_t ButtonGap() const override { return buttonGap_; }
  void SetButtonGap(int16_t value) override;
  // The index of the last checked button whose GroupID matches, or 0 when none in that group is
  // checked.
  int16_t CurrentGroupID(int16_t GroupID) const override;
  bool SolidChecked() const override { return solidChecked_; }
  void SetSolidChecked(bool value) override;
  bool ShowSeparators() const override { return showSeparators_; }
  void SetShowSeparators(bool value) override;
  OleColor TextColor() const override { return textColor_; }
  void SetTextColor(OleColor value) override;
  OleColor TextDisabledColor() const override { return textDisabledColor_; }
  void SetTextDisabledColor(OleColor value) override;
  bool HotTracking() const override { return hotTracking_; }
  void SetHotTracking(bool value) override;
  OleColor HotTrackingColor() const override { return hotTrackingColor_; }
  void SetHotTrackingColor(OleColor value) override;
  bool BoldOnChecked() const override { return boldOnChecked_; }
  void SetBoldOnChecked(bool value) override;
  IFCCaptionAlignments CaptionAlignment() const override { return captionAlignment_; }
  void SetCaptionAlignment(int32_t value) override;
  bool AutoSize() const override { return autoSize_; }
  void SetAutoSize(bool value) override;
  IFCTBStyle Style() const override { return style_; }
  void SetStyle(int32_t value) override;
  float FixedSize() const override { return fixedSize_; }
  void SetFixedSize(float value) override;
  bool DisabledText3D() const override { return disabledText3D_; }
  void SetDisabledText3D(bool value) override;

  /// The control's persistent drawing; paint events only show it.
  [[nodiscard]] const QImage& Surface() const { return surface_; }
  /// Replaces "is the cursor over this control's own window" (tests drive leave detection).
  void SetCursorProbe(std::function<bool()> probe) { cursorProbe_ = std::move(probe); }
  // 0 when no button is hot.
  [[nodiscard]] int16_t HotIndex() const { return hotIndex_; }
  // Exposes the timer states so tests can check tip and check timing without waiting for them.
  [[nodiscard]] bool TipTimerActive() const { return tmrTip_.isActive(); }
  [[nodiscard]] bool CheckTimerActive() const { return tmrCheck_.isActive(); }

  // For assistive tools: the visible buttons are the toolbar's children, 0-based.
  [[nodiscard]] int VisibleButtonCount() const;
  /// The button index of child `child`, 0 when there is none.
  [[nodiscard]] int VisibleButtonIndex(int child) const;
  /// The child number of button `index`, -1 when it is not visible.
  [[nodiscard]] int ChildIndexOf(int index) const;
  /// The index of a button object, 0 when the toolbar no longer holds it.
  [[nodiscard]] int IndexOfButton(const clsBSButton* button) const;
  /// True while the mouse (or an assistive press) holds button `index` down.
  [[nodiscard]] bool ButtonPressed(int index) const;
  /// Clicks an enabled, visible button exactly as the mouse does, at its centre. A disabled
  /// button, a separator or a placeholder is left alone; false then.
  bool AccessiblePress(int index);

 protected:
  // Shows surface_; drawing itself happens in PaintButton and the layout code.
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // The key table reads and writes the fields directly.
  friend const std::vector<ControlKeySpec>& ControlKeys();

  // asxToolbar.cpp
  IToolbarSite& Site() const;
  // True when the site reports that it is not in user mode.
  bool DesignMode() const { return !Site().UserMode(); }
  // Any non-zero Align from the site counts as docked.
  bool Docked() const { return Site().Align() != 0; }
  // Called with a property name after a change; AddButtonEx and DeleteButton pass "ButtonCount".
  void Changed(const QString& name);
  // Callers in the button code still return a fallback value (0 or -1) after this call.
  void RaiseError(const QString& member, int32_t number, const QString& text = {});
  // side indexes border_ in the order left, top, right, bottom.
  void SetBorderFlag(int side, bool value, const QString& name);
  // Takes the field by reference, so one helper serves every colour property.
  void SetColor(OleColor& field, OleColor value, const QString& name);
  void ApplyFontChange(const QFont& font);
  void ApplyBackStyle();
  void ApplyCursor();
  // Qt's event dispatch must never see an exception: report it and return.
  template <typename F>
  void Guard(const QString& procedure, F&& body) noexcept {
    try {
      body();
    } catch (const std::exception& e) {
      ReportGuarded(procedure, e);
    } catch (...) {
      ReportGuarded(procedure, std::runtime_error("unknown failure"));
    }
  }
  // noexcept because Guard calls it from its catch blocks.
  void ReportGuarded(const QString& procedure, const std::exception& e) noexcept;
  template <typename F>
  void Raise(F&& call) {
    // Iterates over a copy, so a sink that calls Advise or Unadvise while it is being notified
    // cannot invalidate the loop.
    const auto sinks = sinks_;
    for (auto* sink : sinks) call(*sink);
  }

  // asxToolbarButtons.cpp
  clsBSButton& At(const QVariant& Index, const char* member);
  // Indices are 1-based: for three buttons, 1 to 3 pass, and 0 and 4 fail.
  bool InRange(int index) const { return index >= 1 && index <= ButtonCount(); }
  // Clears autoSizeApplied_ before refreshing the whole control.
  void Relayout();
  // Sets flatRest_ only for the length of one RefreshButton call.
  void RepaintOne(int index);
  void MoveButton(int from, int to);
  // 1440 twips per inch divided by the logical DPI; at 96 DPI that gives 15 twips per pixel.
  float TwipsX() const;
  float TwipsY() const;

  // asxToolbarLayout.cpp
  bool Horizontal() const { return width() >= height(); }
  int BorderMargin(int side) const;
  bool CaptionShown(const clsBSButton& b) const;
  int LayoutButtons();
  float ButtonLength(const clsBSButton& b, int cross, const QFont& measureFont) const;
  void DrawAutoSeparator(const clsBSButton& b);
  void DrawControlBorder();
  void ApplyAutoSize(int used);
  void EnsureSurface();
  void ReportInternal(const QString& procedure, const std::exception& e);

  // asxToolbarPaint.cpp
  void PaintButton(int index, bool lowered, bool forceNoBorder);
  bool Hovered(int index) const;
  void PaintEdges(const clsBSButton& b, bool lowered, bool forceNoBorder, int index);
  void PaintFlatSeparator(const clsBSButton& b, bool lowered, bool forceNoBorder, int index);
  bool FlatEdgeAllowed(const clsBSButton& b, bool lowered, bool forceNoBorder, int index) const;
  PicturePtr PictureFor(const clsBSButton& b, bool lowered, bool hovered) const;
  void PaintPicture(const clsBSButton& b, const PicturePtr& pic, int off);
  void PaintCaption(const clsBSButton& b, bool hovered, int off, int pw, int ph);
  QRgb Rgb(OleColor color) const;

  // asxToolbarMouse.cpp
  bool CursorOverWindow() const;
  void PressSteps(QMouseEvent* event);
  void PressAt(int16_t button, int16_t shift, float x, float y);
  void NotifyAccessible(QAccessible::Event event, int index = 0);
  void ReleaseSteps(QMouseEvent* event);
  void MouseMoveSteps(int16_t button, int16_t shift, float x, float y);
  void EnterButton(int16_t b);
  void MouseUpSteps(int16_t button, int16_t shift, float x, float y);
  void ClickButton(int16_t a, int16_t button);
  void ArmTip(const QString& text);
  void CancelTip();
  void StopTip();
  void ReleaseHot(int16_t index);
  void ApplyGroupCheck(int16_t index);
  void OnCheckTick();
  void OnTipTick();

  // mutable so const members such as Site() can use it as a modifiable object.
  mutable DefaultToolbarSite defaultSite_;
  // Null until SetSite is called.
  IToolbarSite* site_ = nullptr;
  std::vector<__asxToolbar*> sinks_;
  // Element i is button i + 1. unique_ptr keeps each button at a fixed address while MoveButton
  // swaps the pointers, which IndexOfButton and Button() depend on.
  std::vector<std::unique_ptr<clsBSButton>> buttons_;

  bool redraw_ = false;
  QFont toolTipFont_;
  int32_t mousePointer_ = 0;
  PicturePtr mouseIcon_;
  bool playSounds_ = true;
  IFCTBBorderStyles borderStyle_ = defaults::kBorderStyle;
  // Every edge is drawn by default.
  bool border_[4] = {true, true, true, true};  // left, top, right, bottom
  IFCBackStyles backStyle_ = defaults::kBackStyle;
  bool doubleTop_ = false;
  bool doubleBottom_ = false;
  OleColor backColor_ = defaults::kBackColor;
  OleColor highlightColor_ = defaults::kHighlightColor;
  OleColor shadowColor_ = defaults::kShadowColor;
  OleColor highlightDarkColor_ = defaults::kHighlightDarkColor;
  OleColor shadowDarkColor_ = defaults::kShadowDarkColor;
  QFont font_;
  IFCAppearances appearance_ = ifcaStandard;
  bool enabled_ = true;
  bool showToolTips_ = true;
  IFCCaptionOptions captionOptions_ = defaults::kCaptionOptions;
  int16_t buttonGap_ = 0;
  bool solidChecked_ = false;
  bool showSeparators_ = false;
  OleColor textColor_ = defaults::kTextColor;
  OleColor textDisabledColor_ = defaults::kTextDisabledColor;
  bool hotTracking_ = false;
  OleColor hotTrackingColor_ = defaults::kHotTrackingColor;
  bool boldOnChecked_ = false;
  IFCCaptionAlignments captionAlignment_ = defaults::kCaptionAlignment;
  bool autoSize_ = false;
  IFCTBStyle style_ = tbtsVariable;
  // Starts at 0, with style_ starting as tbtsVariable.
  float fixedSize_ = 0;
  bool disabledText3D_ = true;

  // Interaction state
  int16_t hotIndex_ = 0;
  // Like the other index fields here, it starts at 0, meaning no button.
  int16_t hotIndexAtPress_ = 0;
  int16_t indexUnderCursor_ = 0;
  bool mouseIsDown_ = false;
  bool suppressNextClick_ = false;
  bool releaseEndsDoubleClick_ = false;
  int16_t pressedIndex_ = 0;
  float mouseX_ = 0;
  float mouseY_ = 0;
  // Cleared by Relayout, AddButtonEx and DeleteButton.
  bool autoSizeApplied_ = false;
  // True only while RepaintOne is inside its RefreshButton call.
  bool flatRest_ = false;

  // Read through Surface(); the paint event shows it.
  QImage surface_;
  ascMemoryBitmap dither_;
  clsLogFont rotatedFont_;
  // Its running state can be read through CheckTimerActive().
  QTimer tmrCheck_;
  // Its running state can be read through TipTimerActive().
  QTimer tmrTip_;
  QString tipTag_;
  // Stays empty until SetCursorProbe installs a replacement.
  std::function<bool()> cursorProbe_;
};

}  // namespace tolvar
