// The accessible tree of a toolbar through Qt's accessibility API: names, roles, states, the
// press action and the change notices.
#include "toolbar/ToolbarAccessible.h"
#include "tests/toolbar/ToolbarTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QDirIterator>

namespace tolvar::testing {
namespace {

// Builds a QStringList from Latin-1 literals.
QStringList L(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* i : items) out << QLatin1String(i);
  return out;
}

// Notices sent to the bus, as "event child" lines.
QStringList& Notices() {
  // A function-local static lets the plain function Record reach it without captures; SetUp clears
  // it.
  static QStringList notices;
  return notices;
}

// Each notice is written as its numeric event type and child index, where -1 stands for the bar
// itself.
void Record(const QAccessibleEvent& event) {
  Notices() << QStringLiteral("%1 %2").arg(static_cast<int>(event.type())).arg(event.child());
}

// SetUp builds toolbar buttons 1 to 5. Accessible children are 0-based and skip the invisible
// button 4. So child 0 is Save, 1 is Sep, 2 is Rom (button 3) and 3 is About (button 5).
class ToolbarAccessibleTest : public ToolbarTest {
 protected:
  void SetUp() override {
    ToolbarTest::SetUp();
    tb->AddButtonEx(QStringLiteral("Save"), tbbsButton, {}, QStringLiteral("Saves &it"), 0xFF00FF,
                    true, QStringLiteral("&Save"));
    tb->AddButtonEx(QStringLiteral("Sep"), tbbsSeparator);
    tb->AddButtonEx(QStringLiteral("Rom"), tbbsButton, {},
                    QStringLiteral("Opens the Sonic && Knuckles ROM."));
    tb->AddButtonEx(QStringLiteral("Hidden"), tbbsButton, {}, {}, 0xFF00FF, true, {}, false, true,
                    0, false);
    tb->AddButtonEx(QStringLiteral("About"));
    // Events and notices from building the buttons are cleared so tests see only their own.
    log.events.clear();
    Notices().clear();
    SetAccessibleNoticeObserver(&Record);
  }
  void TearDown() override {
    // Removed so that later tests start without Record installed.
    SetAccessibleNoticeObserver({});
    ToolbarTest::TearDown();
  }
  QAccessibleInterface* Bar() { return QAccessible::queryAccessibleInterface(tb.get()); }
  QAccessibleInterface* Child(int i) { return Bar()->child(i); }
};

// A press through the bus is queued: it runs once the caller's loop turns.
void PressOnBus(QAccessibleActionInterface* action) {
  // doAction only queues the press; processEvents lets it run.
  action->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::processEvents();
}

// Names come from the caption ("&Save" loses its mnemonic ampersand), else the tooltip ("&&" shows
// as "&"), else the key. The description is the tooltip with its mnemonic removed.
TEST_F(ToolbarAccessibleTest, IsAToolBarOfItsVisibleButtonsNamedByCaptionTooltipOrKey) {
  QAccessibleInterface* bar = Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::ToolBar);
  ASSERT_EQ(bar->childCount(), 4) << "the hidden button is left out";
  const struct {
    QAccessible::Role role;
    const char* name;
  } expected[] = {{QAccessible::Button, "Save"},
                  {QAccessible::Separator, "Sep"},
                  {QAccessible::Button, "Opens the Sonic & Knuckles ROM."},
                  {QAccessible::Button, "About"}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    QAccessibleInterface* child = bar->child(i);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->role(), expected[i].role);
    EXPECT_EQ(child->text(QAccessible::Name), QLatin1String(expected[i].name));
    EXPECT_EQ(child->parent(), bar);
    EXPECT_EQ(bar->indexOfChild(child), i);
    EXPECT_EQ(bar->child(i), child) << "one interface per button";
  }
  EXPECT_EQ(bar->child(0)->text(QAccessible::Description), QStringLiteral("Saves it"));
  EXPECT_EQ(bar->child(4), nullptr);
  const QRect about = bar->child(3)->rect();
  EXPECT_EQ(bar->childAt(about.center().x(), about.center().y()), bar->child(3));
}

