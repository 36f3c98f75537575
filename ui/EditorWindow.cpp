/*
 * Hosts one editor of fields: a toolbar on top, a tab strip, and a scroll area holding one frame
 * per tab, with only the selected frame visible. Toolbar clicks, through EditorToolbarEvents, and
 * keyboard shortcuts both reach ButtonClick as the keys "Save", "Open" and "Exit". Loading and
 * saving go through model_, using the file path kept in the "Tag" property; binder_'s edited marks
 * are cleared only after a success. closeEvent skips the question once after DiscardOnClose and
 * otherwise asks ConfirmClose.
 */
#include "ui/EditorWindow.h"

#include "catalog/RomChecksum.h"
#include "common/Hex.h"
#include "ui/SharedHelpers.h"
#include "ui/platform/DialogHost.h"
#include "ui/platform/QtText.h"
#include "ui/platform/ToolbarExtent.h"
#include "ui/platform/ToolbarLoader.h"
#include "ui/platform/Twips.h"
#include "ui/widgets/StatusBar.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

#include <tolvar/Component.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace zelvane {

// Only the button's key is passed on; the index is ignored. It holds a reference to the window, so
// the destructor unadvises it before the window goes.
class EditorToolbarEvents : public tolvar::__asxToolbar {
 public:
  explicit EditorToolbarEvents(EditorWindow& window) : window_(window) {}
  void ButtonClick(int16_t, const QString& ButtonKey) override { window_.ButtonClick(ButtonKey); }

 private:
  EditorWindow& window_;
};

