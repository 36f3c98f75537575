// The Buttons page: moving through the buttons, Apply, and the list actions with their messages.
#include "toolbar/ppgTBButtons.h"
#include "tests/support/PrivateConfigHome.h"
#include "tests/toolbar/PageTestSupport.h"
#include "tests/toolbar/ToolbarTestSupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace tolvar::testing {
namespace {

// FakePageDialogs records each message as its box title, a bar, and the text, so every expected
// message starts with this title. The swap prompt below shows the same shape with Swap Button.
const QString kTitle = QStringLiteral("Buttons|");

// Starts each test with three buttons keyed k1 to k3 and the page bound to that toolbar, showing
// button 1.
class ButtonsPageTest : public ToolbarTest {
 protected:
  void SetUp() override {
    ToolbarTest::SetUp();
    AddButtons(3);
    page.SetSelectedObjects({tb.get()});
  }
  template <typename W>
  W* Find(const QString& name) {
    auto* w = page.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  // The action buttons, by number: 0 inserts after the current button, 1 removes it, 2 and 3 move
  // it left and right, and 4 moves it to an index the user types.
  QPushButton* Action(int i) { return Find<QPushButton>(QStringLiteral("btnAction%1").arg(i)); }
  QScrollBar* Index() { return Find<QScrollBar>(QStringLiteral("hsbIDX")); }
  // Joins the keys with spaces, so an empty key shows as two spaces in a row, as in "k1 k2  k3".
  QString Keys() const {
    QStringList keys;
    for (int i = 1; i <= tb->ButtonCount(); ++i) keys << tb->ButtonKey(i);
    return keys.join(u' ');
  }

  // Points the configuration home at a private folder. The colour test checks that
  // TolvarSettingsPath lies under it.
  zelvane::test::PrivateConfigHome config;
  FakePageDialogs dialogs;
  ppgTBButtons page;
};

// Checks that the scroll bar runs from 1 to the button count, and that moving it updates the index
// box, the key box and which move actions are enabled.
TEST_F(ButtonsPageTest, ShowsTheFirstButtonAndFollowsTheScrollBar) {
  EXPECT_EQ(Index()->minimum(), 1);
  EXPECT_EQ(Index()->maximum(), 3);
  EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtKey"))->text(), QStringLiteral("k1"));
  EXPECT_FALSE(Action(2)->isEnabled()) << "the first button cannot move left";
  Index()->setValue(3);
  EXPECT_EQ(page.CurrentIndex(), 3);
  EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtIDX"))->text(), QStringLiteral("3"));
  EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtKey"))->text(), QStringLiteral("k3"));
  EXPECT_TRUE(Action(2)->isEnabled());
  EXPECT_FALSE(Action(3)->isEnabled()) << "the last cannot move right";
  EXPECT_EQ(Action(4)->toolTip(), QStringLiteral("Move Button to specified location"));
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Edits button 1's fields without pressing Apply. Moving the scroll bar to button 2 must first
// write every field to button 1, then clear Changed and show button 2's empty caption.
TEST_F(ButtonsPageTest, ApplyWritesEveryFieldAndMovingOnAppliesPendingEdits) {
  QTest::keyClicks(Find<QLineEdit>(QStringLiteral("txtCaption")), QStringLiteral("Open"));
  Find<QLineEdit>(QStringLiteral("txtToolTipText"))->setText(QStringLiteral("Open a ROM"));
  Find<QLineEdit>(QStringLiteral("txtWidth"))->setText(QStringLiteral("12.5"));
  Find<QLineEdit>(QStringLiteral("txtDescription"))->setText(QStringLiteral("free"));
  Find<QLineEdit>(QStringLiteral("txtGroupID"))->setText(QStringLiteral("4"));
  // The combo box's row numbers match the style values, so tbbsPlaceholder can be used as an
  // index.
  Find<QComboBox>(QStringLiteral("cboStyle"))->setCurrentIndex(tbbsPlaceholder);
  Find<QCheckBox>(QStringLiteral("chkEnabled"))->setChecked(false);
  Find<QCheckBox>(QStringLiteral("chkCaption"))->setChecked(true);
  Find<QCheckBox>(QStringLiteral("chkUseMask"))->setChecked(false);
  ASSERT_TRUE(page.Changed());
  Index()->setValue(2);  // the edits of button 1 are applied before button 2 shows
  EXPECT_EQ(tb->ButtonCaption(1), QStringLiteral("Open"));
  EXPECT_EQ(tb->ButtonToolTipText(1), QStringLiteral("Open a ROM"));
  EXPECT_FLOAT_EQ(tb->ButtonPlaceholderWidth(1), 12.5f);
  EXPECT_EQ(tb->ButtonDescription(1), QStringLiteral("free"));
  EXPECT_EQ(tb->ButtonGroupID(1), 4);
  EXPECT_EQ(tb->ButtonStyle(1), tbbsPlaceholder);
  EXPECT_FALSE(tb->ButtonEnabled(1));
  EXPECT_TRUE(tb->ButtonAlwaysShowCaption(1));
  EXPECT_FALSE(tb->ButtonUseMaskColor(1));
  EXPECT_FALSE(page.Changed());
  EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtCaption"))->text(), QString());
}

// With no buttons, the page reports index 1 as not found, disables its fields and Remove, and
// leaves Insert on. One Insert then gives button 1 and enables the fields again.
TEST_F(ButtonsPageTest, WithoutButtonsTheIndexIsNotFoundButInsertStillWorks) {
  // Deleting from the last button down keeps each index valid, since a removal renumbers only the
  // buttons after it.
  tb->DeleteButton(3);
  tb->DeleteButton(2);
  tb->DeleteButton(1);
  // Binding the page again makes it look for index 1 among zero buttons.
  page.SetSelectedObjects({tb.get()});
  EXPECT_EQ(dialogs.messages, QStringList{kTitle + QStringLiteral("Button index '1' not found.")});
  EXPECT_FALSE(Find<QLineEdit>(QStringLiteral("txtKey"))->isEnabled());
  EXPECT_FALSE(Action(1)->isEnabled());
  ASSERT_TRUE(Action(0)->isEnabled());
  QTest::mouseClick(Action(0), Qt::LeftButton);
  EXPECT_EQ(tb->ButtonCount(), 1);
  EXPECT_TRUE(Find<QLineEdit>(QStringLiteral("txtKey"))->isEnabled());
  EXPECT_EQ(page.CurrentIndex(), 1);
}

// Traces the key list through the actions. Insert after button 2 adds an empty key at 3 and
// selects it, and Remove takes it away again. Moving left then right returns k3 to position 3.
// Swap with 1 takes button 3 out and puts it back at position 1, moving the others right: k1 k2 k3
// becomes k3 k1 k2.
TEST_F(ButtonsPageTest, InsertRemoveMoveAndSwapFollowTheButton) {
  Index()->setValue(2);
  Action(0)->click();  // Insert after the current one
  EXPECT_EQ(Keys(), QStringLiteral("k1 k2  k3"));
  EXPECT_EQ(page.CurrentIndex(), 3);
  EXPECT_EQ(Index()->maximum(), 4);
  Action(1)->click();  // Remove
  EXPECT_EQ(Keys(), QStringLiteral("k1 k2 k3"));
  EXPECT_EQ(Index()->maximum(), 3);
  EXPECT_EQ(page.CurrentIndex(), 3);
  Action(2)->click();  // Move left
  EXPECT_EQ(Keys(), QStringLiteral("k1 k3 k2"));
  EXPECT_EQ(page.CurrentIndex(), 2);
  Action(3)->click();  // Move right
  EXPECT_EQ(Keys(), QStringLiteral("k1 k2 k3"));
  EXPECT_EQ(page.CurrentIndex(), 3);
  // Each queued entry answers one input prompt in turn.
  dialogs.inputs = {QStringLiteral("1")};
  Action(4)->click();  // Swap
  EXPECT_EQ(dialogs.prompts.last(), QStringLiteral("Swap Button|Swap button 3 with which index?\n"
                                                   "Plese select a position between 1 and 3"));
  EXPECT_EQ(Keys(), QStringLiteral("k3 k1 k2"));
  EXPECT_EQ(page.CurrentIndex(), 1);
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The current button is 1 in every case. The answers 0, 4 and "two" are refused with a warning,
// while an empty answer or a cancelled prompt changes nothing and shows no message.
TEST_F(ButtonsPageTest, SwapOutOfRangeOrEmptyMovesNothing) {
  const struct {
    std::optional<QString> answer;
    bool warns;
  } cases[] = {{QStringLiteral("0"), true},
               {QStringLiteral("4"), true},
               {QStringLiteral("two"), true},
               {QString(), false},
               {std::nullopt, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.value_or(QStringLiteral("(cancelled)")).toStdString());
    dialogs.messages.clear();
    dialogs.inputs = {c.answer};
    Action(4)->click();
    EXPECT_EQ(Keys(), QStringLiteral("k1 k2 k3"));
    EXPECT_EQ(dialogs.messages,
              c.warns ? QStringList{kTitle + QStringLiteral("Value entered out of range.")}
                      : QStringList());
  }
}

// Invoking the clicked signal goes past the disabled state, because click on a disabled button
// does nothing. This is how the page's own checks for the two ends are reached.
TEST_F(ButtonsPageTest, MovingPastEitherEndIsRefusedWithItsMessage) {
  // The actions are disabled there; the messages guard calls that come anyway.
  QMetaObject::invokeMethod(Action(2), "clicked");
  Index()->setValue(3);
  QMetaObject::invokeMethod(Action(3), "clicked");
  EXPECT_EQ(dialogs.messages,
            QStringList({kTitle + QStringLiteral("Button cannot be moved any further left."),
                         kTitle + QStringLiteral("Button cannot be moved any further right.")}));
  EXPECT_EQ(Keys(), QStringLiteral("k1 k2 k3"));
}

// Browse 1 fills the over picture, and Browse 2 is tried with a text file named .jpg and with a
// FIFO. Both are refused with their own message and leave the down picture empty. Clear 1 then
// removes the over picture once applied.
TEST_F(ButtonsPageTest, PicturesAreBrowsedClearedAndUnreadableFilesWarned) {
  QTemporaryDir dir;
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString good = dir.filePath(QStringLiteral("red.bmp"));
  ASSERT_TRUE(image.save(good, "BMP"));
  const QString bad = dir.filePath(QStringLiteral("text.jpg"));
  QFile text(bad);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture");
  text.close();
  const QString fifo = dir.filePath(QStringLiteral("fifo.bmp"));
  // A FIFO would block a read until a writer appears, so the page must reject it before opening
  // it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

  dialogs.file = good;
  Find<QPushButton>(QStringLiteral("btnBrowse1"))->click();
  EXPECT_TRUE(page.Changed());
  EXPECT_FALSE(Find<QLabel>(QStringLiteral("picImg1"))->pixmap().isNull());
  for (const QString& file : {bad, fifo}) {
    dialogs.file = file;
    Find<QPushButton>(QStringLiteral("btnBrowse2"))->click();
  }
  ASSERT_EQ(dialogs.messages.size(), 2);
  EXPECT_TRUE(dialogs.messages[0].startsWith(kTitle + QStringLiteral("The picture \"text.jpg\"")));
  EXPECT_TRUE(dialogs.messages[1].contains(QStringLiteral("not a file")));
  // The browsed picture reaches the toolbar only through ApplyChanges.
  page.ApplyChanges();
  ASSERT_TRUE(tb->ButtonPictureOver(1));
  EXPECT_EQ(tb->ButtonPictureOver(1)->image.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_FALSE(tb->ButtonPictureDown(1));

  Find<QPushButton>(QStringLiteral("btnClear1"))->click();
  page.ApplyChanges();
  EXPECT_FALSE(tb->ButtonPictureOver(1));
}

// Custom colours are kept in the settings file as CustomColours/N in #RRGGBB form. An unreadable
// or missing entry shows as white, and the dialog's changed colours are written back, 15 as
// #0000FF here. The colour chosen in the dialog becomes the mask colour.
TEST_F(ButtonsPageTest, TheColourDialogKeepsItsCustomColoursInTolvarsSettings) {
  {
    QSettings settings(TolvarSettingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("CustomColours/0"), QStringLiteral("#102030"));
    settings.setValue(QStringLiteral("CustomColours/1"), QStringLiteral("bad"));
  }
  EXPECT_TRUE(TolvarSettingsPath().startsWith(config.path()));
  dialogs.colour = QColor(0x11, 0x22, 0x33);
  dialogs.changeCustom = true;
  dialogs.customAfter.fill(QColor(0, 0, 0xFF));
  Find<QPushButton>(QStringLiteral("cmdBrowse"))->click();
  EXPECT_EQ(dialogs.customSeen[0], QColor(0x10, 0x20, 0x30));
  EXPECT_EQ(dialogs.customSeen[1], QColor(Qt::white)) << "unreadable";
  EXPECT_EQ(dialogs.customSeen[15], QColor(Qt::white)) << "missing";
  const QSettings settings(TolvarSettingsPath(), QSettings::IniFormat);
  EXPECT_EQ(settings.value(QStringLiteral("CustomColours/15")).toString(),
            QStringLiteral("#0000FF"));
  page.ApplyChanges();
  EXPECT_EQ(tb->ButtonMaskColor(1), 0x332211u) << "OLE colours keep red in the low byte";
}

}  // namespace
}  // namespace tolvar::testing

namespace tolvar::testing {
namespace {

// Each line edit and push button needs a non-empty accessible name other than "...". Names are
// paired with the parent's object name, so the same name may appear in two different groups but
// not twice in one.
TEST_F(ButtonsPageTest, EveryBoxAndButtonHasAUniqueNameForAssistiveTools) {
  QStringList names;
  QList<QWidget*> controls;
  for (QLineEdit* edit : page.findChildren<QLineEdit*>()) controls << edit;
  for (QPushButton* button : page.findChildren<QPushButton*>()) controls << button;
  for (QWidget* control : controls) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(iface, nullptr);
    const QString name = iface->text(QAccessible::Name);
    EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
    EXPECT_NE(name, QStringLiteral("...")) << control->objectName().toStdString();
    names << name + u'@' + control->parentWidget()->objectName();
  }
  names.sort();
  // The set drops duplicates, so equal sizes mean every name and parent pair is unique. On failure
  // the whole list is printed.
  EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size())
      << names.join(u'|').toStdString();
}

}  // namespace
}  // namespace tolvar::testing
