// The main window's controls: bands, progress bar, status panels, ROM pictures, Window menu and
// the toolbar it is handed.
#include "app/frmMain.h"
#include "tests/support/UiTestSupport.h"
#include "ui/platform/Twips.h"
#include "ui/widgets/Coolbar.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StatusBar.h"

#include <tolvar/Component.h>
#include <tolvar/_asxToolbar.h>

#include <QAccessible>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zelvane {
namespace {

// Each test gets fresh settings, a dialog host whose recorded messages the tests read back, and a
// new main window. Members are built in declaration order, so the settings and the host exist
// before frmMain's constructor runs and are destroyed after the window.
class MainWindowTest : public ::testing::Test {
 protected:
  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  frmMain main_;
};

TEST_F(MainWindowTest, IsTheOneMainWindowCaptionedZelvaneOverAWorkspace) {
  // Constructing frmMain is enough to make it the window CurrentMainWindow returns; the cast
  // compares through the IMainWindow base pointer.
  EXPECT_EQ(CurrentMainWindow(), static_cast<IMainWindow*>(&main_));
  EXPECT_EQ(main_.windowTitle(), QStringLiteral("Zelvane"));
  EXPECT_EQ(main_.centralWidget(), main_.Workspace());
  // The workspace background is compared with the palette's Dark brush, so a palette change alters
  // what this test expects.
  EXPECT_EQ(main_.Workspace()->background(), main_.palette().brush(QPalette::Dark));
}

// Screen readers walk a window's children in the order the accessibility tree gives them, which
// must be the order they are seen in from the top down.
TEST_F(MainWindowTest, TheAccessibilityTreeReadsTopDownToolbarWorkspaceStatusBar) {
  // The window is sized and shown so its children are laid out before the accessibility tree is
  // read.
  main_.resize(800, 600);
  main_.show();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&main_);
  ASSERT_NE(window, nullptr);
  QList<QObject*> order;
  // Collects the QObject behind each accessible child in index order, so the comparison checks
  // both which children appear and their order.
  for (int i = 0; i < window->childCount(); ++i) order << window->child(i)->object();
  const QList<QObject*> expected = {main_.clbCoolbar, main_.Workspace(), main_.sbStatus};
  EXPECT_EQ(order, expected);
}

TEST_F(MainWindowTest, CoolbarHoldsTheTwoBandsInOneRowAtTheirSizes) {
  main_.resize(800, 600);
  main_.show();
  Coolbar& bar = *main_.clbCoolbar;
  // Exactly two bands are expected; the lookups below go by band name, and a null result means
  // that name is missing.
  ASSERT_EQ(bar.BandCount(), 2);
  QWidget* buttons = bar.Band(QStringLiteral("Buttons"));
  QWidget* progress = bar.Band(QStringLiteral("ProgressBar"));
  ASSERT_NE(buttons, nullptr);
  ASSERT_NE(progress, nullptr);
  // The same y with the buttons to the left means both bands share one row, buttons first.
  EXPECT_EQ(buttons->y(), progress->y());
  EXPECT_LT(buttons->x(), progress->x());
  // geometry().right() is x + width - 1, so equality with width - 1 means the progress band
  // reaches the coolbar's last pixel column.
  EXPECT_EQ(progress->geometry().right(), bar.width() - 1) << "the last band runs to the edge";
  // Expected sizes are written in twips and converted through TwipsToPixelsX/Y, so they follow
  // whatever those helpers return on the test machine.
  EXPECT_EQ(buttons->width(), TwipsToPixelsX(2850));
  EXPECT_EQ(bar.BandChild(QStringLiteral("Buttons"))->height(), TwipsToPixelsY(705));

  EXPECT_EQ(bar.BandChild(QStringLiteral("ProgressBar")), main_.pbProgress);
  EXPECT_EQ(main_.pbProgress->height(), TwipsToPixelsY(375));
  EXPECT_GE(main_.pbProgress->width(), TwipsToPixelsX(1140));
  EXPECT_LE(main_.pbProgress->width(), TwipsToPixelsX(1200));
  // The coolbar must be at least as tall as the buttons' child and must sit at the window's top
  // edge.
  EXPECT_GE(bar.height(), TwipsToPixelsY(705));
  EXPECT_EQ(bar.geometry().top(), 0);
}

