// Every editor and tool window opens showing its content whole when the workspace has room, and
// scrolls it, cutting nothing off for good, when the workspace is small.
#include "app/frmMain.h"
#include "editors/EditorWindows.h"
#include "editors/windows/frmSK.h"
#include "savestates/SavestateWindows.h"
#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/RomImages.h"
#include "ui/ScrollPanel.h"
#include "ui/WindowRegistry.h"
#include "ui/platform/Twips.h"
#include "utilities/UtilityWindows.h"
#include "utilities/windows/frmAbout.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// The part of `widget` that shows: its rectangle cut by each ancestor's, in `top`'s coordinates.
QRect ShownPart(const QWidget& widget, const QWidget& top) {
  if (&widget == &top) return top.rect();
  QRect shown(widget.mapTo(&top, QPoint(0, 0)), widget.size());
  for (const QWidget* up = widget.parentWidget(); up != nullptr && up != &top;
       up = up->parentWidget()) {
    shown &= QRect(up->mapTo(&top, QPoint(0, 0)), up->size());
  }
  return shown & top.rect();
}

bool Whole(const QWidget& widget, const QWidget& top) {
  return ShownPart(widget, top).size() == widget.size();
}

QString NameOf(const QWidget& widget) {
  return widget.objectName().isEmpty() ? QLatin1String(widget.metaObject()->className())
                                       : widget.objectName();
}

// The visible widgets of `window` that do not show whole inside `top`.
QList<QWidget*> CutOff(QWidget& window, const QWidget& top) {
  QList<QWidget*> cut;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->isVisible() && !widget->isWindow() && !Whole(*widget, top)) cut << widget;
  }
  return cut;
}

QStringList Names(const QList<QWidget*>& widgets) {
  QStringList names;
  for (const QWidget* widget : widgets) names << NameOf(*widget);
  return names;
}

bool Scrolls(const QScrollBar& bar) {
  return bar.isVisible() && bar.maximum() > 0;
}

// A scroll bar of the window's own, or one of the workspace, has something to scroll.
bool AnyScrolls(const QWidget& window, const QMdiArea& workspace) {
  const QList<QScrollBar*> bars = window.findChildren<QScrollBar*>();
  return std::any_of(bars.cbegin(), bars.cend(),
                     [](const QScrollBar* bar) { return Scrolls(*bar); }) ||
         Scrolls(*workspace.verticalScrollBar()) || Scrolls(*workspace.horizontalScrollBar());
}

// What a user works or reads, as opposed to the panels that hold them.
bool IsControl(const QWidget& widget) {
  return widget.focusPolicy() != Qt::NoFocus || qobject_cast<const QLabel*>(&widget) != nullptr;
}

// The visible area of the innermost scrolled view around `widget`: a control bigger than that is
// reachable when it fills it.
QSize ViewAround(const QWidget& widget, const QWidget& top) {
  for (const QWidget* up = widget.parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (const auto* panel = qobject_cast<const ScrollPanel*>(up)) {
      return ShownPart(*panel->Content()->parentWidget(), top).size();
    }
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up)) {
      return ShownPart(*area->viewport(), top).size();
    }
  }
  return top.size();
}

// Scrolls each panel, scroll area and the workspace around `widget` to bring it into view, as
// the keyboard focus or the user's scroll bars would.
void Reveal(QWidget& widget, QMdiArea& workspace) {
  for (QWidget* up = widget.parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (auto* panel = qobject_cast<ScrollPanel*>(up)) {
      panel->Bar()->setValue(widget.mapTo(panel->Content(), QPoint(0, 0)).y());
    } else if (auto* area = qobject_cast<QScrollArea*>(up)) {
      area->ensureWidgetVisible(&widget, 0, 0);
    }
  }
  const QRect at(widget.mapTo(workspace.viewport(), QPoint(0, 0)), widget.size());
  const QRect room = workspace.viewport()->rect();
  QScrollBar* down = workspace.verticalScrollBar();
  QScrollBar* across = workspace.horizontalScrollBar();
  if (at.bottom() > room.bottom()) down->setValue(down->value() + at.bottom() - room.bottom());
  if (at.top() < room.top()) down->setValue(down->value() + at.top() - room.top());
  if (at.right() > room.right()) across->setValue(across->value() + at.right() - room.right());
  if (at.left() < room.left()) across->setValue(across->value() + at.left() - room.left());
  QCoreApplication::processEvents();
}

