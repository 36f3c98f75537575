// The layout field as text: the one-line digits of the command line and the 32 rows of the
// clipboard read back to the same cells; anything else is refused with the reason.
#include "fields/SphereGridCodec.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(SphereGridTextTest, RowsAndOneLineDigitsReadBackToTheSameCells) {
  Bytes cells(1024);
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<std::uint8_t>(i * 37);
  const std::string rows = SphereGridRows(cells);
  ASSERT_EQ(rows.size(), 32u * 65u);
  EXPECT_EQ(rows.substr(0, 8), "00254A6F");
  EXPECT_EQ(rows[64], '\n');
  EXPECT_EQ(rows.back(), '\n');
  std::string why;
  EXPECT_EQ(ParseSphereGridText(rows, why), std::optional<Bytes>(cells)) << why;

  FieldValue value;
  value.cells = cells;
  const std::string line = MakeSphereGridCodec()->Show(value);
  EXPECT_EQ(ParseSphereGridText(line, why), std::optional<Bytes>(cells)) << why;
  std::string crlf;
  for (const char c : rows) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ParseSphereGridText(crlf, why), std::optional<Bytes>(cells)) << why;
}

TEST(SphereGridTextTest, RefusesTextThatIsNoLayout) {
  const std::string rows = SphereGridRows(Bytes(1024, 2));
  const std::pair<std::string, const char*> cases[] = {
      {"", "this has 0"},
      {rows.substr(0, rows.size() - 3), "this has 2046"},
      {"G" + rows.substr(1), "cell 0 is not two hexadecimal digits"},
      {"hello world", "this has 11"},
      {" " + rows.substr(0, rows.size() - 2), "cell 0 is not two hexadecimal digits"},
  };
  for (const auto& [text, why] : cases) {
    std::string reason;
    EXPECT_FALSE(ParseSphereGridText(text, reason));
    EXPECT_NE(reason.find(why), std::string::npos) << reason;
  }
}

}  // namespace
}  // namespace zelvane
