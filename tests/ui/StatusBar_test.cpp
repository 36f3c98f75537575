// The status text is readable whole: elided in the middle when long, the whole text in the panel's
// tooltip and so in its description on the accessibility bus.
#include "ui/widgets/StatusBar.h"

#include <QAccessible>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSet>
#include <QSizeGrip>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

const QString kLong = QStringLiteral(
    "Saved. The ROM's checksum no longer matches its contents (stored 0x1234, computed 0xABCD): "
    "use zelvane-cli checksum --fix to correct it.");

class StatusBarTest : public ::testing::Test {
 protected:
  StatusBarTest() {
    status_ = new StatusBar(&window_);
    window_.setStatusBar(status_);
    window_.resize(480, 200);
    window_.show();
  }
  // A window width at which the first panel holds `text` whole beside the other panels.
  int panelRoomFor(const QString& text) const {
    const QLabel* panel = status_->Panel(1);
    return window_.width() - panel->contentsRect().width() +
           panel->fontMetrics().horizontalAdvance(text) + 40;
  }
  QString Name() const {
    return QAccessible::queryAccessibleInterface(status_->Panel(1))->text(QAccessible::Name);
  }
  QString Description() const {
    return QAccessible::queryAccessibleInterface(status_->Panel(1))->text(QAccessible::Description);
  }
  QMainWindow window_;
  StatusBar* status_ = nullptr;
};

TEST_F(StatusBarTest, ALongTextIsElidedInTheMiddleWithTheWholeTextInItsTooltip) {
  status_->SetPanelText(1, kLong);
  const QLabel* panel = status_->Panel(1);
  const QString shown = panel->text();
  ASSERT_NE(shown, kLong);
  // Elided in the middle: the start and the end of the text both stay.
  const qsizetype dots = shown.indexOf(QChar(0x2026));
  ASSERT_GT(dots, 0) << shown.toStdString();
  ASSERT_LT(dots, shown.size() - 1) << shown.toStdString();
  EXPECT_TRUE(kLong.startsWith(shown.left(dots))) << shown.toStdString();
  EXPECT_TRUE(kLong.endsWith(shown.mid(dots + 1))) << shown.toStdString();
  EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->contentsRect().width());
  EXPECT_EQ(panel->toolTip(), kLong);
  EXPECT_EQ(status_->PanelText(1), kLong);
  EXPECT_EQ(Name(), shown);
  EXPECT_EQ(Description(), kLong);
}

TEST_F(StatusBarTest, TheWholeTextShowsWhenItFitsAgain) {
  status_->SetPanelText(1, kLong);
  window_.resize(panelRoomFor(kLong), 200);
  EXPECT_EQ(status_->Panel(1)->text(), kLong);
  EXPECT_TRUE(status_->Panel(1)->toolTip().isEmpty());

  status_->SetPanelText(1, QStringLiteral("ROM combination complete."));
  EXPECT_EQ(status_->Panel(1)->text(), QStringLiteral("ROM combination complete."));
  EXPECT_TRUE(status_->Panel(1)->toolTip().isEmpty());
  EXPECT_TRUE(Description().isEmpty());
}

// On the accessibility bus: the six panels, then an offered action; never the nameless size grip.
TEST_F(StatusBarTest, TheBusSeesThePanelsAndAnOfferedActionButNotTheSizeGrip) {
  ASSERT_NE(status_->findChild<QSizeGrip*>(), nullptr);
  const auto children = [this] {
    QList<QObject*> objects;
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(status_);
    for (int i = 0; i < bar->childCount(); ++i) {
      QAccessibleInterface* child = bar->child(i);
      EXPECT_EQ(bar->indexOfChild(child), i);
      EXPECT_EQ(child->parent()->object(), status_);
      objects << child->object();
    }
    return objects;
  };
  QList<QObject*> panels;
  for (int i = 1; i <= StatusBar::kPanelCount; ++i) panels << status_->Panel(i);
  const QList<QObject*> seen = children();
  EXPECT_EQ(QSet<QObject*>(seen.begin(), seen.end()), QSet<QObject*>(panels.begin(), panels.end()));
  EXPECT_EQ(seen.size(), StatusBar::kPanelCount);
  status_->OfferAction(QStringLiteral("Fix &now"), [] {});
  EXPECT_TRUE(children().contains(status_->ActionButton()));
  EXPECT_EQ(children().size(), StatusBar::kPanelCount + 1);
}

TEST_F(StatusBarTest, AnOfferedActionRunsOnceAndGoesWithTheTextItFollowed) {
  int runs = 0;
  // Nothing offered, no button: not even a hidden one without a name.
  EXPECT_TRUE(status_->findChildren<QPushButton*>().isEmpty());
  status_->SetPanelText(1, QStringLiteral("Saved."));
  status_->OfferAction(QStringLiteral("Fix &now"), [&runs] { ++runs; });
  QPushButton* button = status_->ActionButton();
  ASSERT_TRUE(button->isVisible());
  EXPECT_EQ(button->accessibleName(), QStringLiteral("Fix now"));
  // The clock's panels change all the time; only a new status text takes the offer away.
  status_->SetPanelText(2, QStringLiteral("12:00"));
  EXPECT_TRUE(button->isVisible());
  button->click();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(button->isVisible());

  status_->OfferAction(QStringLiteral("Fix &now"), [&runs] { ++runs; });
  ASSERT_TRUE(button->isVisible());
  status_->SetPanelText(1, QStringLiteral("Something else."));
  EXPECT_FALSE(button->isVisible());
  button->click();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace zelvane