// The toolbar API counts from 1 and the children from 0, so button 3 is child 2 and button 5 is
// child 3. Point (12, 12) lies on Save.
TEST_F(ToolbarAccessibleTest, ButtonsReportDisabledCheckedAndPressed) {
  tb->SetButtonEnabled(3, false);
  tb->SetButtonGroupID(5, 2);
  tb->SetButtonChecked(5, true);
  EXPECT_TRUE(Child(2)->state().disabled);
  EXPECT_FALSE(Child(0)->state().disabled);
  EXPECT_TRUE(Child(3)->state().checkable && Child(3)->state().checked);
  EXPECT_FALSE(Child(0)->state().checked);
  Press(12, 12);
  EXPECT_TRUE(Child(0)->state().pressed);
  Release(12, 12);
  EXPECT_FALSE(Child(0)->state().pressed);
  tb->SetEnabled(false);
  EXPECT_TRUE(Child(0)->state().disabled) << "a disabled toolbar disables its buttons";
}

// A press through the bus logs exactly what a mouse click at Save logs. A disabled button offers
// no action, and a separator has an action interface with no actions.
TEST_F(ToolbarAccessibleTest, PressDoesWhatAClickDoesAndNeverPressesADisabledButton) {
  QAccessibleActionInterface* save = Child(0)->actionInterface();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  PressOnBus(save);
  const QStringList pressed = log.events;
  log.events.clear();
  Click(12, 12);
  EXPECT_EQ(pressed, log.events) << "the same sequence as the mouse";
  EXPECT_EQ(pressed.last(), QStringLiteral("ButtonClick(1,Save)"));

  tb->SetButtonEnabled(1, false);
  log.events.clear();
  EXPECT_TRUE(save->actionNames().isEmpty());
  PressOnBus(save);
  EXPECT_TRUE(log.events.isEmpty());
  ASSERT_NE(Child(1)->actionInterface(), nullptr);
  EXPECT_TRUE(Child(1)->actionInterface()->actionNames().isEmpty()) << "a separator";
}

TEST_F(ToolbarAccessibleTest, APressReturnsBeforeItsClickRuns) {
  // A click that opens a dialog runs a loop of its own; the bus call must not wait for it.
  Child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(log.events.isEmpty());
  QCoreApplication::processEvents();
  ASSERT_FALSE(log.events.isEmpty());
  EXPECT_EQ(log.events.last(), QStringLiteral("ButtonClick(1,Save)"));
}

// The modal check happens when a queued press runs, not when it is queued. That is why a press
// queued before the window showed is still dropped.
TEST_F(ToolbarAccessibleTest, AModalWindowOfAnotherKeepsPressesOut) {
  QWidget modal;
  modal.setWindowModality(Qt::ApplicationModal);
  modal.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &modal);
  QAccessibleActionInterface* save = Child(0)->actionInterface();
  EXPECT_TRUE(save->actionNames().isEmpty());
  PressOnBus(save);
  EXPECT_TRUE(log.events.isEmpty());

  // A press queued before the modal window opened is dropped as well.
  modal.hide();
  save->doAction(QAccessibleActionInterface::pressAction());
  modal.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(log.events.isEmpty());
  modal.hide();

  // The toolbar's own modal window does not block it.
  tb->setWindowModality(Qt::ApplicationModal);
  tb->show();
  ASSERT_EQ(QApplication::activeModalWidget(), tb.get());
  PressOnBus(save);
  ASSERT_FALSE(log.events.isEmpty());
  EXPECT_EQ(log.events.last(), QStringLiteral("ButtonClick(1,Save)"));
}

// With the pointer reported elsewhere, a flat button must not stay drawn raised: pixel (2,2) keeps
// the back colour and the hot index stays 0.
TEST_F(ToolbarAccessibleTest, APressWithoutThePointerLeavesNoButtonRaised) {
  tb->SetAppearance(ifcaFlat);
  cursorOver = false;
  PressOnBus(Child(0)->actionInterface());
  ASSERT_EQ(log.events.last(), QStringLiteral("ButtonClick(1,Save)"));
  EXPECT_EQ(Px(2, 2), Rgb(kBack)) << "no raised border on the pressed button";
  EXPECT_EQ(tb->HotIndex(), 0);
}