struct WindowCase {
  const char* name;
  const char* rom;     // ROM type code of an editor, or null
  const char* marker;  // savestate marker of an editor, or null
  const char* tool;    // main toolbar key of a tool window, or null
  std::function<Bytes()> file;
};

const WindowCase kWindows[] = {
    {"frmS1", "S1", nullptr, nullptr, [] { return test::MakeSonic1Rom(); }},
    {"frmS2", "S2", nullptr, nullptr, [] { return test::MakeSonic2Rom(); }},
    {"frmS2Beta", "S2v1.54", nullptr, nullptr, [] { return test::MakeSonic2BetaRom(); }},
    {"frmS3", "S3", nullptr, nullptr, [] { return test::MakeSonic3Rom(); }},
    {"frmSK", "SK", nullptr, nullptr, [] { return test::MakeKnucklesRom(); }},
    {"frmS123Save", nullptr, "init", nullptr, [] { return test::MakeSavestate("init", false); }},
    {"frmSKSave", nullptr, "SM&K", nullptr, [] { return test::MakeSavestate("SM&K", false); }},
    {"frmLockOn", nullptr, nullptr, "Combine", nullptr},
    {"frmSMDtoBIN", nullptr, nullptr, "SMDtoBIN", nullptr},
    {"frmBINtoSMD", nullptr, nullptr, "BINtoSMD", nullptr},
    {"frmIPS", nullptr, nullptr, "IPS", nullptr},
    {"frmHexConvert", nullptr, nullptr, "HexConvert", nullptr},
};

class WindowExtents : public ::testing::TestWithParam<QSize> {
 protected:
  WindowExtents() {
    ClearWindowRegistry();
    RegisterEditorWindows();
    RegisterSavestateWindows();
    RegisterUtilityWindows();
    main_.resize(GetParam());
    main_.show();
    QCoreApplication::processEvents();
  }
  ~WindowExtents() override { ClearWindowRegistry(); }

  QWidget* Open(const WindowCase& c) {
    if (c.tool != nullptr) {
      (*ToolCommandFor(QLatin1String(c.tool)))(main_);
    } else {
      const std::string path = folder_.Path(c.name);
      test::WriteFile(path, c.file());
      const EditorEntry* entry = c.rom != nullptr ? RomEditorFor(QLatin1String(c.rom))
                                                  : SavestateEditorFor(QByteArray(c.marker));
      if (entry == nullptr) return nullptr;
      main_.OpenEditor(*entry, QString::fromStdString(path), QLatin1String(c.name), false);
    }
    QCoreApplication::processEvents();
    QMdiSubWindow* frame = main_.Workspace()->activeSubWindow();
    return frame != nullptr ? frame->widget() : nullptr;
  }
  // Whether the workspace can hold the window at the size its content asks for.
  [[nodiscard]] bool HasRoomFor(const QWidget& window) const {
    const QMargins edges = window.parentWidget()->contentsMargins();
    const QSize wanted = window.sizeHint().expandedTo(window.minimumSize()).grownBy(edges);
    const QSize room = main_.Workspace()->size();
    return wanted.width() <= room.width() && wanted.height() <= room.height();
  }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  test::TempFolder folder_;
  frmMain main_;
};

// Each tab of an editor in turn; a tool window has one page.
void ForEachPage(QWidget& window, const std::function<void(const QString&)>& check) {
  auto* editor = qobject_cast<EditorWindow*>(&window);
  if (editor == nullptr) return check(window.objectName());
  for (int tab = 0; tab < editor->TabStrip()->count(); ++tab) {
    editor->TabStrip()->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    check(editor->TabStrip()->tabText(tab));
  }
}

