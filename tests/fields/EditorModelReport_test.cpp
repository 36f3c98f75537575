// Which fields a change reports: the one changed and what its rule touched, nothing else.
#include "fields/EditorModel.h"
#include "fields/FieldCodecs.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// Four check boxes. Unchecking 0 checks and disables 1; checking 2 takes it back at once
// (a rule that refuses the user's value); 3 has no rule.
std::shared_ptr<const EditorLayout> RuleLayout() {
  auto layout = std::make_shared<EditorLayout>();
  const auto check = MakeCheckCodec([](std::uint8_t byte) { return byte != 0; }, 1, 0);
  for (std::uint64_t i = 0; i < 4; ++i) {
    layout->fields.push_back({"chk" + std::to_string(i), i, 1, check});
  }
  layout->afterChange = [](EditorValues& values, std::size_t index) {
    if (index == 0) {
      values.SetEnabled(1, values.Value(0).number != 0);
      if (values.Value(0).number == 0) values.SetValue(1, {.number = 1});
    }
    if (index == 2) values.SetValue(2, {.number = 0});
  };
  return layout;
}

TEST(EditorModelReport, NamesTheChangedFieldAndWhatItsRuleTouched) {
  struct Case {
    const char* what;
    std::size_t index;
    std::int64_t value;
    std::vector<std::size_t> reported;
  };
  const Case cases[] = {
      {"a rule that sets a value and an enabled state", 0, 0, {0, 1}},
      {"a rule that only enables again", 0, 1, {0, 1}},
      {"a field without a rule", 3, 1, {3}},
      {"a rule that takes the user's value back", 2, 1, {2}},
      {"the value the field already holds", 3, 0, {}},
  };
  for (const Case& c : cases) {
    // Start: 0 checked, 1 unchecked and enabled, 2 and 3 unchecked.
    EditorValues initial(4);
    initial.SetValue(0, {.number = 1});
    EditorModel model(RuleLayout(), initial);
    if (c.index == 0 && c.value == 1) model.Change(0, {.number = 0});
    EXPECT_EQ(model.ChangeAndReport(c.index, {.number = c.value}), c.reported) << c.what;
    EXPECT_EQ(model.Values().Value(c.index).number, c.index == 2 ? 0 : c.value) << c.what;
  }
}

}  // namespace
}  // namespace zelvane
