// The General page: filled from the toolbar, written back on Apply, edits mark it changed.
#include "toolbar/ppgTBGeneral.h"
#include <tolvar/Error.h>
#include "tests/toolbar/PageTestSupport.h"
#include "tests/toolbar/ToolbarTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace tolvar::testing {
namespace {

// The fixture points the page at the fixture's toolbar and records every ChangedStateChanged value
// in the order it is emitted, so tests can check both the page's final Changed() state and each
// step on the way there.
class GeneralPageTest : public ToolbarTest {
 protected:
  void SetUp() override {
    ToolbarTest::SetUp();
    page.SetSelectedObjects({tb.get()});
    // The signal is connected only after the selection, so nothing the page emits while it loads
    // is recorded. As a result, `changes` holds only what a test itself causes.
    QObject::connect(&page, &PropertyPage::ChangedStateChanged,
                     [this](bool changed) { changes << changed; });
  }
  // Looks a control up by object name. A missing control records a failure that names it, and null
  // is returned.
  template <typename W>
  W* Find(const char* name) {
    auto* w = page.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // Its `beeps` count goes up once for each key that the gap field refuses.
  FakePageDialogs dialogs;
  ppgTBGeneral page;
  // Each value from ChangedStateChanged, oldest first.
  QList<bool> changes;
};

// Comparing currentIndex with enum constants relies on each combo listing its items in the order
// of its enum's values. For example, index 5 of the border list is tbbsRaisedButton.
TEST_F(GeneralPageTest, ListsCarryTheirItemsWithTheLeadingSpaceAndShowTheToolbar) {
  auto* border = Find<QComboBox>("cboBorderStyle");
  ASSERT_EQ(border->count(), 6);
  EXPECT_EQ(border->itemText(5), QStringLiteral(" tbbsRaisedButton"));
  EXPECT_EQ(Find<QComboBox>("cboAlignment")->itemText(0), QStringLiteral(" ifcaCaptionOnTop"));
  EXPECT_EQ(border->currentIndex(), tbbsRaised);
  EXPECT_EQ(Find<QComboBox>("cboAlignment")->currentIndex(), ifcaCaptionOnRight);
  EXPECT_EQ(Find<QComboBox>("cboCaption")->currentIndex(), iftoShowLabels);
  EXPECT_EQ(Find<QLineEdit>("txtField")->text(), QStringLiteral("0"));
  EXPECT_TRUE(Find<QCheckBox>("chkSounds")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("chkAutoSize")->isChecked());
  // Filling the controls from the toolbar must not set Changed().
  EXPECT_FALSE(page.Changed()) << "loading is no edit";
  // Every label's mnemonic leads to its control.
  for (const QLabel* label : page.findChildren<QLabel*>())
    if (label->text().contains(u'&'))
      EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
}

// Every control is moved off the toolbar's current value, so any control that Apply does not write
// back would leave its property unchanged and fail one of the checks.
TEST_F(GeneralPageTest, ApplyWritesEveryControlBackAndRedrawsOnce) {
  Find<QComboBox>("cboAppearance")->setCurrentIndex(ifcaFlat);
  Find<QComboBox>("cboBorderStyle")->setCurrentIndex(tbbsInsetButton);
  Find<QComboBox>("cboCaption")->setCurrentIndex(iftoSelectedLabels);
  Find<QComboBox>("cboAlignment")->setCurrentIndex(ifcaCaptionOnBottom);
  Find<QComboBox>("cboStyle")->setCurrentIndex(tbtsFixed);
  Find<QLineEdit>("txtField")->setText(QStringLiteral("7"));
  for (const char* name :
       {"chkBorderTop", "chkSounds", "chkShowToolTips", "chkEnabled", "chkDisabled"})
    Find<QCheckBox>(name)->setChecked(false);
  for (const char* name :
       {"chkBold", "chkShowSeparators", "chkSolidChecked", "chkAutoSize", "chkDoubleBottomBorder"})
    Find<QCheckBox>(name)->setChecked(true);
  page.ApplyChanges();
  EXPECT_EQ(tb->Appearance(), ifcaFlat);
  EXPECT_EQ(tb->BorderStyle(), tbbsInsetButton);
  EXPECT_EQ(tb->CaptionOptions(), iftoSelectedLabels);
  EXPECT_EQ(tb->CaptionAlignment(), ifcaCaptionOnBottom);
  EXPECT_EQ(tb->Style(), tbtsFixed);
  EXPECT_EQ(tb->ButtonGap(), 7);
  EXPECT_FALSE(tb->BorderTop());
  EXPECT_FALSE(tb->PlaySounds() || tb->ShowToolTips() || tb->Enabled() || tb->DisabledText3D());
  EXPECT_TRUE(tb->BoldOnChecked() && tb->ShowSeparators() && tb->SolidChecked() && tb->AutoSize());
  EXPECT_TRUE(tb->DoubleBottomBorder() && tb->BorderBottom());
  EXPECT_TRUE(tb->Redraw());
}

TEST_F(GeneralPageTest, UserEditsMarkThePageChangedAndApplyClearsIt) {
  // Real mouse and key events are used, so the page reacts to user input and not only to values
  // set from code.
  QTest::mouseClick(Find<QCheckBox>("chkBold"), Qt::LeftButton);
  EXPECT_TRUE(page.Changed());
  page.ApplyChanges();
  EXPECT_FALSE(page.Changed());
  QTest::keyClick(Find<QLineEdit>("txtField"), Qt::Key_5);
  EXPECT_TRUE(page.Changed());
  // There is one signal per change of state and none for repeated edits: the click sets the page
  // changed, Apply clears it, and the key sets it again.
  EXPECT_EQ(changes, QList<bool>({true, false, true}));
}

// In "1a2-", the letter and the minus are refused and beep once each, which gives 2 beeps and the
// text "12". Backspace is accepted and does not beep.
TEST_F(GeneralPageTest, ButtonGapTakesDigitsAndBackspaceOnlyAndBeepsAtTheRest) {
  auto* gap = Find<QLineEdit>("txtField");
  gap->clear();
  QTest::keyClicks(gap, QStringLiteral("1a2-"));
  EXPECT_EQ(gap->text(), QStringLiteral("12"));
  EXPECT_EQ(dialogs.beeps, 2);
  QTest::keyClick(gap, Qt::Key_Backspace);
  EXPECT_EQ(gap->text(), QStringLiteral("1"));
  EXPECT_EQ(dialogs.beeps, 2);
}

TEST_F(GeneralPageTest, AFailingSetterStillLeavesTheToolbarDrawing) {
  site.align = 1;  // docked: AutoSize true is refused at run time
  Find<QCheckBox>("chkAutoSize")->setChecked(true);
  // A refused setter's TolvarError passes out of ApplyChanges to the caller.
  EXPECT_THROW(page.ApplyChanges(), TolvarError);
  // Even though ApplyChanges threw, the toolbar is left drawing, and the refused AutoSize keeps
  // its old value.
  EXPECT_TRUE(tb->Redraw());
  EXPECT_FALSE(tb->AutoSize());
}

}  // namespace
}  // namespace tolvar::testing
