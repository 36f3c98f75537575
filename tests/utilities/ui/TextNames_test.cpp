// Every text box of every tool window has the name a sighted user reads beside it (its frame's
// title), unique within its window, in each of the window's modes.
#include "tests/support/AccessibleNames.h"
#include "tests/utilities/ui/UtilityUiSupport.h"
#include "utilities/windows/frmIPS.h"

#include <QRadioButton>

#include <functional>

namespace zelvane::test {
namespace {

struct ToolCase {
  const char* key;
  std::function<void(QWidget&)> prepare = {};  // puts the window into the mode checked
  const char* name = key;
};

std::ostream& operator<<(std::ostream& out, const ToolCase& c) {
  return out << c.name;
}

class ToolTextNames : public UtilityWindowTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolTextNames, EveryTextObjectHasItsOwnName) {
  QWidget* window = Press<QWidget>(GetParam().key);
  ASSERT_NE(window, nullptr);
  if (GetParam().prepare) GetParam().prepare(*window);
  EXPECT_TRUE(TextNamesAreSetAndUnique(*window));
}

void CreateMode(QWidget& window) {
  static_cast<frmIPS&>(window).optMode[1]->click();
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolTextNames,
                         ::testing::Values(ToolCase{"SMDtoBIN"}, ToolCase{"BINtoSMD"},
                                           ToolCase{"HexConvert"}, ToolCase{"IPS"},
                                           ToolCase{"IPS", CreateMode, "IPS_Create"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelvane::test