namespace {

// The busy pointer over the window while its file is read or written.
class BusyCursor {
 public:
  // Copying is deleted so that each setCursor is paired with exactly one unsetCursor, which also
  // runs on early returns.
  explicit BusyCursor(QWidget& window) : window_(window) { window_.setCursor(Qt::WaitCursor); }
  ~BusyCursor() { window_.unsetCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  QWidget& window_;
};

}  // namespace

EditorWindow::EditorWindow(std::shared_ptr<const EditorLayout> layout, EditorValues initial,
                           const QString& toolbarProperties, QWidget* parent)
    : QWidget(parent), model_(std::move(layout), std::move(initial)) {
  // The tab strip's name is derived from this one by replacing "frm" with "tab", so "frmRom" gives
  // "tabRom".
  setObjectName(QString::fromStdString(model_.Layout().window));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  // The order of these calls is the top-to-bottom order in the layout: toolbar, tab strip, then
  // pages.
  BuildToolbar(toolbarProperties);
  tabStrip_ = new QTabBar(this);
  tabStrip_->setObjectName(objectName().replace(QStringLiteral("frm"), QStringLiteral("tab")));
  tabStrip_->setExpanding(false);
  layout_->addWidget(tabStrip_);
  BuildPages();
  // Both signals lead to SelectTab; a click on the tab that is already current emits no
  // currentChanged, but clicked still shows its frame.
  connect(tabStrip_, &QTabBar::tabBarClicked, this, &EditorWindow::SelectTab);
  connect(tabStrip_, &QTabBar::currentChanged, this, &EditorWindow::SelectTab);
  BuildShortcuts();
}

EditorWindow::~EditorWindow() {
  // BuildToolbar can return before the events object is made, so both are checked.
  if (tlbToolbar != nullptr && toolbarEvents_) tlbToolbar->Unadvise(toolbarEvents_.get());
}

void EditorWindow::BuildToolbar(const QString& toolbarProperties) {
  QString error;
  tlbToolbar = CreateToolbar(this, &error);
  if (tlbToolbar == nullptr) {
    // The window still works from the keyboard shortcuts; the user learns what is missing.
    SetStatusText(QStringLiteral("The editor's toolbar could not be created. ") + error);
    return;
  }
  // A failed property load keeps the toolbar, which is still advised and shown.
  try {
    tlbToolbar->LoadStoredProperties(toolbarProperties);
  } catch (const std::exception& failure) {
    SetStatusText(QStringLiteral("The editor's toolbar buttons could not be loaded: ") +
                  QString::fromLocal8Bit(failure.what()));
  }
  toolbarEvents_ = std::make_unique<EditorToolbarEvents>(*this);
  tlbToolbar->Advise(toolbarEvents_.get());
  QWidget* bar = tlbToolbar->Widget();
  bar->setObjectName(QStringLiteral("tlbToolbar"));
  // Docked along the top, as high as its buttons and a little air.
  bar->setFixedHeight(std::max(ButtonsExtent(*tlbToolbar).height() + 4, bar->height()));
  layout_->addWidget(bar);
}

void EditorWindow::BuildPages() {
  scroller_ = new QScrollArea(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  // The page follows the viewport's size, and stretch 1 gives the scroller all the height left
  // under the tab strip.
  scroller_->setWidgetResizable(true);
  auto* page = new QWidget;
  pages_ = new QVBoxLayout(page);
  pages_->setContentsMargins(0, 0, 0, 0);
  pages_->setSpacing(0);
  scroller_->setWidget(page);
  layout_->addWidget(scroller_, 1);
}

// Takes the largest frame's hint and stacks the tab strip and toolbar above it, using the wider of
// the two widths. Both the widget's and the layout's margins are added, and the result is never
// smaller than designSize_.
QSize EditorWindow::sizeHint() const {
  QSize frame;
  for (const QWidget* each : frames_) frame = frame.expandedTo(each->sizeHint());
  QSize above = tabStrip_->sizeHint();
  if (tlbToolbar != nullptr) {
    const QWidget* bar = tlbToolbar->Widget();
    above = QSize(std::max(above.width(), ButtonsExtent(*tlbToolbar).width()),
                  above.height() + bar->height());
  }
  const QMargins edges = contentsMargins() + layout_->contentsMargins();
  const QSize whole(std::max(above.width(), frame.width()) + edges.left() + edges.right(),
                    above.height() + frame.height() + edges.top() + edges.bottom());
  return whole.expandedTo(designSize_);
}

void EditorWindow::BuildShortcuts() {
  const auto add = [this](const QKeySequence& keys, const QString& key) {
    auto* shortcut = new QShortcut(keys, this);
    // This context makes a key fire only while focus is inside this window, so several open
    // editors do not all respond.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, key] { ButtonClick(key); });
    // The workspace's child frame binds the platform's close keys too; both mean the same here.
    connect(shortcut, &QShortcut::activatedAmbiguously, this, [this, key] { ButtonClick(key); });
  };
  add(QKeySequence::Save, QStringLiteral("Save"));
  add(QKeySequence(Qt::Key_F5), QStringLiteral("Open"));
  add(QKeySequence(Qt::CTRL | Qt::Key_W), QStringLiteral("Exit"));
  // Ctrl+Tab and Ctrl+Shift+Tab step through the tabs, as in any window of tabs.
  const auto step = [this](const QKeySequence& keys, int by) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, by] { StepTab(by); });
  };
  // Ctrl+Shift+Tab can arrive as Backtab with Ctrl and Shift or with Ctrl alone, so both forms
  // step back.
  step(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
  step(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
  step(QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1);
}

void EditorWindow::StepTab(int by) {
  const int count = tabStrip_->count();
  if (count < 2) return;
  // Wraps around: with 3 tabs at index 0 and by -1, (0 - 1 + 3) % 3 gives 2.
  const int next = (tabStrip_->currentIndex() + by + count) % count;
  tabStrip_->setCurrentIndex(next);
  SelectTab(next);
}

bool EditorWindow::event(QEvent* event) {
  // The frame is known only once the window is reparented into it, so its Ctrl+W is released at
  // each parent change.
  if (event->type() == QEvent::ParentChange) ReleaseFrameCloseKey();
  return QWidget::event(event);
}

void EditorWindow::ReleaseFrameCloseKey() {
  // The workspace frame's Close item also answers Ctrl+W; two owners of one key make Qt drop the
  // first press as ambiguous. The frame keeps its other close keys.
  auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  // Outside a workspace frame, or with no system menu, there is nothing to release.
  if (frame == nullptr || frame->systemMenu() == nullptr) return;
  const QKeySequence ours(Qt::CTRL | Qt::Key_W);
  for (QAction* action : frame->systemMenu()->actions()) {
    QList<QKeySequence> keys = action->shortcuts();
    // removeAll returns how many copies it dropped, so only actions that held Ctrl+W are
    // rewritten.
    if (keys.removeAll(ours) > 0) action->setShortcuts(keys);
  }
}

QWidget* EditorWindow::AddFrame(const QString& frameArray, const QString& caption,
                                const QString& toolTip) {
  auto* frame = new QWidget(scroller_->widget());
  // The number is the frame's position before it is appended, so the second frame of "fraPage" is
  // named "fraPage(1)".
  frame->setObjectName(QStringLiteral("%1(%2)").arg(frameArray).arg(frames_.size()));
  // Assistive tools give the tab's caption as the group of every control in the frame.
  frame->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
  const int tab = tabStrip_->addTab(caption);
  if (!toolTip.isEmpty()) tabStrip_->setTabToolTip(tab, toolTip);
  // Only the first frame starts visible. Tabs and frames_ are appended together, so a tab index is
  // also the frame's index.
  frame->setVisible(frames_.isEmpty());
  frames_ << frame;
  pages_->addWidget(frame, 1);
  return frame;
}

void EditorWindow::SelectTab(int tab) {
  // tabBarClicked gives -1 for a click outside any tab.
  if (tab < 0) return;
  for (int i = 0; i < frames_.size(); ++i) frames_[i]->setVisible(i == tab);
}

void EditorWindow::SetFilePath(const QString& path) {
  setProperty("Tag", path);
}

QString EditorWindow::FilePath() const {
  return property("Tag").toString();
}

void EditorWindow::ProcessRom() {
  (void)LoadFields();
}

void EditorWindow::SaveFile() {
  (void)SaveFields();
}

// The model is rebuilt with the new layout and the current values. A null opener keeps the
// previous one, which is handed to the new model.
void EditorWindow::UseLayout(std::shared_ptr<const EditorLayout> layout, FieldStoreOpener opener) {
  model_ = EditorModel(std::move(layout), model_.Values());
  if (opener) storeOpener_ = std::move(opener);
  model_.SetStoreOpener(storeOpener_);
}

void EditorWindow::UseStoreOpener(FieldStoreOpener opener) {
  storeOpener_ = std::move(opener);
  model_.SetStoreOpener(storeOpener_);
}

bool EditorWindow::LoadFields() {
  BusyCursor busy(*this);
  const Status loaded = model_.Load(NativePath(FilePath()));
  // The values are shown even after a failed load, so the controls match whatever the model holds.
  ShowValues();
  if (loaded.ok()) {
    binder_.ClearEdited();
    return true;
  }
  const QString why = FromNative(loaded.error());
  ReportFailure(why);
  // A message box appears only for a reload asked for with Open; other loads report through
  // ReportFailure alone.
  if (reopening_) {
    ShowMessageBox(windowTitle(), QStringLiteral("The file could not be read.\n") + why,
                   MessageIcon::Critical);
  }
  return false;
}

bool EditorWindow::SaveFields() {
  BusyCursor busy(*this);
  // SavesField decides, per field index, which fields the save writes.
  const Status saved =
      model_.Save(NativePath(FilePath()), [this](std::size_t index) { return SavesField(index); });
  ShowValues();
  if (saved.ok()) {
    binder_.ClearEdited();
    if (checksumAfterSave_) ReportChecksum();
    return true;
  }
  const QString why = FromNative(saved.error());
  ReportFailure(why);
  ShowMessageBox(windowTitle(), QStringLiteral("The changes could not be saved.\n") + why,
                 MessageIcon::Critical);
  return false;
}

// Some games check the header's checksum at start-up and refuse to run when it is wrong.
void EditorWindow::ReportChecksum() {
  RomChecksum checksum;
  // Returns quietly when the checksum cannot be read or still matches; the two values are shown as
  // four hex digits.
  if (!ReadRomChecksum(NativePath(FilePath()), checksum).ok() || checksum.ok()) return;
  SetStatusText(QStringLiteral("Saved. The ROM's checksum no longer matches its contents "
                               "(stored %1, computed %2): zelvane-cli checksum --fix mends it.")
                    .arg(QString::fromStdString(HexDigits(checksum.stored, 4)),
                         QString::fromStdString(HexDigits(checksum.computed, 4))));
  OfferChecksumFix(NativePath(FilePath()));
}

void EditorWindow::ButtonClick(const QString& key) {
  if (key == QStringLiteral("Save")) {
    SaveFile();
  } else if (key == QStringLiteral("Open")) {
    // The flag is set only for this call, so LoadFields shows its message box for this reload
    // alone.
    reopening_ = true;
    ProcessRom();
    reopening_ = false;
  } else if (key == QStringLiteral("Exit")) {
    // In the workspace the child frame closes, which asks this window first.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      frame->close();
    } else {
      close();
    }
  }
}

QString EditorWindow::DiscardOnClose() {
  closeAgreed_ = true;
  // The title names the unsaved work; an empty string means nothing is lost.
  return binder_.Edited() ? windowTitle() : QString();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  // exchange clears the agreement, so only the next close skips the question and ConfirmClose is
  // not called for it.
  if (std::exchange(closeAgreed_, false) || ConfirmClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace zelvane
