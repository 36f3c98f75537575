// Lists that share their measure are sized as plain lists are, to the pixel, whatever came before
// them: a list measured earlier with other items, another placeholder or another font must not
// lend it its size.
#include "ui/widgets/SharedWidthList.h"

#include <QAbstractItemView>
#include <QFont>

#include <utility>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

struct ListCase {
  const char* what;
  QStringList items;
  QString placeholder;
  int pointSize;  // 0: the default font
};

template <typename List>
void Configure(List& list, const ListCase& c) {
  list.addItems(c.items);
  list.setPlaceholderText(c.placeholder);
  if (c.pointSize > 0) {
    QFont font = list.font();
    font.setPointSize(c.pointSize);
    list.setFont(font);
  }
}

TEST(SharedWidthList, MeasuresAsAPlainListWhateverWasMeasuredBefore) {
  const QStringList levels = {QStringLiteral("GREEN HILL 1"), QStringLiteral("MARBLE 2"),
                              QStringLiteral("SPRING YARD 3")};
  const ListCase cases[] = {
      {"first of its items", levels, {}, 0},
      {"same items again", levels, {}, 0},
      {"one item longer",
       levels + QStringList{QStringLiteral("SCRAP BRAIN ZONE ACT 3 (HIDDEN)")},
       {},
       0},
      {"fewer items", {QStringLiteral("GH")}, {}, 0},
      {"a placeholder wider than the items", levels,
       QStringLiteral("Act 2/Hidden Palace, the long one"), 0},
      {"a larger font", levels, {}, 24},
      {"no items", {}, {}, 0},
  };
  for (const ListCase& c : cases) {
    SharedWidthList shared;
    QComboBox plain;
    Configure(shared, c);
    Configure(plain, c);
    EXPECT_EQ(shared.sizeHint(), plain.sizeHint()) << c.what;
    EXPECT_EQ(shared.minimumSizeHint(), plain.minimumSizeHint()) << c.what;
    // Its popup is made when a plain list's is (at the latest when first opened): making twenty
    // at once is slow.
    EXPECT_EQ(shared.findChild<QAbstractItemView*>() != nullptr,
              plain.findChild<QAbstractItemView*>() != nullptr)
        << c.what;
  }
}

// A list measured once is measured again after its items, placeholder or font change. A plain list
// keeps the size of its first showing, so each step is set against a fresh one.
TEST(SharedWidthList, MeasuresAgainAfterAChange) {
  SharedWidthList shared;
  // Both measures, each asked of the shared list after the change.
  const auto plainSize = [&shared] {
    QComboBox plain;
    plain.setFont(shared.font());
    plain.setPlaceholderText(shared.placeholderText());
    for (int i = 0; i < shared.count(); ++i) plain.addItem(shared.itemText(i));
    return std::pair(plain.sizeHint(), plain.minimumSizeHint());
  };
  const auto sharedSize = [&shared] {
    return std::pair(shared.sizeHint(), shared.minimumSizeHint());
  };
  shared.addItem(QStringLiteral("GH"));
  EXPECT_EQ(sharedSize(), plainSize()) << "one short item";
  shared.addItem(QStringLiteral("SCRAP BRAIN ZONE ACT 3, A LONG ONE"));
  EXPECT_EQ(sharedSize(), plainSize()) << "an item added";
  shared.setItemText(1, QStringLiteral("MZ"));
  EXPECT_EQ(sharedSize(), plainSize()) << "an item renamed";
  shared.setPlaceholderText(QStringLiteral("Act 2/Hidden Palace, a wide placeholder"));
  EXPECT_EQ(sharedSize(), plainSize()) << "a new placeholder";
  QFont font = shared.font();
  font.setPointSize(30);
  shared.setFont(font);
  EXPECT_EQ(sharedSize(), plainSize()) << "a larger font";
}

}  // namespace
}  // namespace zelvane
