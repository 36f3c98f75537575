// RefreshButton: one button's background, checked pattern, edges, picture and caption.
#include "toolbar/asxToolbar.h"

#include "toolbar/ErrorReporting.h"
#include "toolbar/ascPaintEffects.h"
#include "toolbar/basGDI.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace tolvar {
namespace {

// Paints one button onto the shared surface_ image in a fixed order: background, checked dither
// pattern, edges or flat separator lines, chosen picture, then caption. The background is a
// temporary picture clipped to the button when one exists, else the back colour. RefreshButton is
// the entry that accepts a key or index; it paints, reapplies a transparent back style and updates
// only the button's rectangle. LayoutButtons calls PaintButton directly after placing each button.
// Positions are floats rounded to whole pixels by RectOf. Checked adds a 1-pixel down-right shift
// to picture and caption, and lowered during a press adds another, so checked and pressed gives 2.
int Floor(double v) {
  return static_cast<int>(std::floor(v));
}
int Round(float v) {
  return static_cast<int>(std::lround(v));
}

struct Rect {
  int L, T, W, H;
};

Rect RectOf(const clsBSButton& b) {
  return {Round(b.ClientLeft), Round(b.ClientTop), Round(b.ClientWidth), Round(b.ClientHeight)};
}

}  // namespace

void asxToolbar::RefreshButton(const QVariant& Index, bool ButtonLowered, bool ForceNoBorder) {
  // With Redraw off nothing is painted. A bad key or index is reported rather than raised.
  if (!redraw_) return;
  const int i = KeyToIndex(Index);
  if (!InRange(i))
    return ReportInternalError(DesignMode(), QStringLiteral("RefreshButton"), kErrSubscript,
                               PlatformErrorText(kErrSubscript));
  PaintButton(i, ButtonLowered, ForceNoBorder);
  // With a transparent back style, the style is applied again after every single-button paint.
  if (backStyle_ == ifbsTransparent) ApplyBackStyle();
  const Rect r = RectOf(*buttons_[i - 1]);
  update(r.L, r.T, r.W, r.H);
}

bool asxToolbar::Hovered(int index) const {
  // Hover needs both the stored index under the cursor and the pointer being over the window now.
  return index != 0 && index == indexUnderCursor_ && CursorOverWindow();
}

void asxToolbar::PaintButton(int index, bool lowered, bool forceNoBorder) {
  const auto& b = *buttons_[index - 1];
  if (!b.Visible) return;
  // Separators never get the forced no-border treatment.
  if (b.Style == tbbsSeparator) forceNoBorder = false;
  const Rect r = RectOf(b);
  {
    QPainter p(&surface_);
    if (const auto temp = b.TemporaryPicture()) {
      p.setClipRect(r.L, r.T, r.W, r.H);
      SharedPaintEffects().PaintStandardPicture(p, temp, r.L, r.T, temp->Width(), temp->Height(), 0,
                                                0);
    } else {
      FillSolidRect(p, r.L, r.T, r.W, r.H, Rgb(backColor_));
    }
  }
  const bool hovered = Hovered(index);
  int off = 0;
  // The dither pattern is skipped while hovered, so a hovered checked button shows the plain
  // background but still shifts by 1.
  if (b.Checked) {
    if (!hovered) {
      QPainter p(&surface_);
      SharedPaintEffects().PaintCheckedPattern(p, dither_.Image(), r.L, r.T, r.W, r.H,
                                               Rgb(highlightColor_), Rgb(backColor_));
    }
    off = 1;
  }
  // Lowered only shifts the content while the mouse is actually down.
  if (lowered && mouseIsDown_) off += 1;
  if (b.Style == tbbsButton) PaintEdges(b, lowered, forceNoBorder, index);
  if (b.Style == tbbsSeparator && appearance_ == ifcaFlat)
    PaintFlatSeparator(b, lowered, forceNoBorder, index);
  const PicturePtr pic = PictureFor(b, lowered, hovered);
  int pw = 0;
  int ph = 0;
  if (pic) {
    pw = pic->Width();
    ph = pic->Height();
    PaintPicture(b, pic, off);
  }
  if (CaptionShown(b)) PaintCaption(b, hovered, off, pw, ph);
}

