// The full Refresh: background, the control's border, placing every button, AutoSize.
#include "toolbar/asxToolbar.h"

#include <tolvar/Error.h>
#include "toolbar/ErrorReporting.h"
#include "toolbar/ascPaintEffects.h"
#include "toolbar/basGDI.h"
#include "toolbar/frmTooltip.h"

#include <QFontMetrics>
#include <QPainter>

namespace tolvar {

// Rebuilds the toolbar's off-screen picture and places its buttons. Refresh clears surface_, an
// RGB32 image kept at the widget's size, to the back colour and draws the control's own border for
// the border style. LayoutButtons then walks the buttons in order, gives each visible one a client
// rectangle along the run and paints it. ApplyAutoSize may resize the control to the length used
// and run Refresh once more, and update() finally shows the image. BorderMargin gives the inset on
// each side and is used both for placing buttons and for placing pictures and captions. While
// redraw_ is false the surface is still resized but nothing is drawn.
QRgb asxToolbar::Rgb(OleColor color) const {
  return ToRgb(color, palette());
}

void asxToolbar::EnsureSurface() {
  // Clamped to at least 1x1 so a widget of zero width or height still gets a valid image.
  const QSize size(std::max(1, width()), std::max(1, height()));
  // An unchanged size keeps the existing image and its picture instead of allocating a new one.
  if (surface_.size() == size) return;
  QImage next(size, QImage::Format_RGB32);
  // Any area beyond the old image's size starts out in the back colour.
  next.fill(Rgb(backColor_));
  // While Redraw is off nothing draws on the new surface, so it keeps the last picture.
  if (!surface_.isNull()) QPainter(&next).drawImage(0, 0, surface_);
  surface_ = std::move(next);
}

// Sides are numbered 0 left, 1 top, 2 right, 3 bottom, matching border_ and the double-line flags.
// For example, the top side with its border on, the Frame style and doubleTop_ gives 1+1+1+1 = 4.
int asxToolbar::BorderMargin(int side) const {
  int m = 1;
  if (border_[side]) ++m;
  if (borderStyle_ == tbbsFrame || borderStyle_ == tbbsInsetButton ||
      borderStyle_ == tbbsRaisedButton)
    ++m;
  if ((side == 1 && doubleTop_) || (side == 3 && doubleBottom_)) ++m;
  return m;
}

// An empty caption never shows. With iftoSelectedLabels the button must also have
// AlwaysShowCaption set; any other option hides it.
bool asxToolbar::CaptionShown(const clsBSButton& b) const {
  if (b.Caption.isEmpty()) return false;
  return captionOptions_ == iftoShowLabels ||
         (captionOptions_ == iftoSelectedLabels && b.AlwaysShowCaption);
}

void asxToolbar::Refresh() {
  SharedPaintEffects();
  EnsureSurface();
  // With Redraw off, only the surface size is kept current; layout, border and AutoSize wait for a
  // Refresh with redraw_ on.
  if (!redraw_) return;
  {
    QPainter p(&surface_);
    // The whole surface is cleared before the border and the buttons are drawn on it.
    p.fillRect(-1, -1, width() + 2, height() + 2, QColor::fromRgb(Rgb(backColor_)));
  }
  // A tooltip that is shown or pending is dropped before the buttons are placed again.
  HideTooltip();
  Site().SetExtenderToolTipText({});
  tmrTip_.stop();
  DrawControlBorder();
  const int used = LayoutButtons();
  // LayoutButtons leaves flatRest_ as set for the last button. Clearing it makes later
  // single-button repaints judge flat edges without it.
  flatRest_ = false;
  // This may resize the control and call Refresh again, re-entering this method once.
  ApplyAutoSize(used);
  ApplyBackStyle();
  update();
}

void asxToolbar::DrawControlBorder() {
  const int W = width();
  const int H = height();
  const QRgb hi = Rgb(highlightColor_);
  const QRgb sh = Rgb(shadowColor_);
  QPainter p(&surface_);
  // Inset draws shadow top-left and highlight bottom-right, and Raised the reverse. The double
  // lines are drawn after the single edges, so they paint over the top and bottom rows.
  switch (borderStyle_) {
    case tbbsInset:
    case tbbsRaised: {
      const QRgb tl = borderStyle_ == tbbsInset ? sh : hi;
      const QRgb br = borderStyle_ == tbbsInset ? hi : sh;
      if (border_[1]) DrawLine(p, 0, 0, W - 1, 0, tl);
      if (border_[2]) DrawLine(p, W - 1, 0, W - 1, H - 1, br);
      if (border_[3]) DrawLine(p, 0, H - 1, W, H - 1, br);
      if (border_[0]) DrawLine(p, 0, 0, 0, H - 1, tl);
      if (doubleTop_) {
        DrawLine(p, 0, 0, W, 0, sh);
        DrawLine(p, 0, 1, W - 1, 1, hi);
      }
      if (doubleBottom_) {
        DrawLine(p, 0, H - 1, W, H - 1, hi);
        DrawLine(p, 1, H - 2, W - 1, H - 2, sh);
      }
      break;
    }
    case tbbsFrame:
      // The highlight box is one pixel in and the shadow box sits at the origin, so together they
      // give an etched frame.
      DrawBox(p, 1, 1, W - 2, H - 2, hi, hi);
      DrawBox(p, 0, 0, W - 2, H - 2, sh, sh);
      break;
    case tbbsInsetButton:
      Draw3DRect(p, 0, 0, W, H, sh, hi);
      Draw3DRect(p, 1, 1, W - 2, H - 2, Rgb(shadowDarkColor_), Rgb(highlightDarkColor_));
      break;
    case tbbsRaisedButton:
      Draw3DRect(p, 0, 0, W, H, hi, Rgb(shadowDarkColor_));
      Draw3DRect(p, 1, 1, W - 2, H - 2, Rgb(highlightDarkColor_), sh);
      break;
    default:
      break;
  }
}

// Fixed style gives every button fixedSize_. Otherwise the length is the cross size, or a
// placeholder's own non-zero size, or 6 for a separator. A shown caption adds its width plus 5
// when horizontal or 3 when vertical. For example, cross 22 with a 40-pixel caption laid out
// horizontally gives 22+40+5 = 67.
float asxToolbar::ButtonLength(const clsBSButton& b, int cross, const QFont& measureFont) const {
  if (style_ == tbtsFixed) return fixedSize_;
  float len = (b.Style == tbbsPlaceholder && b.PlaceholderSize != 0) ? b.PlaceholderSize
                                                                     : static_cast<float>(cross);
  if (b.Style == tbbsSeparator) len = 6;
  if (CaptionShown(b))
    len += static_cast<float>(QFontMetrics(measureFont).horizontalAdvance(b.Caption)) +
           (Horizontal() ? 5.0f : 3.0f);
  return len;
}

int asxToolbar::LayoutButtons() {
  const bool horizontal = Horizontal();
  const int mL = BorderMargin(0);
  const int mT = BorderMargin(1);
  const int cross =
      horizontal ? height() - (mT + BorderMargin(3)) : width() - (mL + BorderMargin(2));
  QFont measure = font_;
  if (boldOnChecked_) measure.setBold(true);  // widths stay put when a button is checked
  float x = static_cast<float>(mL);
  float y = static_cast<float>(mT);
  float used = 0;
  // Indexes are 1-based, as PaintButton and the rest of the control expect.
  for (int i = 1; i <= ButtonCount(); ++i) {
    auto& b = *buttons_[i - 1];
    if (!b.Visible) continue;
    const float len = ButtonLength(b, cross, measure);
    b.ClientLeft = x;
    b.ClientTop = y;
    b.ClientWidth = horizontal ? len : static_cast<float>(cross);
    b.ClientHeight = horizontal ? static_cast<float>(cross) : len;
    // flatRest_ is true only while an unchecked plain button is painted here, so its flat edge
    // stays hidden at rest.
    flatRest_ = b.Style == tbbsButton && !b.Checked;
    // A failure painting one button is reported, and layout goes on with the next button.
    try {
      PaintButton(i, false, false);
    } catch (const std::exception& e) {
      ReportInternal(QStringLiteral("Refresh"), e);
    }
    DrawAutoSeparator(b);
    // Horizontal: used is the next x plus the left margin again. For example, mL 2, two 22-wide
    // buttons and gap 1 give x 2, then 25, then 48, so used is 50. Vertical: each step adds the
    // gap and the top margin, and used is the next y.
    if (horizontal) {
      x += b.ClientWidth + static_cast<float>(buttonGap_);
      used = x + static_cast<float>(mL);
    } else {
      y += b.ClientHeight + static_cast<float>(buttonGap_ + mT);
      used = y;
    }
  }
  // If no button is visible, used stays 0, and ApplyAutoSize leaves the size alone.
  return static_cast<int>(std::lround(used));
}

void asxToolbar::DrawAutoSeparator(const clsBSButton& b) {
  if (buttonGap_ < 4 || !showSeparators_ || appearance_ != ifcaFlat) return;
  const int off = buttonGap_ / 2 - 1;
  const int x = static_cast<int>(b.ClientLeft);
  const int y = static_cast<int>(b.ClientTop);
  const int w = static_cast<int>(b.ClientWidth);
  const int h = static_cast<int>(b.ClientHeight);
  QPainter p(&surface_);
  if (Horizontal()) {
    DrawLine(p, x + w + off, y, x + w + off, y + h, Rgb(shadowColor_));
    DrawLine(p, x + w + off + 1, y, x + w + off + 1, y + h, Rgb(highlightColor_));
  } else {
    DrawLine(p, x, y + h + off, x + w, y + h + off, Rgb(shadowColor_));
    DrawLine(p, x, y + h + off + 1, x + w, y + h + off + 1, Rgb(highlightColor_));
  }
}

void asxToolbar::ApplyAutoSize(int used) {
  // run is the control's current length along the direction the buttons are laid out.
  const int run = Horizontal() ? width() : height();
  // An empty toolbar has no length of its own; it keeps its size.
  if (!autoSize_ || used <= 0 || used == run || Docked() || autoSizeApplied_) return;
  // The flag is set before resizing so the nested Refresh does not resize again. It stays set
  // until a setter clears it.
  autoSizeApplied_ = true;
  if (Horizontal())
    resize(used, height());
  else
    resize(width(), used);
  Refresh();
}

void asxToolbar::ReportInternal(const QString& procedure, const std::exception& e) {
  // A TolvarError reports its own number and text; any other exception reports number 0 with
  // what() decoded from the local 8-bit encoding.
  if (const auto* te = dynamic_cast<const TolvarError*>(&e))
    ReportInternalError(DesignMode(), procedure, te->number(), te->text());
  else
    ReportInternalError(DesignMode(), procedure, 0, QString::fromLocal8Bit(e.what()));
}

}  // namespace tolvar
