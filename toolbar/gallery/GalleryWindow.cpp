// The gallery's rows. Every toolbar is the real control, set up through its public interface.
#include "toolbar/gallery/GalleryWindow.h"

#include "toolbar/gallery/GalleryIcons.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace gallery {
namespace {

using tolvar::asxToolbar;

// Titles start at x 12, and every horizontal toolbar starts at x 210, so the bars line up in one
// column.
constexpr int kLabelLeft = 12;
constexpr int kBarLeft = 210;

// Adds `names` as picture buttons, each with its hover picture and tooltip.
void Buttons(asxToolbar& t, const QStringList& names, int size = 16, bool captions = false) {
  for (const QString& n : names) {
    QString caption = n;
    caption[0] = caption[0].toUpper();
    // 0xFF00FF is the same colour Icon fills empty pixels with. The returned index i is what the
    // hover picture is attached to.
    const int i = t.AddButtonEx(n, tolvar::tbbsButton, Icon(n, size), caption, 0xFF00FF, true,
                                captions ? caption : QString());
    t.SetButtonPictureOver(i, HoverIcon(n, size));
  }
}

const QStringList kFive = {QStringLiteral("rom"), QStringLiteral("savestate"),
                           QStringLiteral("grid"), QStringLiteral("ring"),
                           QStringLiteral("emerald")};
const QStringList kThree = {QStringLiteral("rom"), QStringLiteral("savestate"),
                            QStringLiteral("grid")};

}  // namespace

// Installs a cursor probe that always returns true, then sends a synthetic mouse move 4 pixels
// inside the top-left of the button's client area. Both local and global positions are given, so
// the toolbar handles it like a real pointer move.
void Hover(asxToolbar& toolbar, int index) {
  toolbar.SetCursorProbe([] { return true; });
  const tolvar::clsBSButton* b = toolbar.Button(index);
  const QPointF at(b->ClientLeft + 4, b->ClientTop + 4);
  QMouseEvent move(QEvent::MouseMove, at, toolbar.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&toolbar, &move);
}

// Rows stack downward through y_, while right_ tracks the right edge of the widest toolbar. The
// vertical toolbars go to the right of all rows, so they must be added last. The fixed size is
// then 12 pixels past right_ and 4 below the last row.
GalleryWindow::GalleryWindow() {
  setWindowTitle(QStringLiteral("Tolvar gallery"));
  AddAppearanceRows();
  AddBorderRows();
  AddCaptionRows();
  AddStateRows();
  AddLayoutRows();
  AddVerticalToolbars();
  setFixedSize(right_ + 12, y_ + 4);
}

// Hovers button index 3 of the "Flat, one hovered" row.
void GalleryWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // After the first layout pass, which repaints every button at rest.
  QTimer::singleShot(0, this, [this] { Hover(*hovered_, 3); });
}

// Adds 6 pixels above the heading and 4 below it. The text is HTML-escaped before it goes inside
// the bold tags.
void GalleryWindow::Heading(const QString& text) {
  y_ += 6;
  auto* label = new QLabel(QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()), this);
  label->move(kLabelLeft, y_);
  y_ += label->sizeHint().height() + 4;
}

void GalleryWindow::Label(const QString& text, QPoint at) {
  auto* label = new QLabel(text, this);
  label->move(at);
}

// setup runs after InitProperties. right_ is read only after setup because setup can change the
// width, as the AutoSize row does.
asxToolbar* GalleryWindow::Place(QRect geometry, const Setup& setup) {
  auto* t = new asxToolbar(this);
  t->setGeometry(geometry);
  t->InitProperties();
  setup(*t);
  right_ = std::max(right_, t->geometry().right());
  return t;
}

asxToolbar* GalleryWindow::Add(const QString& title, QSize size, const Setup& setup) {
  // Centres the title against the bar. For a 28-pixel row and a 16-pixel font height it sits at y_
  // + 6.
  Label(title, QPoint(kLabelLeft, y_ + (size.height() - fontMetrics().height()) / 2));
  asxToolbar* t = Place(QRect(QPoint(kBarLeft, y_), size), setup);
  y_ += size.height() + 6;
  return t;
}

void GalleryWindow::AddAppearanceRows() {
  Heading(QStringLiteral("Appearance"));
  const QStringList all = IconNames();
  // Nine 24-pixel buttons plus 4 pixels gives 220 pixels wide.
  Add(QStringLiteral("Raised, standard"), {9 * 24 + 4, 28},
      [&](asxToolbar& t) { Buttons(t, all); });
  asxToolbar* flat = Add(QStringLiteral("Flat, one hovered"), {9 * 28 + 4, 28}, [&](asxToolbar& t) {
    t.SetAppearance(tolvar::ifcaFlat);
    t.SetButtonGap(4);
    t.SetShowSeparators(true);
    Buttons(t, all);
  });
  // Remembered so that showEvent can hover one of its buttons.
  hovered_ = flat;
  Add(QStringLiteral("Flat, design time"), {9 * 24 + 4, 28}, [&](asxToolbar& t) {
    t.SetSite(&designSite_);
    t.SetAppearance(tolvar::ifcaFlat);
    Buttons(t, all);
  });
}