// Whether a flat-appearance button gets its edge drawn.
bool asxToolbar::FlatEdgeAllowed(const clsBSButton& b, bool lowered, bool forceNoBorder,
                                 int index) const {
  // Design mode always shows edges. For a lowered or checked button, solidChecked_ or Checked
  // allows the edge. Otherwise the edge shows unless it is forced off, or unless the button is not
  // hot while layout rests flat buttons. A resting button shows its edge unless it is forced off
  // or flatRest_ is set, so during Refresh an unchecked plain button has no flat edge.
  if (DesignMode()) return true;
  if (lowered || b.Checked)
    return !(forceNoBorder || (flatRest_ && index != hotIndex_)) || solidChecked_ || b.Checked;
  return !forceNoBorder && !flatRest_;
}

void asxToolbar::PaintEdges(const clsBSButton& b, bool lowered, bool forceNoBorder, int index) {
  const Rect r = RectOf(b);
  const QRgb hi = Rgb(highlightColor_);
  const QRgb sh = Rgb(shadowColor_);
  const QRgb hiDark = Rgb(highlightDarkColor_);
  const QRgb shDark = Rgb(shadowDarkColor_);
  QPainter p(&surface_);
  if (lowered || b.Checked) {
    // Standard appearance or solidChecked_ gives a sunken double box. Flat gives a single sunken
    // box, and only when allowed.
    const bool twoBoxes = appearance_ == ifcaStandard || solidChecked_;
    if (appearance_ == ifcaFlat && !FlatEdgeAllowed(b, lowered, forceNoBorder, index)) return;
    if (twoBoxes) {
      DrawBox(p, r.L, r.T, r.W - 1, r.H - 1, shDark, hi);
      DrawBox(p, r.L + 1, r.T + 1, r.W - 3, r.H - 3, sh, hiDark);
    } else {
      DrawBox(p, r.L, r.T, r.W - 1, r.H - 1, sh, hi);
    }
    return;
  }
  // Raised edges: standard gets two boxes, flat a single box only when FlatEdgeAllowed agrees.
  if (appearance_ == ifcaStandard) {
    DrawBox(p, r.L, r.T, r.W - 1, r.H - 1, hi, shDark);
    DrawBox(p, r.L + 1, r.T + 1, r.W - 3, r.H - 3, hiDark, sh);
  } else if (FlatEdgeAllowed(b, lowered, forceNoBorder, index)) {
    DrawBox(p, r.L, r.T, r.W - 1, r.H - 1, hi, sh);
  }
}

void asxToolbar::PaintFlatSeparator(const clsBSButton& b, bool lowered, bool forceNoBorder,
                                    int index) {
  if (!FlatEdgeAllowed(b, lowered, forceNoBorder, index)) return;
  const Rect r = RectOf(b);
  // With ShowSeparators off, both lines are drawn in the back colour, so the separator's space
  // stays blank.
  const QRgb first = Rgb(showSeparators_ ? shadowColor_ : backColor_);
  const QRgb second = Rgb(showSeparators_ ? highlightColor_ : backColor_);
  QPainter p(&surface_);
  if (Horizontal()) {
    DrawLine(p, r.L + 2, r.T, r.L + 2, r.T + r.H, first);
    DrawLine(p, r.L + 3, r.T, r.L + 3, r.T + r.H, second);
  } else {
    DrawLine(p, r.L, r.T + 2, r.L + r.W, r.T + 2, first);
    DrawLine(p, r.L, r.T + 3, r.L + r.W, r.T + 3, second);
  }
}

// The normal picture is replaced by the over picture when hovered, and by the down picture when
// lowered or checked. Down wins over over, and the result is null when the chosen slots are empty.
PicturePtr asxToolbar::PictureFor(const clsBSButton& b, bool lowered, bool hovered) const {
  PicturePtr pic = b.APicture(0);
  if (hovered && b.APicture(1)) pic = b.APicture(1);
  if ((lowered || b.Checked) && b.APicture(2)) pic = b.APicture(2);
  return pic;
}

