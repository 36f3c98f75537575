/*
 * Shared fixture for the toolbar tests, wired to a toolbar that runs in user mode. RecordingSite
 * stands in for the host: it answers user mode, ambient font and alignment from public fields and
 * records the name of each changed property. EventLog receives the toolbar's events and turns each
 * into a string; its flags can cancel clicks or rewrite the button that MouseUp reports.
 * ToolbarTest connects both to a new asxToolbar, resets it with InitProperties, applies fixed
 * colours and then clears the change list, so each test starts with no recorded changes.
 * MessageCatcher captures design-time messages for as long as it lives.
 */
#pragma once
// A toolbar on a recording host: its site, its event log and a pixel reader.

#include "toolbar/ErrorReporting.h"
#include "toolbar/asxToolbar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tolvar::testing {

// Plain RGB colours (OLE order BGR; greys read the same both ways) so pixels can be compared.
inline constexpr OleColor kBack = 0xC0C0C0;
inline constexpr OleColor kHigh = 0xFFFFFF;
inline constexpr OleColor kShadow = 0x808080;
inline constexpr OleColor kHighDark = 0xE0E0E0;
inline constexpr OleColor kShadowDark = 0x000000;
inline constexpr OleColor kText = 0x000080;  // dark red
inline constexpr OleColor kGreyText = 0x404040;

// Converts an OLE colour, red in the low byte, into a QRgb. For example kText 0x000080 becomes
// qRgb(0x80, 0, 0).
inline QRgb Rgb(OleColor c) {
  return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The fields are public so a test can set them before the toolbar reads them. The persistence
// tests, for example, set align before ReadProperties.
class RecordingSite : public IToolbarSite {
 public:
  bool userMode = true;
  // Left at 0. A persistence test sets it to 1, and then a stored AutoSize true comes up false.
  int32_t align = 0;
  QFont font;
  QStringList changes;
  // Starts with a known text, so a test can tell whether the toolbar called
  // SetExtenderToolTipText.
  QString extenderText = QStringLiteral("host text");

  bool UserMode() const override { return userMode; }
  QFont AmbientFont() const override { return font; }
  int32_t Align() const override { return align; }
  void PropertyChanged(const QString& name) override { changes << name; }
  void SetExtenderToolTipText(const QString& text) override { extenderText = text; }
};

// Each button event is logged as "Name(index,key)", for example "ButtonClick(1,k1)". Other events
// are logged as a bare name or with their arguments.
class EventLog : public __asxToolbar {
 public:
  QStringList events;
  bool cancelClick = false;
  bool cancelBeep = false;
  // -1 leaves MouseUp's button alone. Any value of 0 or more replaces the button passed by
  // reference, after the original has been logged.
  int16_t mouseUpButtonOverride = -1;

  void ButtonClick(int16_t i, const QString& key) override { Add(u"ButtonClick", i, key); }
  void ButtonRightClick(int16_t i, const QString& key, bool& cancel) override {
    Add(u"ButtonRightClick", i, key);
    // The cancel flag for right clicks comes from cancelBeep.
    cancel = cancelBeep;
  }
  void ButtonMouseOver(int16_t i, const QString& key) override { Add(u"ButtonMouseOver", i, key); }
  void BeforeButtonClick(int16_t i, const QString& key, bool& cancel) override {
    Add(u"BeforeButtonClick", i, key);
    cancel = cancelClick;
  }
  void Click() override { events << QStringLiteral("Click"); }
  void DblClick() override { events << QStringLiteral("DblClick"); }
  void MouseUp(int16_t& button, int16_t&, float&, float&) override {
    events << QStringLiteral("MouseUp(%1)").arg(button);
    if (mouseUpButtonOverride >= 0) button = mouseUpButtonOverride;
  }
  void MouseDown(int16_t& button, int16_t&, float&, float&) override {
    events << QStringLiteral("MouseDown(%1)").arg(button);
  }
  void MouseMove(int16_t&, int16_t&, float&, float&) override {
    events << QStringLiteral("MouseMove");
  }
  void Resize(float w, float h) override {
    events << QStringLiteral("Resize(%1,%2)").arg(w).arg(h);
  }
  void RightClick() override { events << QStringLiteral("RightClick"); }

 private:
  void Add(QStringView name, int16_t i, const QString& key) {
    events << QStringLiteral("%1(%2,%3)").arg(name).arg(i).arg(key);
  }
};

/// A 28-pixel-high, 200-pixel-wide toolbar with plain colours, at run time.
class ToolbarTest : public ::testing::Test {
 protected:
  // The order matters here. The site is attached before InitProperties, which takes both fonts
  // from it. UsePlainColors runs after InitProperties, which would otherwise reset the colours.
  // The change list is cleared last, so setup's own property changes are not recorded.
  void SetUp() override {
    site.font = QFont(QStringLiteral("DejaVu Sans"), 8);
    // NoAntialias keeps the edges of text to plain pixels, so tests that read pixels see fixed
    // colours.
    site.font.setStyleStrategy(QFont::NoAntialias);
    tb = std::make_unique<asxToolbar>();
    tb->SetSite(&site);
    tb->Advise(&log);
    // The toolbar asks this probe whether the cursor is still over it. A test sets cursorOver to
    // false to act as if the cursor has left without sending a leave event.
    tb->SetCursorProbe([this] { return cursorOver; });
    tb->resize(200, 28);
    tb->InitProperties();
    UsePlainColors();
    site.changes.clear();
  }

  // Removes any message sink a test installed, so it cannot reach into the next test.
  void TearDown() override { SetDesignMessageSink({}); }

  void UsePlainColors() {
    tb->SetBackColor(kBack);
    tb->SetHighlightColor(kHigh);
    tb->SetShadowColor(kShadow);
    tb->SetHighlightDarkColor(kHighDark);
    tb->SetShadowDarkColor(kShadowDark);
    tb->SetTextColor(kText);
    tb->SetTextDisabledColor(kGreyText);
  }

  void AddButtons(int n) {
    // Buttons get the keys k1 to kn. With 3 buttons, that gives the keys "k1 k2 k3" that the
    // Buttons page tests start from.
    for (int i = 0; i < n; ++i) tb->AddButtonEx(QStringLiteral("k%1").arg(i + 1));
  }

  // Reads from the toolbar's Surface image rather than grabbing the widget.
  QRgb Px(int x, int y) const { return tb->Surface().pixel(x, y); }

  // Sends a button-less move straight to the toolbar, while Press and Release go through QTest.
  void Move(int x, int y) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), tb->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tb.get(), &e);
  }
  void Press(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(tb.get(), b, Qt::NoModifier, QPoint(x, y));
  }
  void Release(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(tb.get(), b, Qt::NoModifier, QPoint(x, y));
  }
  void Click(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    Press(x, y, b);
    Release(x, y, b);
  }

  RecordingSite site;
  EventLog log;
  bool cursorOver = true;
  // Declared after site and log, so it is destroyed before them and never outlives the site and
  // sink it points to.
  std::unique_ptr<asxToolbar> tb;
};

/// Catches the design-time message box.
struct MessageCatcher {
  QString title;
  QString text;
  int count = 0;
  // Installs a sink that keeps the last title and text and counts the calls. The destructor
  // removes the sink again.
  MessageCatcher() {
    SetDesignMessageSink([this](const QString& t, const QString& body) {
      title = t;
      text = body;
      ++count;
    });
  }
  ~MessageCatcher() { SetDesignMessageSink({}); }
};

}  // namespace tolvar::testing
