/*
 * Checks ImageList as a keyed, ordered store of pictures. Adding under a key already present
 * replaces its picture and keeps its place. A list built with a drawing function calls it on first
 * use only and only once, even when that first use is an Add.
 */
#include "ui/widgets/ImageList.h"

#include <QColor>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// A 4×4 picture of one colour, so pixel (0, 0) tells which picture a key holds.
QPixmap Filled(Qt::GlobalColor colour) {
  QPixmap picture(4, 4);
  picture.fill(colour);
  return picture;
}

TEST(ImageList, AddReplacesByKeyAndKeepsTheOrder) {
  ImageList list;
  list.Add(QStringLiteral("S1"), Filled(Qt::blue));
  list.Add(QStringLiteral("S2"), Filled(Qt::red));
  // S1 again: it stays first in Keys and green replaces blue.
  list.Add(QStringLiteral("S1"), Filled(Qt::green));
  EXPECT_EQ(list.Keys(), (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));
  EXPECT_EQ(list.Picture(QStringLiteral("S1")).toImage().pixelColor(0, 0), QColor(Qt::green));
  EXPECT_TRUE(list.Picture(QStringLiteral("S3")).isNull());
  EXPECT_FALSE(list.Contains(QStringLiteral("S3")));
}

TEST(ImageList, DrawsOnFirstUseOnlyAndOnce) {
  int draws = 0;
  ImageList list([&draws] {
    ++draws;
    ImageList drawn;
    drawn.Add(QStringLiteral("S1"), Filled(Qt::blue));
    drawn.Add(QStringLiteral("SK"), Filled(Qt::red));
    return drawn;
  });
  // Nothing is drawn at construction; Count is the first use and triggers the one draw.
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(list.Contains(QStringLiteral("SK")));
  EXPECT_EQ(draws, 1);

  ImageList added([&draws] {
    ++draws;
    ImageList drawn;
    drawn.Add(QStringLiteral("S1"), Filled(Qt::blue));
    return drawn;
  });
  // Adding to a list not yet drawn keeps the drawn pictures and replaces by key as usual.
  added.Add(QStringLiteral("S1"), Filled(Qt::green));
  added.Add(QStringLiteral("S2"), Filled(Qt::red));
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(added.Keys(), (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));
  EXPECT_EQ(added.Picture(QStringLiteral("S1")).toImage().pixelColor(0, 0), QColor(Qt::green));
}

}  // namespace
}  // namespace zelvane