void asxToolbar::PaintPicture(const clsBSButton& b, const PicturePtr& pic, int off) {
  const Rect r = RectOf(b);
  const int pw = pic->Width();
  const int ph = pic->Height();
  const int mL = BorderMargin(0);
  const int mT = BorderMargin(1);
  const bool hasCaption = !b.Caption.isEmpty();
  int px = 0;
  int py = 0;
  if (Horizontal()) {
    // Centred with floor rounding, e.g. W 23 and pw 16 give floor(3.5) = 3. A caption then pushes
    // the picture to the opposite side of the button.
    px = r.L + Floor((r.W - pw) / 2.0) + off;
    py = r.T + Floor((r.H - ph) / 2.0) + off;
    if (hasCaption) {
      switch (captionAlignment_) {
        case ifcaCaptionOnTop:
          py = r.T + r.H + off - (mT + 2 + ph);
          break;
        case ifcaCaptionOnBottom:
          py = r.T + mT + 2 + off;
          break;
        case ifcaCaptionOnLeft:
          px = r.L + r.W + off - (mL + 2 + pw);
          break;
        case ifcaCaptionOnRight:
          px = r.L + mL + 4 + off;
          break;
      }
    }
  } else {
    // In a vertical toolbar the picture is centred on the whole control width, not on the button's
    // left. With a caption it sits near the button's bottom.
    px = Floor((width() - pw) / 2.0) + off;
    py = hasCaption ? r.T + r.H + off - (ph + mT + 3) : r.T + Floor((r.H - ph) / 2.0) + off;
  }
  QPainter p(&surface_);
  const auto& fx = SharedPaintEffects();
  const QRgb mask = Rgb(b.MaskColor);
  if (b.Enabled && enabled_) {
    // Icons ignore UseMaskColor and are always painted as they are.
    if (pic->type != PictureType::Icon && b.UseMaskColor)
      fx.PaintTransparentPicture(p, pic, px, py, pw, ph, 0, 0, mask);
    else
      fx.PaintStandardPicture(p, pic, px, py, pw, ph, 0, 0);
  } else {
    // A disabled look always receives the mask colour and the palette, whatever UseMaskColor says.
    fx.PaintDisabledPicture(p, pic, px, py, pw, ph, 0, 0, mask, palette());
  }
}

void asxToolbar::PaintCaption(const clsBSButton& b, bool hovered, int off, int pw, int ph) {
  const Rect r = RectOf(b);
  const bool enabled = b.Enabled && enabled_;
  QFont font = font_;
  if (b.Checked && boldOnChecked_) font.setBold(true);
  const QFontMetrics fm(font);
  const int TW = fm.horizontalAdvance(b.Caption);
  const int TH = fm.height();
  const int mL = BorderMargin(0);
  const int mT = BorderMargin(1);
  struct Pass {
    QRgb color;
    int e;
  };
  std::vector<Pass> passes;
  // Enabled captions take one pass in the text colour, or in the hot-tracking colour when hovered.
  // Disabled 3D text draws highlight shifted by 1, then shadow on top. Otherwise one pass uses the
  // disabled colour.
  if (enabled)
    passes.push_back({Rgb(hotTracking_ && hovered ? hotTrackingColor_ : textColor_), 0});
  else if (disabledText3D_)
    passes = {{Rgb(highlightColor_), 1}, {Rgb(shadowColor_), 0}};
  else
    passes.push_back({Rgb(textDisabledColor_), 0});
  QPainter p(&surface_);
  for (const auto& pass : passes) {
    p.setPen(QColor::fromRgb(pass.color));
    const int e = pass.e;
    // Orientation here is judged by the control's width against its height, not by Horizontal().
    if (width() > height()) {
      p.setFont(font);
      const int flags = Qt::AlignHCenter | Qt::AlignVCenter;
      switch (captionAlignment_) {
        case ifcaCaptionOnTop:
          DrawTextInRect(p, b.Caption, r.L + off + e, r.T + mT + 2 + off + e, r.W, TH, flags);
          break;
        case ifcaCaptionOnBottom:
          DrawTextInRect(p, b.Caption, r.L + off + e, r.T + r.H + off - (mT + TH + 2) + e, r.W, TH,
                         flags);
          break;
        case ifcaCaptionOnLeft:
          DrawTextInRect(p, b.Caption, r.L + mL + 2 + off + e, r.T + off + e, TW, r.H + off, flags);
          break;
        // Text starts after the picture: left + pw + 5 + mL + 2. For example, pw 16 and mL 2 put
        // it 25 pixels in, plus any shift.
        case ifcaCaptionOnRight:
          DrawTextInRect(p, b.Caption, r.L + pw + 5 + mL + 2 + off + e, r.T + off + e, TW,
                         r.H + off, flags);
          break;
      }
    } else {
      // A vertical toolbar draws the caption with the rotated font through its transform, placed
      // above the picture. For example, r.T 10, r.H 60, ph 16 and mT 2 give y = 70 - 24 = 46.
      rotatedFont_.SetLogFont(&font);
      const int x = Floor((width() - TH) / 2.0) + off + e;
      const int y = r.T + r.H + off + e - (ph + mT + 6);
      p.save();
      p.setFont(*rotatedFont_.Handle());
      p.setTransform(rotatedFont_.Transform(x, y));
      p.drawText(0, QFontMetrics(p.font()).ascent(), b.Caption);
      p.restore();
    }
  }
}

}  // namespace tolvar
