// Pixels of the control's own image: borders, edges, the checked look, pictures and captions.
#include "tests/toolbar/ToolbarTestSupport.h"

#include <QResizeEvent>

namespace tolvar::testing {
namespace {

// The one-pixel border uses the default mask colour 0xFF00FF, so with masking on only the inner
// (size - 2) square is drawn.
PicturePtr Square(int size, QRgb color, QRgb border = qRgb(255, 0, 255)) {
  QImage img(size, size, QImage::Format_RGB32);
  img.fill(border);
  for (int y = 1; y < size - 1; ++y)
    for (int x = 1; x < size - 1; ++x) img.setPixel(x, y, color);
  return MakePicture(img);
}

class ToolbarPaintTest : public ToolbarTest {
 protected:
  // Counts matching pixels in the rectangle, right and bottom edges included.
  int Count(QRect area, QRgb color) const {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += Px(x, y) == color ? 1 : 0;
    return n;
  }
  // Returns the smallest rectangle around every matching pixel, or an empty one when none match.
  QRect Bounds(QRect area, QRgb color) const {
    QRect r;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (Px(x, y) == color) r |= QRect(x, y, 1, 1);
    return r;
  }
};

// Checks the four corners of the 200 × 28 control and the pixel at (1, 1), which shows a second
// outline where the style has one.
TEST_F(ToolbarPaintTest, ControlBorderStyles) {
  const int W = 200, H = 28;
  const QRgb hi = Rgb(kHigh), sh = Rgb(kShadow), back = Rgb(kBack);
  struct Case {
    int style;
    QRgb topLeft, topRight, bottomLeft, bottomRight, inner;  // inner: (1, 1)
  } cases[] = {
      {tbbsNone, back, back, back, back, back},
      {tbbsRaised, hi, sh, sh, sh, back},
      {tbbsInset, sh, hi, hi, hi, back},
      {tbbsFrame, sh, back, back, hi, hi},  // etched: two offset outlines
      {tbbsRaisedButton, hi, hi, Rgb(kShadowDark), Rgb(kShadowDark), Rgb(kHighDark)},
      {tbbsInsetButton, sh, sh, hi, hi, Rgb(kShadowDark)},
  };
  for (const auto& c : cases) {
    tb->SetBorderStyle(c.style);
    EXPECT_EQ(Px(0, 0), c.topLeft) << c.style;
    EXPECT_EQ(Px(W - 1, 0), c.topRight) << c.style;
    EXPECT_EQ(Px(0, H - 1), c.bottomLeft) << c.style;
    EXPECT_EQ(Px(W - 1, H - 1), c.bottomRight) << c.style;
    EXPECT_EQ(Px(1, 1), c.inner) << c.style;
  }
}

// The top pair is shadow over highlight on rows 0 and 1, and the bottom pair is shadow over
// highlight on rows 26 and 27, whatever the border style.
TEST_F(ToolbarPaintTest, DoubleBordersUseFixedColours) {
  tb->SetDoubleTopBorder(true);
  tb->SetDoubleBottomBorder(true);
  EXPECT_EQ(Px(5, 0), Rgb(kShadow));
  EXPECT_EQ(Px(5, 1), Rgb(kHigh));
  EXPECT_EQ(Px(5, 27), Rgb(kHigh));
  EXPECT_EQ(Px(5, 26), Rgb(kShadow));
}

// Button 1 spans 2 to 25 and checked button 2 spans 26 to 49. The dither is highlight where the x
// and y offsets from the corner (26, 2) add up to an even number, as at (28, 4), and background
// where they add up to an odd one, as at (29, 4).
TEST_F(ToolbarPaintTest, StandardRaisedAndCheckedButtonEdges) {
  AddButtons(2);
  tb->SetButtonChecked(2, true);
  // Raised: outer box highlight / dark shadow, inner box 3D light / shadow.
  EXPECT_EQ(Px(2, 2), Rgb(kHigh));
  EXPECT_EQ(Px(25, 2), Rgb(kShadowDark));
  EXPECT_EQ(Px(2, 25), Rgb(kShadowDark));
  EXPECT_EQ(Px(3, 3), Rgb(kHighDark));
  EXPECT_EQ(Px(24, 24), Rgb(kShadow));
  EXPECT_EQ(Px(12, 12), Rgb(kBack));
  // Checked: pressed boxes and the dither in phase with the button's corner.
  EXPECT_EQ(Px(26, 2), Rgb(kShadowDark));
  EXPECT_EQ(Px(49, 25), Rgb(kHigh));
  EXPECT_EQ(Px(27, 3), Rgb(kShadow));
  EXPECT_EQ(Px(28, 4), Rgb(kHigh));
  EXPECT_EQ(Px(36, 4), Rgb(kHigh));
  EXPECT_EQ(Px(29, 4), Rgb(kBack));
  EXPECT_EQ(Px(28, 5), Rgb(kBack));
}

// Flat buttons draw edges only while hot, and only the hot one; at design time every button shows
// its edge after a Refresh.
TEST_F(ToolbarPaintTest, FlatButtonsHaveBordersOnlyWhenHotOrAtDesignTime) {
  AddButtons(2);
  tb->SetAppearance(ifcaFlat);
  EXPECT_EQ(Px(2, 2), Rgb(kBack));
  EXPECT_EQ(Px(25, 25), Rgb(kBack));
  Move(10, 10);
  EXPECT_EQ(Px(2, 2), Rgb(kHigh)) << "hover border";
  EXPECT_EQ(Px(25, 25), Rgb(kShadow));
  EXPECT_EQ(Px(26, 2), Rgb(kBack)) << "only the hot button";
  Move(150, 10);
  EXPECT_EQ(Px(2, 2), Rgb(kBack)) << "released when the mouse left";
  site.userMode = false;
  tb->Refresh();
  EXPECT_EQ(Px(2, 2), Rgb(kHigh));
  EXPECT_EQ(Px(26, 2), Rgb(kHigh));
  EXPECT_EQ(Px(49, 25), Rgb(kShadow));
}

// A checked flat button draws one shadow and highlight box with the dither inside; SolidChecked
// switches it to the two boxes of the standard pressed look.
TEST_F(ToolbarPaintTest, FlatCheckedButtonsKeepTheirPressedEdge) {
  tb->SetAppearance(ifcaFlat);
  AddButtons(1);
  tb->SetButtonChecked(1, true);
  EXPECT_EQ(Px(2, 2), Rgb(kShadow)) << "one box, shadow and highlight";
  EXPECT_EQ(Px(25, 25), Rgb(kHigh));
  EXPECT_EQ(Px(3, 3), Rgb(kHigh)) << "dither inside";
  tb->SetSolidChecked(true);
  EXPECT_EQ(Px(2, 2), Rgb(kShadowDark)) << "the two boxes of the standard pressed look";
  EXPECT_EQ(Px(3, 3), Rgb(kShadow));
}

// Button a spans 2 to 25 and the separator starts at 26, so its groove lies at x 28 and 29.
TEST_F(ToolbarPaintTest, FlatSeparatorsAndAutomaticSeparators) {
  tb->SetAppearance(ifcaFlat);
  tb->AddButtonEx(QStringLiteral("a"));
  tb->AddButtonEx(QStringLiteral("s"), tbbsSeparator);
  EXPECT_EQ(Px(28, 10), Rgb(kBack)) << "ShowSeparators off draws the groove in BackColor";
  tb->SetShowSeparators(true);
  tb->Refresh();
  EXPECT_EQ(Px(28, 10), Rgb(kShadow));
  EXPECT_EQ(Px(29, 10), Rgb(kHigh));
  tb->SetButtonGap(6);
  // Gap 6: the automatic groove sits Int(6 / 2) - 1 = 2 pixels after the button.
  EXPECT_EQ(Px(28, 2), Rgb(kShadow));
  EXPECT_EQ(Px(29, 25), Rgb(kHigh));
  // The groove spans rows 2 to 25, the same as the button, so row 26 stays background.
  EXPECT_EQ(Px(29, 26), Rgb(kBack)) << "as high as the button";
  tb->SetAppearance(ifcaStandard);
  EXPECT_EQ(Px(28, 10), Rgb(kBack)) << "standard appearance: no grooves at all";
  EXPECT_EQ(Px(34, 10), Rgb(kBack));
}

// The 8-pixel square is centred at 2 + (24 - 8) / 2 = 10; checking moves it one pixel, and
// hovering keeps that move but removes the dither.
TEST_F(ToolbarPaintTest, CheckedPictureIsOffsetAndHoverDropsTheDither) {
  AddButtons(1);
  tb->SetButtonPicture(1, Square(8, qRgb(0, 0, 255)));
  const QRgb blue = qRgb(0, 0, 255);
  EXPECT_EQ(Px(11, 11), blue);  // 2 + (24 - 8) / 2 + 1: the picture's first inner pixel
  EXPECT_EQ(Px(10, 10), Rgb(kBack)) << "masked border pixel shows the background";
  tb->SetButtonChecked(1, true);
  EXPECT_EQ(Px(12, 12), blue);
  EXPECT_NE(Px(11, 11), blue) << "moved one pixel";
  EXPECT_EQ(Px(10, 10), Rgb(kHigh)) << "dither under the masked pixel";
  Move(12, 12);
  EXPECT_EQ(Px(12, 12), blue) << "hovered: still offset";
  EXPECT_EQ(Px(10, 10), Rgb(kBack)) << "hovered: no dither";
  EXPECT_EQ(Px(4, 4), Rgb(kBack));
}

// The normal picture's inner pixels lie at 11 to 16; pressed, the down picture moves to 12 to 17,
// which is why (17, 17) turns red, and the release shows the hover picture again.
TEST_F(ToolbarPaintTest, HoverAndPressedPicturesReplaceTheNormalOne) {
  AddButtons(1);
  const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
  tb->SetButtonPicture(1, Square(8, blue));
  tb->SetButtonPictureOver(1, Square(8, green));
  tb->SetButtonPictureDown(1, Square(8, red));
  EXPECT_EQ(Px(12, 12), blue);
  Move(12, 12);
  EXPECT_EQ(Px(12, 12), green);
  Press(12, 12);
  EXPECT_EQ(Px(12, 12), red);
  EXPECT_EQ(Px(17, 17), red) << "pressed: one pixel down and right";
  EXPECT_EQ(Px(2, 2), Rgb(kShadowDark));
  Release(12, 12);
  EXPECT_EQ(Px(12, 12), green);
}

// Disabled 3D text draws a highlight copy one pixel down and right of a shadow copy, so their
// bounds differ by (1, 1); without 3D only grey text remains.
TEST_F(ToolbarPaintTest, DisabledCaptionIsEmbossedOrGreyed) {
  AddButtons(1);
  tb->SetButtonCaption(1, QStringLiteral("MWM"));
  const QRect caption(9, 5, 40, 18);  // right of the (absent) picture, inside the edges
  EXPECT_GT(Count(caption, Rgb(kText)), 0);
  tb->SetButtonEnabled(1, false);
  EXPECT_EQ(Count(caption, Rgb(kText)), 0);
  const QRect light = Bounds(caption, Rgb(kHigh));
  const QRect dark = Bounds(caption, Rgb(kShadow));
  ASSERT_FALSE(light.isEmpty());
  ASSERT_FALSE(dark.isEmpty());
  EXPECT_EQ(light.bottomRight(), dark.bottomRight() + QPoint(1, 1))
      << "highlight one pixel down-right";
  tb->SetDisabledText3D(false);
  EXPECT_EQ(Count(caption, Rgb(kHigh)), 0);
  EXPECT_GT(Count(caption, Rgb(kGreyText)), 0);
}

// The black inner square is drawn with the palette's Dark at its first pixel (11, 11), and Light
// shows one pixel down and right at (17, 17).
TEST_F(ToolbarPaintTest, DisabledPictureIsEmbossed) {
  AddButtons(1);
  tb->SetButtonPicture(1, Square(8, qRgb(0, 0, 0)));
  tb->SetEnabled(false);
  // The palette's 3D highlight and button shadow, not the picture's black.
  const QRgb shadow = tb->palette().color(QPalette::Active, QPalette::Dark).rgb();
  const QRgb light = tb->palette().color(QPalette::Active, QPalette::Light).rgb();
  EXPECT_EQ(Px(11, 11), shadow);
  EXPECT_EQ(Px(17, 17), light);
  EXPECT_EQ(Count(QRect(3, 3, 20, 20), qRgb(0, 0, 0)), 0);
}

// In a 40-wide vertical bar the button is 36 wide, and the text must end before 2 + 36 + its
// advance + 3.
TEST_F(ToolbarPaintTest, VerticalCaptionsAreRotated) {
  tb->resize(40, 200);
  AddButtons(1);
  tb->SetButtonCaption(1, QStringLiteral("Longer text"));
  const QRect ink = Bounds(QRect(3, 3, 34, 190), Rgb(kText));
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GT(ink.height(), 2 * ink.width()) << "text runs along the toolbar";
  EXPECT_LT(ink.bottom(),
            2 + 36 + QFontMetrics(tb->Font()).horizontalAdvance(QStringLiteral("Longer text")) + 3);
}

// With the transparent back style the widget mask leaves out pixels in BackColor, button faces and
// the empty bar included, and keeps the edges; opaque removes the mask.
TEST_F(ToolbarPaintTest, TransparentBackStyleMasksOutBackColourPixels) {
  AddButtons(1);
  EXPECT_TRUE(tb->mask().isEmpty());
  tb->SetBackStyle(ifbsTransparent);
  const QRegion mask = tb->mask();
  EXPECT_FALSE(mask.contains(QPoint(12, 12))) << "button face in BackColor";
  EXPECT_FALSE(mask.contains(QPoint(100, 12)));
  EXPECT_TRUE(mask.contains(QPoint(2, 2))) << "button edge";
  EXPECT_TRUE(mask.contains(QPoint(0, 0))) << "control border";
  tb->SetBackStyle(ifbsOpaque);
  EXPECT_TRUE(tb->mask().isEmpty());
}

// The temporary picture takes the place of the button's BackColor fill, but only inside button 1's
// rectangle.
TEST_F(ToolbarPaintTest, TemporaryPictureReplacesTheBackgroundFill) {
  AddButtons(1);
  QImage bg(40, 40, QImage::Format_RGB32);
  bg.fill(qRgb(0, 128, 0));
  tb->Button(1)->SetTemporaryPicture(MakePicture(bg));
  tb->RefreshButton(1);
  EXPECT_EQ(Px(12, 12), qRgb(0, 128, 0));
  EXPECT_EQ(Px(30, 12), Rgb(kBack)) << "kept inside the button";
}

// With Redraw off a state change is not painted; it appears only after Redraw is turned on again
// and Refresh is called.
TEST_F(ToolbarPaintTest, RedrawFalseSuspendsDrawing) {
  AddButtons(1);
  tb->SetRedraw(false);
  tb->SetButtonChecked(1, true);
  EXPECT_EQ(Px(4, 4), Rgb(kBack));
  tb->SetRedraw(true);
  tb->Refresh();
  EXPECT_EQ(Px(4, 4), Rgb(kHigh));
}

// With Redraw off a resize still resizes the surface but keeps the old image; after Refresh the
// button is laid out for the new height, 34 - 2 - 2 = 30.
TEST_F(ToolbarPaintTest, ResizeWhileRedrawIsFalseKeepsTheLastPicture) {
  AddButtons(1);
  ASSERT_EQ(Px(2, 2), Rgb(kHigh));
  tb->SetRedraw(false);
  tb->resize(260, 34);
  QResizeEvent e(QSize(260, 34), QSize(200, 28));
  QApplication::sendEvent(tb.get(), &e);
  EXPECT_EQ(tb->Surface().size(), QSize(260, 34));
  EXPECT_EQ(Px(2, 2), Rgb(kHigh)) << "the button's raised edge is still shown";
  tb->SetRedraw(true);
  tb->Refresh();
  EXPECT_EQ(Px(2, 2), Rgb(kHigh));
  EXPECT_FLOAT_EQ(tb->Button(1)->ClientHeight, 30) << "laid out for the new height";
}

}  // namespace
}  // namespace tolvar::testing