TEST_F(MainWindowTest, StatusBarShowsTextTimeDateAndTheThreeLocks) {
  StatusBar& status = *main_.sbStatus;
  // Panels are numbered from 1, as the text checks below show, so kPanelCount + 1 is one past the
  // last and must give null.
  EXPECT_EQ(status.Panel(StatusBar::kPanelCount + 1), nullptr);
  // Panel 1 holds the status text, which is empty when the window is new.
  EXPECT_EQ(status.PanelText(1), QString());
  // The panel was set when the window was made, a moment ago on a busy machine.
  const QDateTime now = QDateTime::currentDateTime();
  // The accepted clock texts cover the last ten seconds and one minute back, so a panel filled
  // just before a minute boundary still matches. For example, at 12:00:05 both 12:00 and 11:59 are
  // accepted.
  QStringList recent;
  for (int seconds = 0; seconds <= 10; ++seconds) {
    recent << QLocale::system().toString(now.addSecs(-seconds).time(), QLocale::ShortFormat);
  }
  recent << QLocale::system().toString(now.addSecs(-60).time(), QLocale::ShortFormat);
  EXPECT_TRUE(recent.contains(status.PanelText(2))) << status.PanelText(2).toStdString();
  // Panel 3 must match today's date in the system locale's short format.
  EXPECT_EQ(status.PanelText(3),
            QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
  // Panels 4 to 6 carry fixed lock labels whatever the keys' state.
  EXPECT_EQ(status.PanelText(4), QStringLiteral("NUM"));
  EXPECT_EQ(status.PanelText(5), QStringLiteral("CAPS"));
  EXPECT_EQ(status.PanelText(6), QStringLiteral("SCRL"));
  // Without a display that reports the lights they stay greyed.
  for (int panel = 4; panel <= 6; ++panel) EXPECT_FALSE(status.Panel(panel)->isEnabled());
}

// Each of the fourteen keys must give a 48 by 48 picture, and distinct pixel data proves that no
// two keys share an image.
TEST_F(MainWindowTest, HasADistinctPictureForEveryRomKey) {
  const char* const keys[] = {"S1", "S1K", "S2",  "S2v1.54", "S2K", "S3",   "S3K",
                              "SK", "S3D", "SCR", "SSB",     "SO",  "SCOM", "U"};
  std::set<QByteArray> seen;
  for (const char* name : keys) {
    const QString key = QLatin1String(name);
    const QPixmap picture = main_.imgSonic.Picture(key);
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_EQ(picture.size(), QSize(48, 48));
    const QImage image = picture.toImage();
    // The raw pixel bytes, row padding included, serve as each picture's identity, so identical
    // images collapse to one set entry.
    seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
  }
  // The set size equal to the key count means there are no duplicates. The Count check means the
  // list holds no extra pictures.
  EXPECT_EQ(seen.size(), std::size(keys));
  EXPECT_EQ(main_.imgSonic.Count(), static_cast<int>(std::size(keys)));
  // An unknown key gives a null pixmap rather than a fallback picture.
  EXPECT_TRUE(main_.imgSonic.Picture(QStringLiteral("S1BH")).isNull());
}

TEST_F(MainWindowTest, WindowMenuIsAPopUpWithTheFourArrangements) {
  EXPECT_EQ(main_.mnuWindow->title(), QStringLiteral("Window"));
  // The window has no QMenuBar child, so the Window menu is not on a menu bar, yet its title is
  // still set.
  EXPECT_TRUE(main_.findChildren<QMenuBar*>().isEmpty());
  const char* captions[] = {"&Cascade", "Tile &Horizontally", "Tile &Vertically", "&Arrange Icons"};
  const QList<QAction*> actions = main_.mnuWindow->actions();
  ASSERT_EQ(actions.size(), 4);
  for (int i = 0; i < 4; ++i) {
    // mnuWindowArrangement is indexed from 0 and must hold the same QAction objects the menu
    // lists, in menu order. The & in each caption marks the mnemonic letter.
    EXPECT_EQ(main_.mnuWindowArrangement[i], actions[i]);
    EXPECT_EQ(actions[i]->text(), QLatin1String(captions[i]));
  }
}

// A created control as the component hands it over; only its widget matters here.
// Like a real control, the stand-in is its own widget: whoever deletes the widget ends it.
class StandInControl : public QWidget, public tolvar::IToolbarControl {
 public:
  tolvar::_asxToolbar* Toolbar() override { return nullptr; }
  QWidget* Widget() override { return this; }
  void SetSite(tolvar::IToolbarSite*) override {}
  void Advise(tolvar::__asxToolbar*) override {}
  void Unadvise(tolvar::__asxToolbar*) override {}
  void InitProperties() override {}
  void ReadProperties(const tolvar::PropertyBag&) override {}
  void WriteProperties(tolvar::PropertyBag&) override {}
  void LoadStoredProperties(const QString&) override {}
  void SaveStoredProperties(const QString&) override {}
};

TEST_F(MainWindowTest, ACreatedToolbarTakesTheButtonsBand) {
  // The control is created without a parent. After AttachToolbar it is reparented into the Buttons
  // band, so the window's widget tree deletes it.
  auto* control = new StandInControl;
  // A non-null control comes with an empty error text.
  main_.AttachToolbar(control, {});
  EXPECT_EQ(main_.tlbToolbar, control);
  EXPECT_EQ(main_.clbCoolbar->BandChild(QStringLiteral("Buttons")), control);
  EXPECT_EQ(control->parentWidget(), main_.clbCoolbar->Band(QStringLiteral("Buttons")));
  // A successful attach records no message.
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(MainWindowTest, TheMainToolbarShowsAllNineButtonsInsideItsBand) {
  // Start is what creates the toolbar here. If that fails, the first recorded message is printed
  // with the assertion.
  main_.Start();
  ASSERT_NE(main_.tlbToolbar, nullptr)
      << (host_.messages.empty() ? std::string() : host_.messages[0].text.toStdString());
  EXPECT_TRUE(host_.messages.empty());
  tolvar::_asxToolbar& bar = *main_.tlbToolbar->Toolbar();
  ASSERT_EQ(bar.ButtonCount(), 9);
  QWidget* toolbar = main_.tlbToolbar->Widget();
  EXPECT_EQ(main_.clbCoolbar->BandChild(QStringLiteral("Buttons")), toolbar);
  const QRect band = main_.clbCoolbar->Band(QStringLiteral("Buttons"))->rect();
  // Buttons are indexed 1 to 9. Each button's right edge, left plus width in twips converted to
  // pixels, must fit within the toolbar widget, and the widget must lie inside the band.
  for (int index = 1; index <= 9; ++index) {
    const int right = TwipsToPixelsX(bar.ButtonClientLeft(index) + bar.ButtonClientWidth(index));
    EXPECT_LE(right, toolbar->width()) << "button " << index;
    EXPECT_TRUE(band.contains(toolbar->geometry())) << "button " << index;
  }
  // The band may grow beyond 2850 twips but not shrink below it.
  EXPECT_GE(main_.clbCoolbar->Band(QStringLiteral("Buttons"))->width(), TwipsToPixelsX(2850));
}

TEST_F(MainWindowTest, TheMainToolbarCarriesTheNineKeysAndTheirTooltips) {
  main_.Start();
  ASSERT_NE(main_.tlbToolbar, nullptr);
  tolvar::_asxToolbar& bar = *main_.tlbToolbar->Toolbar();
  // The doubled ampersand is compared literally, so the stored tooltip keeps it doubled.
  const std::pair<const char*, const char*> buttons[] = {
      {"Combine", "Opens the Sonic && Knuckles Lock-On ROM Creator."},
      {"Rom", "Hack into a Sonic ROM."},
      {"Savestate", "Hack into a Sonic Savestate."},
      {"SMDtoBIN", "Convert a Super Magic Drive ROM to Binary format."},
      {"BINtoSMD", "Convert a Binary ROM to Super Magic Drive format."},
      {"IPS", "Patch a ROM with an IPS Patch."},
      {"HexConvert", "Convert decimal numbers to hex and back."},
      {"Window", "Click here to get a menu of window commands."},
      {"About", "Shows the About window."},
  };
  // Buttons 1 to 8 have a normal and a hover picture and no caption, while the ninth has neither
  // picture and shows the caption About.
  for (int i = 0; i < 9; ++i) {
    const int index = i + 1;
    EXPECT_EQ(bar.ButtonKey(index), QString::fromLatin1(buttons[i].first));
    EXPECT_EQ(bar.ButtonToolTipText(index), QString::fromLatin1(buttons[i].second));
    const bool pictured = index <= 8;
    EXPECT_EQ(bar.ButtonPicture(index) != nullptr, pictured) << index;
    EXPECT_EQ(bar.ButtonPictureOver(index) != nullptr, pictured) << index;
    EXPECT_EQ(bar.ButtonCaption(index), pictured ? QString() : QStringLiteral("About"));
  }
  EXPECT_EQ(bar.Appearance(), tolvar::ifcaFlat);
  EXPECT_EQ(bar.BorderStyle(), tolvar::tbbsNone);
}

TEST_F(MainWindowTest, TheWindowButtonPopsUpTheWindowMenu) {
  main_.Start();
  main_.show();
  ASSERT_NE(main_.tlbToolbar, nullptr);
  tolvar::_asxToolbar& bar = *main_.tlbToolbar->Toolbar();
  // The menu starts hidden and must be visible as soon as ForceClick on the Window key returns.
  EXPECT_FALSE(main_.mnuWindow->isVisible());
  bar.ForceClick(QStringLiteral("Window"));
  EXPECT_TRUE(main_.mnuWindow->isVisible());
  // Hiding the menu leaves no open pop-up when the fixture destroys the window.
  main_.mnuWindow->hide();
}

TEST_F(MainWindowTest, AToolbarThatCannotBeCreatedIsReportedAndTheWindowStays) {
  // A null control with an error text is the failure path. The text is appended under a fixed
  // first line, in a box titled with the window's caption and an exclamation icon.
  main_.AttachToolbar(nullptr, QStringLiteral("libtolvar.so.2: cannot open shared object file"));
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].title, QStringLiteral("Zelvane"));
  EXPECT_EQ(host_.messages[0].text,
            QStringLiteral("The main toolbar could not be created.\n"
                           "libtolvar.so.2: cannot open shared object file"));
  EXPECT_EQ(host_.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(main_.tlbToolbar, nullptr);
  // The Buttons band still holds a child of the usual 705-twip height, so the coolbar keeps its
  // layout without a toolbar.
  ASSERT_NE(main_.clbCoolbar->BandChild(QStringLiteral("Buttons")), nullptr);
  EXPECT_EQ(main_.clbCoolbar->BandChild(QStringLiteral("Buttons"))->height(), TwipsToPixelsY(705));
}

}  // namespace
}  // namespace zelvane
