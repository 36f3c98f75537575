// Failures on paths that Qt's event dispatch calls are reported, never thrown through it.
#include "tests/toolbar/ToolbarTestSupport.h"

#include <tolvar/Error.h>

#include <QResizeEvent>

namespace tolvar::testing {
namespace {

// A host whose tooltip extender fails, so that every full Refresh fails.
class FailingSite : public RecordingSite {
 public:
  // Stays false until after SetSite in the test, so only the calls made after that point throw.
  bool fail = false;
  void SetExtenderToolTipText(const QString& text) override {
    // The report for this error reads "Host:Extender: host broke (5)": source, then text, then the
    // number in parentheses.
    if (fail) throw TolvarError(5, QStringLiteral("Host:Extender"), QStringLiteral("host broke"));
    RecordingSite::SetExtenderToolTipText(text);
  }
};

// Throws plain std::runtime_error rather than TolvarError, so the reports for these carry the
// number 0.
class ThrowingHandlers : public __asxToolbar {
 public:
  void Resize(float, float) override { throw std::runtime_error("resize handler failed"); }
  void MouseDown(int16_t&, int16_t&, float&, float&) override {
    throw std::runtime_error("mouse handler failed");
  }
};

class ToolbarEventErrorsTest : public ToolbarTest {
 protected:
  void SetUp() override {
    ToolbarTest::SetUp();
    // Each report is stored as "source: text", so a test can compare the whole ordered list at
    // once.
    SetEventErrorSink([this](const QString& source, const QString& text) {
      reports << source + QStringLiteral(": ") + text;
    });
  }
  void TearDown() override {
    // The sink is emptied before teardown because the lambda captures this and must not outlive
    // the fixture.
    SetEventErrorSink({});
    ToolbarTest::TearDown();
  }
  // The resize event is sent directly after resize(), so the control's resize path, and any
  // handler it raises, runs before this call returns.
  void SendResize() {
    tb->resize(150, 30);
    QResizeEvent e(QSize(150, 30), QSize(200, 28));
    QApplication::sendEvent(tb.get(), &e);
  }
  QStringList reports;
};

TEST_F(ToolbarEventErrorsTest, AFailingRefreshOnResizeIsReportedAtRunTime) {
  FailingSite failing;
  // Gives the failing site the default site's font, so only the extender behaves differently.
  failing.font = site.font;
  tb->SetSite(&failing);
  failing.fail = true;
  EXPECT_NO_THROW(SendResize());
  EXPECT_EQ(reports, QStringList{QStringLiteral("Host:Extender: host broke (5)")});
}

// A handler's exception is caught on the event path; its source is the control plus the raising
// member, for example "Tolvar.asxToolbar:Resize".
TEST_F(ToolbarEventErrorsTest, FailingHandlersOnEventPathsAreReported) {
  ThrowingHandlers throwing;
  tb->Advise(&throwing);
  EXPECT_NO_THROW(SendResize());
  EXPECT_NO_THROW(Press(150, 12));
  // Unadvised before the stack handler goes out of scope, so the control keeps no pointer to it.
  tb->Unadvise(&throwing);
  EXPECT_EQ(reports,
            QStringList({QStringLiteral("Tolvar.asxToolbar:Resize: resize handler failed (0)"),
                         QStringLiteral("Tolvar.asxToolbar:MouseDown: mouse handler failed (0)")}));
}

// With userMode false the failure goes to the message box, titled with the source, instead of the
// report sink.
TEST_F(ToolbarEventErrorsTest, AtDesignTimeTheFailureIsShownInTheMessageBox) {
  ThrowingHandlers throwing;
  tb->Advise(&throwing);
  site.userMode = false;
  MessageCatcher box;
  EXPECT_NO_THROW(SendResize());
  tb->Unadvise(&throwing);
  EXPECT_EQ(box.count, 1);
  EXPECT_EQ(box.title, QStringLiteral("Tolvar.asxToolbar:Resize"));
  EXPECT_TRUE(box.text.contains(QStringLiteral("resize handler failed"))) << box.text.toStdString();
  EXPECT_TRUE(reports.isEmpty());
}

}  // namespace
}  // namespace tolvar::testing
