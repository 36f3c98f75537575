// The About box: its texts, the two-frame animation from the string table, the scrolled notes,
// the keyboard, and the system-information viewer.
#include "tests/utilities/ui/UtilityUiSupport.h"
#include "utilities/windows/frmAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace zelvane::test {
namespace {

// Each test gets a new About box whose parent is the fixture's main window.
class AboutBox : public UtilityWindowTest {
 protected:
  frmAbout about{&main};
};

TEST_F(AboutBox, ShowsTitleBuildAndNotes) {
  EXPECT_EQ(about.windowTitle(), QStringLiteral("About Zelvane"));
  EXPECT_EQ(about.lblTitle->text(), QStringLiteral("Zelvane"));
  // The version label reads U+00DF followed by "ETA Build 17". The two literals join into one
  // string.
  EXPECT_EQ(about.lblVersion->text(), QStringLiteral("\u00DF"
                                                     "ETA Build 17"));
  EXPECT_TRUE(about.lblDescription->text().startsWith(
      QStringLiteral("\u00DF"
                     "ETA Build 17 now allows you to modify the 1/100 seconds part")));
  EXPECT_EQ(about.picIcon->toolTip(), QStringLiteral("This is a Star Post?"));
  EXPECT_EQ(about.cmdSysInfo->text(), QStringLiteral("&System Info..."));
  EXPECT_TRUE(about.cmdOK->isDefault());
}

// The test calls `AnimationStep` directly instead of waiting on the timer, so it does not depend
// on timing. Each step swaps the picture and resets the interval to that frame's length.
TEST_F(AboutBox, AnimatesPicture0For100msThenPicture1For20ms) {
  EXPECT_EQ(about.ShownPicture(), 0);
  EXPECT_EQ(about.tmrAnimation->interval(), 100);
  EXPECT_TRUE(about.tmrAnimation->isActive());
  EXPECT_EQ(about.picIcon->pixmap().toImage(), about.picAnimation[0]->pixmap().toImage());
  // The step shows frame 1 and shortens the interval from 100 ms to 20 ms.
  about.AnimationStep();
  EXPECT_EQ(about.ShownPicture(), 1);
  EXPECT_EQ(about.tmrAnimation->interval(), 20);
  EXPECT_EQ(about.picIcon->pixmap().toImage(), about.picAnimation[1]->pixmap().toImage());
  EXPECT_NE(about.picAnimation[0]->pixmap().toImage(), about.picAnimation[1]->pixmap().toImage());
  about.AnimationStep();
  EXPECT_EQ(about.ShownPicture(), 0) << "after the last frame comes the first";
}

// Counter values outside 0 and 1, such as -5 and 1000, must still paint. After any of them, one
// step shows picture 0 and leaves the counter at 2.
TEST_F(AboutBox, RepaintsAndStepsWhateverTheFrameCounterHolds) {
  about.show();
  for (const int n : {0, -5, 3, 1000}) {
    about.SetFrameCounter(n);
    // `grab` forces a paint with the odd counter in place; a null pixmap would mean painting
    // failed.
    EXPECT_FALSE(about.grab().isNull());
    about.AnimationStep();
    EXPECT_EQ(about.ShownPicture(), 0) << n;
    EXPECT_EQ(about.FrameCounter(), 2) << n;
  }
}

// `hidden` is how much taller the notes are than their viewport. A scroll value v must place the
// notes at y = -v.
TEST_F(AboutBox, TheScrollBarMovesTheNotesWithinTheirViewport) {
  about.show();
  const int hidden = about.picComments->height() - about.picComments1->height();
  EXPECT_GT(hidden, 0) << "the notes are taller than their viewport";
  EXPECT_EQ(about.vscComments->maximum(), hidden);
  about.vscComments->setValue(hidden);
  EXPECT_EQ(about.picComments->y(), -hidden);
  about.vscComments->setValue(0);
  EXPECT_EQ(about.picComments->y(), 0);
}

TEST_F(AboutBox, EscapeAndEnterClose) {
  // The box is shown again on each pass because each key closes it.
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    about.show();
    about.cmdOK->setFocus();
    QTest::keyClick(&about, key);
    EXPECT_FALSE(about.isVisible()) << key;
  }
}

// The desktop is set to GNOME, and the lookup finds both gnome-control-center and hardinfo.
// Starting gnome-control-center shows the desktop's viewer is tried before the hardinfo fallback.
TEST_F(AboutBox, SystemInfoStartsTheDesktopsViewerOrSaysItIsUnavailable) {
  qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
  QStringList looked;
  QString started;
  QStringList startedWith;
  about.SetProgramLaunch(
      [&looked](const QString& name) {
        looked << name;
        return name == QStringLiteral("hardinfo") || name == QStringLiteral("gnome-control-center")
                   ? QStringLiteral("/usr/bin/") + name
                   : QString();
      },
      [&](const QString& path, const QStringList& arguments) {
        started = path;
        startedWith = arguments;
        return true;
      });
  about.cmdSysInfo->click();
  EXPECT_EQ(started, QStringLiteral("/usr/bin/gnome-control-center"));
  EXPECT_EQ(startedWith, QStringList{QStringLiteral("info-overview")});
  EXPECT_TRUE(host.messages.empty());

  // A viewer is found but fails to start. Next, no viewer is found at all. Both cases must give
  // the same OK-only message, which is why two messages are expected.
  about.SetProgramLaunch([](const QString&) { return QStringLiteral("/usr/bin/x"); },
                         [](const QString&, const QStringList&) { return false; });
  about.cmdSysInfo->click();
  about.SetProgramLaunch([](const QString&) { return QString(); },
                         [](const QString&, const QStringList&) { return true; });
  about.cmdSysInfo->click();
  ASSERT_EQ(host.messages.size(), 2u);
  for (const MessageRequest& m : host.messages) {
    EXPECT_EQ(m.text, QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_EQ(m.buttons, MessageButtons::OK);
  }
  // The variable is cleared so later tests do not see a GNOME desktop.
  qunsetenv("XDG_CURRENT_DESKTOP");
}

// Known desktops list their own viewer ahead of hardinfo; an empty desktop name gives hardinfo
// alone.
TEST(SystemInfoViewers, TheDesktopsOwnFirstThenTheFallback) {
  const QString hardinfo = QStringLiteral("hardinfo");
  EXPECT_EQ(SystemInfoViewers(QStringLiteral("KDE")),
            (QList<SystemInfoViewer>{{QStringLiteral("kinfocenter"), {}}, {hardinfo, {}}}));
  EXPECT_EQ(SystemInfoViewers(QStringLiteral("XFCE")),
            (QList<SystemInfoViewer>{{QStringLiteral("xfce4-about"), {}}, {hardinfo, {}}}));
  EXPECT_EQ(SystemInfoViewers(QString()), (QList<SystemInfoViewer>{{hardinfo, {}}}));
}

}  // namespace
}  // namespace zelvane::test