TEST_P(WindowExtents, EveryWindowShowsItsContentWholeOrScrollsToEachControl) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    QWidget* window = Open(c);
    ASSERT_NE(window, nullptr);
    const QWidget& room = *main_.Workspace()->viewport();
    const bool roomy = HasRoomFor(*window);
    if (GetParam().height() >= 1024) EXPECT_TRUE(roomy) << "a whole screen holds every window";
    ForEachPage(*window, [&](const QString& page) {
      SCOPED_TRACE(page.toStdString());
      const QList<QWidget*> cut = CutOff(*window, room);
      test::MaybeScreenshot(main_,
                            QStringLiteral("sizes-%1x%2-%3-%4")
                                .arg(GetParam().width())
                                .arg(GetParam().height())
                                .arg(QLatin1String(c.name),
                                     QString(page).replace(QLatin1Char(' '), QLatin1Char('-'))));
      if (roomy) {
        EXPECT_TRUE(cut.isEmpty()) << Names(cut).join(QLatin1Char(' ')).toStdString();
        for (const QScrollBar* bar : window->findChildren<QScrollBar*>()) {
          if (bar->isVisible()) EXPECT_EQ(bar->maximum(), 0) << NameOf(*bar).toStdString();
        }
        return;
      }
      if (cut.isEmpty()) return;
      EXPECT_TRUE(AnyScrolls(*window, *main_.Workspace()));
      for (QWidget* widget : cut) {
        if (!IsControl(*widget)) continue;
        Reveal(*widget, *main_.Workspace());
        EXPECT_EQ(ShownPart(*widget, room).size(),
                  widget->size().boundedTo(ViewAround(*widget, room)))
            << NameOf(*widget).toStdString();
      }
    });
    window->parentWidget()->close();
    QCoreApplication::processEvents();
  }
}

// Main windows of a whole 1280 x 1024 screen, of the first-start size (11520 x 9795 twips) and of
// a small screen.
INSTANTIATE_TEST_SUITE_P(Workspaces, WindowExtents,
                         ::testing::Values(QSize(1280, 1024),
                                           QSize(TwipsToPixelsX(11520), TwipsToPixelsY(9795)),
                                           QSize(640, 480)),
                         [](const auto& info) {
                           return std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

// The About box's notes scroll in their own fixed viewport; everything else shows whole.
TEST(AboutBoxExtents, ShowsItsContentWholeAtItsOwnSize) {
  test::IsolatedSettings settings;
  frmAbout about;
  about.show();
  QCoreApplication::processEvents();
  QList<QWidget*> cut = CutOff(about, about);
  cut.removeIf(
      [&about](const QWidget* widget) { return about.picComments1->isAncestorOf(widget); });
  EXPECT_TRUE(cut.isEmpty()) << Names(cut).join(QLatin1Char(' ')).toStdString();
  EXPECT_GE(about.vscComments->maximum(),
            about.picComments->height() - about.picComments1->height());
}

TEST(KnucklesPlaylistExtents, EveryActListHasOneWidthThatHoldsItsText) {
  test::IsolatedSettings settings;
  test::FakeMainWindow main;
  main.resize(1280, 1024);
  main.show();
  auto* window = new frmSK(&main);
  main.AddChildWindow(window);
  window->TabStrip()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  const QList<QComboBox*> lists = window->Frames()[2]->findChildren<QComboBox*>();
  ASSERT_EQ(lists.size(), 24);
  for (const QComboBox* list : lists) {
    EXPECT_EQ(list->width(), lists[0]->width()) << NameOf(*list).toStdString();
    EXPECT_GE(list->width(), list->sizeHint().width()) << NameOf(*list).toStdString();
  }
}

}  // namespace
}  // namespace zelvane
