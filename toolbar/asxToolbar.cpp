// Life cycle, host plumbing and the control-wide properties.
#include "toolbar/asxToolbar.h"

#include "toolbar/ErrorReporting.h"
#include "toolbar/ToolbarAccessible.h"
#include "toolbar/ascPaintEffects.h"
#include "toolbar/frmTooltip.h"

#include <QBitmap>
#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

#include <algorithm>
#include <array>

namespace tolvar {
namespace {

// Each constructor installs accessibility. When this count falls to zero, the destructor releases
// the shared paint effects and removes accessibility.
int g_instances = 0;

// Host mouse-pointer values 0..15; 99 is the custom MouseIcon.
constexpr std::array<Qt::CursorShape, 16> kPointerShapes = {
    Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
    Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
    Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
    Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};

}  // namespace

// The starting font comes from Site(), which is the default site when none is set. EnsureSurface
// runs last, after the dither, the rotated font and the timers are ready.
asxToolbar::asxToolbar(QWidget* parent) : QWidget(parent) {
  ++g_instances;
  InstallToolbarAccessibility();
  redraw_ = false;
  // paintEvent copies surface_ over the whole dirty rectangle, so Qt need not clear the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Mouse tracking delivers mouse moves even when no button is held.
  setMouseTracking(true);
  dither_.CreateByResource(QStringLiteral("DITHER"));
  rotatedFont_.SetRotation(90);
  font_ = Site().AmbientFont();
  toolTipFont_ = font_;
  // tmrCheck_ ticks every 10 ms and tmrTip_ every second; neither timer is started here.
  tmrCheck_.setInterval(10);
  tmrTip_.setInterval(1000);
  // Each tick runs inside Guard under the timer's name, which is the procedure name a failure is
  // reported with.
  connect(&tmrCheck_, &QTimer::timeout, this,
          [this] { Guard(QStringLiteral("tmrCheck"), [this] { OnCheckTick(); }); });
  connect(&tmrTip_, &QTimer::timeout, this,
          [this] { Guard(QStringLiteral("tmrTip"), [this] { OnTipTick(); }); });
  EnsureSurface();
}

asxToolbar::~asxToolbar() {
  rotatedFont_.SetLogFont(nullptr);
  dither_.ClearUp();
  // A toolbar created later gets a new shared object on demand through SharedPaintEffects.
  if (--g_instances == 0) {
    ReleaseSharedPaintEffects();
    RemoveToolbarAccessibility();
  }
  redraw_ = false;
  tmrCheck_.stop();
  tmrTip_.stop();
  buttons_.clear();
  HideTooltip();
}

int asxToolbar::InstanceCount() {
  return g_instances;
}

void asxToolbar::SetSite(IToolbarSite* site) {
  site_ = site;
}

IToolbarSite& asxToolbar::Site() const {
  // With no site set, the control uses its own defaultSite_, so Site() always yields an object.
  return site_ ? *site_ : defaultSite_;
}

void asxToolbar::Advise(__asxToolbar* sink) {
  // Null sinks and sinks already present are ignored, so each sink is held once.
  if (sink && std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) sinks_.push_back(sink);
}

void asxToolbar::Unadvise(__asxToolbar* sink) {
  // Removes every occurrence of the sink; a sink that was never advised leaves the list as it was.
  std::erase(sinks_, sink);
}

void asxToolbar::Changed(const QString& name) {
  Site().PropertyChanged(name);
}

void asxToolbar::RaiseError(const QString& member, int32_t number, const QString& text) {
  RaisePropertyError(DesignMode(), member, number, text);
}

void asxToolbar::SetToolTipFont(const QFont* value) {
  // A null font raises the object-required error and keeps the old tooltip font.
  if (!value) return RaiseError(QStringLiteral("ToolTipFont"), kErrObjectRequired);
  toolTipFont_ = *value;
  Changed(QStringLiteral("ToolTipFont"));
}

void asxToolbar::SetMousePointer(int32_t value) {
  mousePointer_ = value;
  ApplyCursor();
  Changed(QStringLiteral("MousePointer"));
}

void asxToolbar::SetMouseIcon(PicturePtr value) {
  mouseIcon_ = std::move(value);
  ApplyCursor();
  Changed(QStringLiteral("MouseIcon"));
}

// Value 99 uses the custom icon only while the icon holds an image. Values 1 to 15 index the shape
// table, so 11 gives the wait cursor. Zero, 99 without an image and any other number unset the
// cursor, so the widget shows its parent's cursor.
void asxToolbar::ApplyCursor() {
  if (mousePointer_ == 99 && mouseIcon_ && !mouseIcon_->image.isNull())
    setCursor(QCursor(QPixmap::fromImage(mouseIcon_->image)));
  else if (mousePointer_ > 0 && mousePointer_ < static_cast<int>(kPointerShapes.size()))
    setCursor(kPointerShapes[mousePointer_]);
  else
    unsetCursor();
}

// The control's identity and its drawing surface stand in for the platform handles.
quintptr asxToolbar::hWnd() const {
  return reinterpret_cast<quintptr>(this);
}
quintptr asxToolbar::hDC() const {
  return reinterpret_cast<quintptr>(&surface_);
}

void asxToolbar::SetPlaySounds(bool value) {
  playSounds_ = value;
  Changed(QStringLiteral("PlaySounds"));
}

void asxToolbar::SetBorderStyle(int32_t value) {
  // An out-of-range value raises an error and leaves the style, borders and host as they were.
  if (value < tbbsNone || value > tbbsRaisedButton)
    return RaiseError(QStringLiteral("BorderStyle"), kErrInvalidValue);
  borderStyle_ = static_cast<IFCTBBorderStyles>(value);
  // A frame forces every border on and both double borders off.
  if (borderStyle_ == tbbsFrame) {
    doubleTop_ = doubleBottom_ = false;
    std::fill(std::begin(border_), std::end(border_), true);
  }
  Refresh();
  Changed(QStringLiteral("BorderStyle"));
}

void asxToolbar::SetBorderFlag(int side, bool value, const QString& name) {
  // Under a frame style a side can't be turned off: passing false still stores true.
  border_[side] = value || borderStyle_ == tbbsFrame;
  Refresh();
  Changed(name);
}

void asxToolbar::SetBorderLeft(bool value) {
  SetBorderFlag(0, value, QStringLiteral("BorderLeft"));
}
void asxToolbar::SetBorderRight(bool value) {
  SetBorderFlag(2, value, QStringLiteral("BorderRight"));
}
void asxToolbar::SetBorderBottom(bool value) {
  SetBorderFlag(3, value, QStringLiteral("BorderBottom"));
}

void asxToolbar::SetBackStyle(int32_t value) {
  if (value != ifbsTransparent && value != ifbsOpaque)
    return RaiseError(QStringLiteral("BackStyle"), kErrInvalidValue);
  backStyle_ = static_cast<IFCBackStyles>(value);
  ApplyBackStyle();
  Refresh();
  Changed(QStringLiteral("BackStyle"));
}

void asxToolbar::ApplyBackStyle() {
  // Any style other than transparent removes the mask, so the whole widget is painted and receives
  // the mouse.
  if (backStyle_ != ifbsTransparent) {
    clearMask();
    return;
  }
  // Set bits of the bitmap are see-through: the pixels still in BackColor.
  const QImage mask = surface_.createMaskFromColor(Rgb(backColor_), Qt::MaskInColor);
  setMask(QBitmap::fromImage(mask));
}

void asxToolbar::SetDoubleTopBorder(bool value) {
  // A frame style keeps double borders off. Turning a double top border on also turns the top
  // border, border_[1], on.
  doubleTop_ = value && borderStyle_ != tbbsFrame;
  if (doubleTop_) border_[1] = true;
  Refresh();
  Changed(QStringLiteral("DoubleTopBorder"));
}

void asxToolbar::SetDoubleBottomBorder(bool value) {
  doubleBottom_ = value && borderStyle_ != tbbsFrame;
  if (doubleBottom_) border_[3] = true;
  Refresh();
  Changed(QStringLiteral("DoubleBottomBorder"));
}

void asxToolbar::SetColor(OleColor& field, OleColor value, const QString& name) {
  field = value;
  Refresh();
  Changed(name);
}

void asxToolbar::SetBackColor(OleColor value) {
  SetColor(backColor_, value, QStringLiteral("BackColor"));
}
void asxToolbar::SetHighlightColor(OleColor value) {
  SetColor(highlightColor_, value, QStringLiteral("HighlightColor"));
}
void asxToolbar::SetShadowColor(OleColor value) {
  SetColor(shadowColor_, value, QStringLiteral("ShadowColor"));
}
void asxToolbar::SetHighlightDarkColor(OleColor value) {
  SetColor(highlightDarkColor_, value, QStringLiteral("HighlightDarkColor"));
}
void asxToolbar::SetShadowDarkColor(OleColor value) {
  SetColor(shadowDarkColor_, value, QStringLiteral("ShadowDarkColor"));
}

void asxToolbar::SetFont(const QFont& value) {
  font_ = value;
  setFont(value);
  Refresh();
  Changed(QStringLiteral("Font"));
}

void asxToolbar::ApplyFontChange(const QFont& font) {
  font_ = font;
  setFont(font);
  Changed(QStringLiteral("Font"));
  Refresh();
}

void asxToolbar::SetFontName(const QString& value) {
  QFont f = font_;
  f.setFamily(value);
  ApplyFontChange(f);
}

void asxToolbar::SetFontBold(bool value) {
  QFont f = font_;
  f.setBold(value);
  ApplyFontChange(f);
}

void asxToolbar::SetFontItalic(bool value) {
  QFont f = font_;
  f.setItalic(value);
  ApplyFontChange(f);
}

void asxToolbar::SetFontUnderline(bool value) {
  QFont f = font_;
  f.setUnderline(value);
  ApplyFontChange(f);
}

void asxToolbar::SetFontStrikethru(bool value) {
  QFont f = font_;
  f.setStrikeOut(value);
  ApplyFontChange(f);
}

void asxToolbar::SetFontSize(float value) {
  if (value <= 0) return;  // a font size the platform refuses is ignored
  QFont f = font_;
  f.setPointSizeF(value);
  ApplyFontChange(f);
}

void asxToolbar::SetAppearance(int32_t value) {
  appearance_ = static_cast<IFCAppearances>(value);
  Refresh();
  Changed(QStringLiteral("Appearance"));
}

// Disabling stops both timers, so check and tooltip ticks end; enabling again does not restart
// them.
void asxToolbar::SetEnabled(bool value) {
  enabled_ = value;
  setEnabled(value);  // a disabled surface gets no mouse input; child controls follow it
  Refresh();
  if (!value) {
    tmrCheck_.stop();
    tmrTip_.stop();
  }
  NotifyAccessible(QAccessible::StateChanged);
  // The host is told of this change under the name State.
  Changed(QStringLiteral("State"));
}

// Runs the same refresh and Resize notification as a real resize, without the size changing.
void asxToolbar::ForceResize() {
  Refresh();
  Raise([this](__asxToolbar& s) { s.Resize(ScaleWidth(), ScaleHeight()); });
}

void asxToolbar::SetShowToolTips(bool value) {
  showToolTips_ = value;
  Changed(QStringLiteral("ShowToolTips"));
}

void asxToolbar::SetCaptionOptions(int32_t value) {
  captionOptions_ = static_cast<IFCCaptionOptions>(value);
  Refresh();
  // The host is told of this change under the name TextOptions.
  Changed(QStringLiteral("TextOptions"));
}

void asxToolbar::SetButtonGap(int16_t value) {
  buttonGap_ = value;
  autoSizeApplied_ = false;
  Refresh();
  Changed(QStringLiteral("ButtonGap"));
}

void asxToolbar::SetSolidChecked(bool value) {
  solidChecked_ = value;
  // Buttons are numbered from 1 while buttons_ is indexed from 0. The setting changes how checked
  // buttons look, so only those are repainted.
  for (int i = 1; i <= ButtonCount(); ++i)
    if (buttons_[i - 1]->Checked) RepaintOne(i);
  Changed(QStringLiteral("SolidChecked"));
}

void asxToolbar::SetShowSeparators(bool value) {
  showSeparators_ = value;
  Changed(QStringLiteral("ShowSeparators"));
}

void asxToolbar::SetTextColor(OleColor value) {
  textColor_ = value;
  // Only buttons with a caption draw text, so only those are repainted.
  for (int i = 1; i <= ButtonCount(); ++i)
    if (!buttons_[i - 1]->Caption.isEmpty()) RepaintOne(i);
  Changed(QStringLiteral("TextColor"));
}

void asxToolbar::SetTextDisabledColor(OleColor value) {
  textDisabledColor_ = value;
  for (int i = 1; i <= ButtonCount(); ++i) {
    const auto& b = *buttons_[i - 1];
    // The disabled text colour shows only on disabled buttons that have a caption.
    if (!b.Caption.isEmpty() && !b.Enabled) RepaintOne(i);
  }
  Changed(QStringLiteral("TextDisabledColor"));
}

void asxToolbar::SetHotTracking(bool value) {
  // Only records the value and notifies the host; nothing is repainted here.
  hotTracking_ = value;
  Changed(QStringLiteral("HotTracking"));
}

void asxToolbar::SetHotTrackingColor(OleColor value) {
  hotTrackingColor_ = value;
  Changed(QStringLiteral("HotTrackingColor"));
}

void asxToolbar::SetBoldOnChecked(bool value) {
  boldOnChecked_ = value;
  Refresh();
  Changed(QStringLiteral("BoldOnChecked"));
}

void asxToolbar::SetCaptionAlignment(int32_t value) {
  captionAlignment_ = static_cast<IFCCaptionAlignments>(value);
  Refresh();
  Changed(QStringLiteral("CaptionAlignment"));
}

void asxToolbar::SetAutoSize(bool value) {
  // Only turning AutoSize on while docked is refused; turning it off is always allowed.
  if (value && Docked())
    return RaiseError(QStringLiteral("AutoSize"), kErrAutoSizeDocked,
                      QStringLiteral("AutoSize property cannot be set to True when Align "
                                     "property is set."));
  autoSize_ = value;
  Refresh();
  Changed(QStringLiteral("AutoSize"));
}

void asxToolbar::SetStyle(int32_t value) {
  style_ = static_cast<IFCTBStyle>(value);
  Refresh();
  Changed(QStringLiteral("Style"));
}

void asxToolbar::SetFixedSize(float value) {
  fixedSize_ = value;
  Refresh();
  Changed(QStringLiteral("FixedSize"));
}

void asxToolbar::SetDisabledText3D(bool value) {
  disabledText3D_ = value;
  Refresh();
  Changed(QStringLiteral("DisabledText3D"));
}

void asxToolbar::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Nothing is drawn here beyond copying the matching part of surface_.
  p.drawImage(event->rect(), surface_, event->rect());
}

void asxToolbar::resizeEvent(QResizeEvent*) {
  Guard(QStringLiteral("Resize"), [this] {
    // Refresh runs before the sinks get Resize, which carries ScaleWidth and ScaleHeight.
    Refresh();
    Raise([this](__asxToolbar& s) { s.Resize(ScaleWidth(), ScaleHeight()); });
  });
}

// The function is noexcept and catches everything, so a failure while reporting a guarded error
// can't escape into the caller.
void asxToolbar::ReportGuarded(const QString& procedure, const std::exception& e) noexcept {
  try {
    ReportEventError(DesignMode(), procedure, e);
  } catch (...) {
    // Nowhere left to report to.
  }
}

}  // namespace tolvar