// While the click is cancelled, button 5 keeps the check. An uncancelled press moves the group's
// single check from button 5 to button 3.
TEST_F(ToolbarAccessibleTest, PressHonoursCancelAndAppliesTheCheckGroup) {
  tb->SetButtonGroupID(3, 7);
  tb->SetButtonGroupID(5, 7);
  tb->SetButtonChecked(5, true);
  log.cancelClick = true;
  PressOnBus(Child(2)->actionInterface());
  EXPECT_TRUE(tb->ButtonChecked(5));
  log.cancelClick = false;
  PressOnBus(Child(2)->actionInterface());
  EXPECT_TRUE(tb->ButtonChecked(3));
  EXPECT_FALSE(tb->ButtonChecked(5));
}

// The interface pointer is kept across the delete; it then reports itself invalid, and pressing it
// logs nothing.
TEST_F(ToolbarAccessibleTest, AButtonGoneLeavesAnInvalidInterfaceThatPressesNothing) {
  QAccessibleInterface* about = Child(3);
  tb->DeleteButton(5);
  EXPECT_FALSE(about->isValid());
  log.events.clear();
  PressOnBus(about->actionInterface());
  EXPECT_TRUE(log.events.isEmpty());
  EXPECT_EQ(Bar()->childCount(), 3);
}

// Expected notices in order: Rom's tooltip is its name (child 2), then About's caption (child 3),
// then state changes on children 0 and 2. The hidden button's caption sends nothing. Adding a
// button and showing button 4 each reorder the bar (-1).
TEST_F(ToolbarAccessibleTest, ChangesOfButtonsStatesAndTooltipsAreNoticed) {
  const QString name = QString::number(QAccessible::NameChanged);
  const QString state = QString::number(QAccessible::StateChanged);
  const QString reorder = QString::number(QAccessible::ObjectReorder);
  tb->SetButtonToolTipText(3, QStringLiteral("Opens a ROM."));
  tb->SetButtonCaption(5, QStringLiteral("About..."));
  tb->SetButtonEnabled(1, false);
  tb->SetButtonChecked(3, true);
  tb->SetButtonCaption(4, QStringLiteral("hidden: not on the bus"));
  tb->AddButton();
  tb->SetButtonVisible(4, true);
  EXPECT_EQ(Notices(),
            QStringList({name + QStringLiteral(" 2"), name + QStringLiteral(" 3"),
                         state + QStringLiteral(" 0"), state + QStringLiteral(" 2"),
                         reorder + QStringLiteral(" -1"), reorder + QStringLiteral(" -1")}));
}

// Loads every .tolvar under the repository, skipping top-level folders named build*. Each button
// child must have a unique, non-empty name, and pressing it must click a button. The clicked
// indices in child order must equal the visible plain buttons in toolbar order.
TEST_F(ToolbarAccessibleTest, EveryButtonOfEveryRepositoryToolbarIsFoundByNameAndPressed) {
  const QDir root(QStringLiteral(ZELVANE_TEST_DATA "/../.."));
  int files = 0;
  for (const QString& top : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (top.startsWith(QStringLiteral("build"))) continue;
    QDirIterator it(root.filePath(top), {QStringLiteral("*.tolvar")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      SCOPED_TRACE(file.toStdString());
      ++files;
      try {
        tb->LoadStoredProperties(file);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        continue;
      }
      QAccessibleInterface* bar = Bar();
      QStringList names;
      QList<int> clicked, buttons;
      for (int i = 1; i <= tb->ButtonCount(); ++i)
        if (tb->ButtonVisible(i) && tb->ButtonStyle(i) == tbbsButton) buttons << i;
      for (int c = 0; c < bar->childCount(); ++c) {
        QAccessibleInterface* child = bar->child(c);
        if (child->role() != QAccessible::Button) continue;
        const QString name = child->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(names.contains(name)) << "found by name: " << name.toStdString();
        names << name;
        log.events.clear();
        PressOnBus(child->actionInterface());
        ASSERT_FALSE(log.events.isEmpty()) << name.toStdString();
        // For "ButtonClick(1,Save)", section 1 is "Save)" and chopping one character leaves
        // "Save". The key maps back to an index, which must equal the logged one.
        const int index = tb->KeyToIndex(log.events.last().section(u',', 1).chopped(1));
        EXPECT_EQ(log.events.last(),
                  QStringLiteral("ButtonClick(%1,%2)").arg(index).arg(tb->ButtonKey(index)));
        clicked << index;
      }
      EXPECT_EQ(clicked, buttons) << "every button, each once";
    }
  }
  // Guards against the walk finding no files and passing on nothing.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace tolvar::testing
