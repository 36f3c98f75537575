// Controls bound to fields: an edit re-shows only what it changed, and what the program puts into
// a control is never taken for the user's edit.
#include "ui/FieldBinder.h"

#include "fields/FieldCodecs.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// chkMaster unchecked checks and disables chkFollower; cboPick refuses item 2 and goes back to 0;
// txtName and picCustom have no rule.
std::shared_ptr<const EditorLayout> RuleLayout(std::vector<std::size_t>& ruleRuns) {
  // Each field entry gives the control name, byte offset, byte length and codec, so fields sit at
  // bytes 0, 1, 2 to 5, 6 and 7 without overlap; the rule lambda holds `ruleRuns` by reference, so
  // that vector must outlive every model built from this layout.
  auto layout = std::make_shared<EditorLayout>();
  layout->window = "frmTest";
  const auto check = MakeCheckCodec([](std::uint8_t byte) { return byte != 0; }, 1, 0);
  // Three item names, and a position kept as the field's single byte: position 2 is written as
  // Bytes{2} and read back from bytes[0], which relies on cboPick's length of 1.
  const auto list = MakeListCodec({{"ZERO", "ONE", "TWO"},
                                   [](const Bytes& bytes) { return static_cast<int>(bytes[0]); },
                                   [](int position) { return Bytes{std::uint8_t(position)}; }});
  // Bind matches a control to the field whose name equals the control's object name; a name with
  // no field is refused, as AControlWithoutAFieldIsRefused shows.
  layout->fields = {{"chkMaster", 0, 1, check},
                    {"chkFollower", 1, 1, check},
                    {"txtName", 2, 4, MakeTextCodec(TextMap::Level1, 4)},
                    {"cboPick", 6, 1, list},
                    {"picCustom", 7, 1, check}};
  // Called with the index of the field just edited; recording it lets tests count real edits.
  // Unchecking the master (0) disables the follower and forces it to 1; checking it again only
  // re-enables it.
  layout->afterChange = [&ruleRuns](EditorValues& values, std::size_t index) {
    ruleRuns.push_back(index);
    if (index == 0) {
      values.SetEnabled(1, values.Value(0).number != 0);
      if (values.Value(0).number == 0) values.SetValue(1, {.number = 1});
    }
    // Picking item 2 is undone inside the rule, so the stored value stays 0 and the binder has to
    // show 0 again.
    if (index == 3 && values.Value(3).number == 2) values.SetValue(3, {.number = 0});
  };
  return layout;
}

// The control is created as a child of `parent`, which owns and deletes it; the object name is
// what Bind uses to find its field.
template <typename Control>
Control* Named(QWidget& parent, const char* name) {
  auto* control = new Control(&parent);
  control->setObjectName(QLatin1String(name));
  return control;
}

// Members are built in declaration order, so the controls exist before the constructor body binds
// them, and destroyed in reverse, so binder_ and model_ go before window_ deletes the controls and
// before ruleRuns_ goes away.
class FieldBinderTest : public ::testing::Test {
 protected:
  FieldBinderTest() {
    // One value per field: master checked, name "ABC ", follower, pick and custom left at zero.
    EditorValues initial(5);
    initial.SetValue(0, {.number = 1});
    initial.SetValue(2, {.text = "ABC "});
    model_ = std::make_unique<EditorModel>(RuleLayout(ruleRuns_), initial);
    binder_ = std::make_unique<FieldBinder>(*model_);
    binder_->Bind(master_);
    binder_->Bind(follower_);
    binder_->Bind(name_);
    binder_->Bind(pick_);
    // The custom callback only counts how often field 4 is shown.
    binder_->BindCustom(custom_, [this](const FieldValue&) { ++customShows_; });
    binder_->ShowAll();
    // Whatever binding and the first ShowAll recorded is dropped, so each test counts rule runs
    // from zero.
    ruleRuns_.clear();
  }

  std::vector<std::size_t> ruleRuns_;
  int customShows_ = 0;
  QWidget window_;
  QCheckBox* master_ = Named<QCheckBox>(window_, "chkMaster");
  QCheckBox* follower_ = Named<QCheckBox>(window_, "chkFollower");
  QLineEdit* name_ = Named<QLineEdit>(window_, "txtName");
  QComboBox* pick_ = Named<QComboBox>(window_, "cboPick");
  QWidget* custom_ = Named<QWidget>(window_, "picCustom");
  std::unique_ptr<EditorModel> model_;
  std::unique_ptr<FieldBinder> binder_;
};

// maxLength 4 comes from the text codec's length, count 3 from the list's names, and one custom
// show from the constructor's ShowAll.
TEST_F(FieldBinderTest, ShowAllFillsEveryControl) {
  EXPECT_TRUE(master_->isChecked());
  EXPECT_FALSE(follower_->isChecked());
  EXPECT_EQ(name_->text(), QStringLiteral("ABC "));
  EXPECT_EQ(name_->maxLength(), 4);
  EXPECT_EQ(pick_->count(), 3);
  EXPECT_EQ(pick_->currentIndex(), 0);
  EXPECT_EQ(customShows_, 1);
}