void GalleryWindow::AddBorderRows() {
  Heading(QStringLiteral("Border styles"));
  const char* const names[] = {"None", "Inset", "Raised", "Frame", "InsetButton", "RaisedButton"};
  // The style values 0 to 5 follow the order of names, giving titles from "tbbsNone" to
  // "tbbsRaisedButton". The lambda captures style by reference, which works because Add calls it
  // right away.
  for (int style = 0; style < 6; ++style) {
    const QString title = QStringLiteral("tbbs") + QString::fromLatin1(names[style]);
    Add(title, {3 * 24 + 8, 32}, [&](asxToolbar& t) {
      t.SetBorderStyle(style);
      Buttons(t, kThree);
    });
  }
  Add(QStringLiteral("Raised, double top and bottom"), {3 * 24 + 8, 32}, [&](asxToolbar& t) {
    t.SetDoubleTopBorder(true);
    t.SetDoubleBottomBorder(true);
    Buttons(t, kThree);
  });
}

void GalleryWindow::AddCaptionRows() {
  Heading(QStringLiteral("Captions"));
  const char* const names[] = {"on top", "on bottom", "on left", "on right"};
  for (int align = 0; align < 4; ++align) {
    // Captions on top or bottom need a 46-pixel row. Captions on the left or right fit in 28.
    const bool stacked = align < 2;
    Add(QStringLiteral("Caption ") + QString::fromLatin1(names[align]),
        {stacked ? 300 : 280, stacked ? 46 : 28}, [&](asxToolbar& t) {
          t.SetCaptionAlignment(align);
          Buttons(t, kThree, 16, true);
        });
  }
  Add(QStringLiteral("Fixed length 64"), {3 * 64 + 4, 28}, [&](asxToolbar& t) {
    t.SetStyle(tolvar::tbtsFixed);
    t.SetFixedSize(64);
    Buttons(t, kThree, 16, true);
  });
}

void GalleryWindow::AddStateRows() {
  Heading(QStringLiteral("Checked and disabled"));
  // Buttons 1 to 3 share group ID 1, with button 2 checked.
  auto group = [](asxToolbar& t) {
    Buttons(t, kThree, 16, true);
    for (int i = 1; i <= 3; ++i) t.SetButtonGroupID(i, 1);
    t.SetButtonChecked(2, true);
  };
  Add(QStringLiteral("Check group"), {280, 28}, group);
  Add(QStringLiteral("Flat, SolidChecked, bold"), {300, 28}, [&](asxToolbar& t) {
    t.SetAppearance(tolvar::ifcaFlat);
    t.SetSolidChecked(true);
    t.SetBoldOnChecked(true);
    group(t);
  });
  // Adds two rows that differ only in DisabledText3D. Buttons 2 and 3 are disabled in both.
  for (const bool text3D : {true, false}) {
    Add(text3D ? QStringLiteral("Disabled, DisabledText3D") : QStringLiteral("Disabled, plain"),
        {280, 28}, [&](asxToolbar& t) {
          t.SetDisabledText3D(text3D);
          Buttons(t, kThree, 16, true);
          t.SetButtonEnabled(2, false);
          t.SetButtonEnabled(3, false);
        });
  }
}

void GalleryWindow::AddLayoutRows() {
  Heading(QStringLiteral("Separators, placeholders, AutoSize"));
  // Button order: rom, a separator, savestate, a 40-wide placeholder, then help and exit.
  auto spaced = [](asxToolbar& t) {
    Buttons(t, {QStringLiteral("rom")});
    t.AddButtonEx(QStringLiteral("sep"), tolvar::tbbsSeparator);
    Buttons(t, {QStringLiteral("savestate")});
    t.AddButtonEx(QStringLiteral("gap40"), tolvar::tbbsPlaceholder, {}, {}, 0xFF00FF, true, {},
                  false, true, 40);
    Buttons(t, {QStringLiteral("help"), QStringLiteral("exit")});
  };
  Add(QStringLiteral("Separator, placeholder 40"), {170, 28}, spaced);
  Add(QStringLiteral("Same, flat with grooves"), {170, 28}, [&](asxToolbar& t) {
    t.SetAppearance(tolvar::ifcaFlat);
    t.SetShowSeparators(true);
    spaced(t);
  });
  // The bar is placed 400 wide and then given AutoSize and a Refresh. Place measures right_
  // afterwards, so the window fits whatever width results.
  Add(QStringLiteral("AutoSize (set 400 wide)"), {400, 28}, [&](asxToolbar& t) {
    Buttons(t, kFive);
    t.SetAutoSize(true);
    t.Refresh();
  });
}

void GalleryWindow::AddVerticalToolbars() {
  // The vertical bars start 24 pixels right of the widest horizontal row, level with the
  // "Vertical" label below y 30.
  const int left = right_ + 24;
  Label(QStringLiteral("Vertical"), QPoint(left, 8));
  // Nine 26-pixel slots plus 4 pixels gives 238 pixels tall.
  Place(QRect(left, 30, 28, 9 * 26 + 4), [&](asxToolbar& t) { Buttons(t, IconNames()); });
  Place(QRect(left + 40, 30, 32, 300), [&](asxToolbar& t) {
    t.SetAppearance(tolvar::ifcaFlat);
    Buttons(t, kThree, 16, true);
    t.SetButtonChecked(1, true);
  });
}

}  // namespace gallery