TEST_F(FieldBinderTest, AnEditReShowsOnlyTheFieldsItChanged) {
  {
    // Text the program has not taken yet; only a re-show of its field would overwrite it.
    const QSignalBlocker pending(name_);
    // With signals blocked the binder never sees this text, so field 2 keeps "ABC " while the
    // control shows "WAIT".
    name_->setText(QStringLiteral("WAIT"));
  }
  // Unchecks the master: field 0 becomes 0, the rule disables the follower and sets it to 1, and
  // only field 1 is shown again; the follower's programmatic check must not be taken for a second
  // edit.
  master_->click();
  EXPECT_TRUE(follower_->isChecked());
  EXPECT_FALSE(follower_->isEnabled());
  EXPECT_EQ(name_->text(), QStringLiteral("WAIT")) << "a field the rule left alone";
  EXPECT_EQ(customShows_, 1);
  EXPECT_EQ(ruleRuns_, std::vector<std::size_t>{0}) << "the follower's echo is no edit";

  // Checks the master again: the rule only re-enables the follower and leaves its value at 1.
  master_->click();
  EXPECT_TRUE(follower_->isEnabled());
  EXPECT_TRUE(follower_->isChecked()) << "enabling keeps the value";

  // A full show overwrites the pending text with the model's value and calls the custom callback a
  // second time.
  binder_->ShowAll();
  EXPECT_EQ(name_->text(), QStringLiteral("ABC "));
  EXPECT_EQ(customShows_, 2);
}

TEST_F(FieldBinderTest, AValueARuleRefusesIsShownBack) {
  // The field's value stays what it was, yet the list must not go on showing the refused item.
  pick_->setCurrentIndex(2);
  EXPECT_EQ(model_->Values().Value(3).number, 0);
  EXPECT_EQ(pick_->currentIndex(), 0);
  pick_->setCurrentIndex(1);
  EXPECT_EQ(model_->Values().Value(3).number, 1);
  EXPECT_EQ(ruleRuns_, (std::vector<std::size_t>{3, 3}));
}

TEST_F(FieldBinderTest, WhatTheProgramWritesIsNoEdit) {
  // Inside AsProgram Showing() is true, and control changes do not reach the model: the name stays
  // "ABC " and the master stays 1 though its box is unchecked.
  binder_->AsProgram([this] {
    EXPECT_TRUE(binder_->Showing());
    binder_->AsProgram([this] { name_->setText(QStringLiteral("XYZ")); });
    EXPECT_TRUE(binder_->Showing()) << "an inner run leaves the outer one showing";
    master_->setChecked(false);
  });
  EXPECT_FALSE(binder_->Showing());
  EXPECT_TRUE(ruleRuns_.empty());
  EXPECT_EQ(model_->Values().Value(2).text, "ABC ");
  EXPECT_EQ(model_->Values().Value(0).number, 1);

  // Outside AsProgram the same kind of setText is an edit and reaches field 2.
  name_->setText(QStringLiteral("ZZ"));
  EXPECT_EQ(model_->Values().Value(2).text, "ZZ");
}

TEST_F(FieldBinderTest, AControlWithoutAFieldIsRefused) {
  QLineEdit stray;
  stray.setObjectName(QStringLiteral("txtNowhere"));
  EXPECT_THROW(binder_->Bind(&stray), std::logic_error);
}

// Assistive tools name a control, and the edit part inside a spin box or an editable list, by the
// field's label; a name the window gave stays.
TEST(FieldBinderNames, EveryTextObjectTakesItsFieldsLabel) {
  // The fifth member of each field entry is its label; txtOwn's label is ignored because the
  // window already names that control.
  auto layout = std::make_shared<EditorLayout>();
  layout->window = "frmTest";
  const auto text = MakeTextCodec(TextMap::Level1, 4);
  const auto list = MakeListCodec({{"ZERO", "ONE"},
                                   [](const Bytes& bytes) { return static_cast<int>(bytes[0]); },
                                   [](int position) { return Bytes{std::uint8_t(position)}; }});
  layout->fields = {{"txtName", 0, 4, text, "Name, row 1"},
                    {"txtOwn", 4, 4, text, "Label unused"},
                    {"cboPick", 8, 1, list, "Pick, row 1"},
                    {"vscCount", 9, 1, list, "Count"}};
  EditorModel model(layout, EditorValues(4));
  FieldBinder binder(model);
  QWidget window;
  auto* name = Named<QLineEdit>(window, "txtName");
  auto* own = Named<QLineEdit>(window, "txtOwn");
  own->setAccessibleName(QStringLiteral("Own name"));
  auto* pick = Named<QComboBox>(window, "cboPick");
  // An editable combo box has an inner line edit, which is what must carry the label.
  pick->setEditable(true);
  auto* count = Named<QSpinBox>(window, "vscCount");
  binder.Bind(name);
  binder.Bind(own);
  binder.Bind(pick);
  binder.BindCustom(count, [](const FieldValue&) {});

  const auto nameOf = [](QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
  };
  EXPECT_EQ(nameOf(name), QStringLiteral("Name, row 1"));
  EXPECT_EQ(nameOf(own), QStringLiteral("Own name"));
  EXPECT_EQ(nameOf(pick->lineEdit()), QStringLiteral("Pick, row 1"));
  // The spin box's edit part is its child QLineEdit, found here because the spin box exposes no
  // accessor for it in this code.
  QLineEdit* countEdit = count->findChild<QLineEdit*>();
  ASSERT_NE(countEdit, nullptr);
  EXPECT_EQ(nameOf(countEdit), QStringLiteral("Count"));
}

}  // namespace
}  // namespace zelvane
