/*
 * Builds the designer's main window: a framed surface holding the document's toolbar, a tab widget
 * with the five property pages, an Apply button and a File menu. Pages are handed the toolbar
 * lazily. Reload marks every page stale and serves only the current tab, and ShowPage serves each
 * other tab the first time it is chosen. The Apply button is enabled whenever any page reports
 * Changed(). ApplyPages pushes those pages into the toolbar and reloads. Saving always applies the
 * pages first, and New, Open and closing the window all pass through ConfirmDiscard.
 */
#include "toolbar/designer/DesignerWindow.h"

#include "toolbar/PageDialogs.h"
#include "toolbar/designer/DesignerPages.h"
#include "toolbar/ppgTBButtons.h"
#include "toolbar/ppgTBGeneral.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace tolvar {
namespace {

const QString kTitle = QStringLiteral("Tolvar Designer");
const QString kFilter = QStringLiteral("Toolbar properties (*.tolvar);;All Files (*)");

}  // namespace

// Reload runs last because it reads tabPages_ and cmdApply_, which are both assigned further down.
DesignerWindow::DesignerWindow(QWidget* parent) : QMainWindow(parent) {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  auto* surface = new QFrame(central);
  surface->setFrameShape(QFrame::StyledPanel);
  auto* surfaceLayout = new QVBoxLayout(surface);
  // The document lives in a unique_ptr, while its Toolbar() widget is placed in the surface's
  // layout.
  document_ = std::make_unique<DesignerDocument>(surface);
  document_->Toolbar().setMinimumHeight(40);
  document_->Toolbar().setAccessibleName(QStringLiteral("Toolbar being designed"));
  surfaceLayout->addWidget(&document_->Toolbar());
  column->addWidget(surface);

  tabPages_ = new QTabWidget(central);
  tabPages_->setObjectName(QStringLiteral("tabPages"));
  // Each page is created without a parent and is reparented by addTab. The order of pages_ equals
  // the tab order, which ShowPage relies on when it indexes pages_ and stale_ by tab index.
  pages_ = {new ppgTBGeneral, new ppgTBButtons, new FontPage, new ColourPage, new PicturePage};
  for (PropertyPage* page : pages_) {
    tabPages_->addTab(page, page->Caption());
    // Any page gaining or losing pending changes re-evaluates whether Apply is enabled.
    connect(page, &PropertyPage::ChangedStateChanged, this, [this] { UpdateApply(); });
  }
  column->addWidget(tabPages_, 1);
  // Switching tabs is what hands a stale page the toolbar.
  connect(tabPages_, &QTabWidget::currentChanged, this, [this](int index) { ShowPage(index); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply, central);
  cmdApply_ = buttons->button(QDialogButtonBox::Apply);
  cmdApply_->setObjectName(QStringLiteral("cmdApply"));
  cmdApply_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
  connect(cmdApply_, &QPushButton::clicked, this, [this] { ApplyPages(); });
  column->addWidget(buttons);
  setCentralWidget(central);
  BuildMenus();
  Reload();
  resize(560, 520);
}

DesignerWindow::~DesignerWindow() = default;

void DesignerWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  // The current toolbar is replaced only if the user saves, discards, or has nothing pending.
  file->addAction(QStringLiteral("&New"), QKeySequence::New, this, [this] {
    if (ConfirmDiscard()) NewToolbar();
  });
  file->addAction(QStringLiteral("&Open..."), QKeySequence::Open, this, [this] { AskOpen(); });
  file->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, [this] {
    // A toolbar that has never been saved has no path, so Save falls back to asking for one.
    if (document_->Path().isEmpty())
      AskSaveAs();
    else
      SaveFile();
  });
  file->addAction(QStringLiteral("Save &As..."), QKeySequence::SaveAs, this,
                  [this] { AskSaveAs(); });
  file->addSeparator();
  file->addAction(QStringLiteral("E&xit"), QKeySequence::Quit, this, [this] { close(); });
}

void DesignerWindow::Fail(const QString& text) {
  PageDialogs().Message(this, QMessageBox::Critical, kTitle, text);
}

bool DesignerWindow::OpenFile(const QString& path) {
  try {
    document_->Open(path);
  } catch (const std::exception& e) {
    Fail(QStringLiteral("The toolbar could not be opened.\n\n%1").arg(QString::fromUtf8(e.what())));
    return false;
  }
  // Runs only on success. It marks every page stale so each one re-reads the newly opened toolbar.
  Reload();
  return true;
}

bool DesignerWindow::SaveFile() {
  return SaveFileAs(document_->Path());
}

bool DesignerWindow::SaveFileAs(const QString& path) {
  // Pending page edits go into the toolbar first so the file includes them. If a page throws,
  // nothing is written and false is returned.
  if (!ApplyPages()) return false;
  try {
    document_->SaveAs(path);
  } catch (const std::exception& e) {
    Fail(QStringLiteral("The toolbar could not be saved.\n\n%1").arg(QString::fromUtf8(e.what())));
    return false;
  }
  // Refreshes the title so the " *" marker reflects the save.
  UpdateTitle();
  return true;
}

void DesignerWindow::NewToolbar() {
  document_->New();
  Reload();
}

bool DesignerWindow::ApplyPages() {
  try {
    // Pages apply in tab order. An exception stops the loop, so earlier pages stay applied and
    // later ones are left pending.
    for (PropertyPage* page : pages_)
      if (page->Changed()) page->ApplyChanges();
  } catch (const std::exception& e) {
    Fail(QString::fromUtf8(e.what()));
    return false;
  }
  // Pages show what the toolbar made of the values (a frame forces its borders on, for one).
  Reload();
  return true;
}

void DesignerWindow::AskOpen() {
  if (!ConfirmDiscard()) return;
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), {}, kFilter);
  // An empty path means the dialog was cancelled, and then nothing is opened.
  if (!path.isEmpty()) OpenFile(path);
}

void DesignerWindow::AskSaveAs() {
  const QString path =
      QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), document_->Path(), kFilter);
  if (!path.isEmpty()) SaveFileAs(path);
}

bool DesignerWindow::ConfirmDiscard() {
  // Edits typed into a page but not yet applied count as unsaved, just like a dirty document.
  const bool pending =
      std::any_of(pages_.begin(), pages_.end(), [](const PropertyPage* p) { return p->Changed(); });
  if (!document_->Dirty() && !pending) return true;
  const QString name = document_->Path().isEmpty() ? QStringLiteral("the new toolbar")
                                                   : QFileInfo(document_->Path()).fileName();
  switch (
      PageDialogs().AskToSave(this, kTitle, QStringLiteral("Save the changes to %1?").arg(name))) {
    case QMessageBox::Save:
      // AskSaveAs returns nothing, so success is judged by whether the document is still dirty
      // afterwards. Cancelling the dialog therefore leaves it dirty and returns false.
      if (document_->Path().isEmpty()) {
        AskSaveAs();
        return !document_->Dirty();
      }
      return SaveFile();
    case QMessageBox::Discard:
      return true;
    // Covers Cancel and any other answer, which stops the caller's action.
    default:
      return false;
  }
}

// The window stays open when the user cancels the save prompt.
void DesignerWindow::closeEvent(QCloseEvent* event) {
  if (ConfirmDiscard())
    event->accept();
  else
    event->ignore();
}

// A page hears of the selection when it is shown, as a property dialog's pages do, so the
// Buttons page's message about an empty toolbar comes only when that page is opened.
void DesignerWindow::Reload() {
  // Every page is marked stale, but only the visible one is told now. The rest are told when their
  // tab is chosen.
  stale_.assign(pages_.size(), true);
  ShowPage(tabPages_->currentIndex());
  UpdateTitle();
  UpdateApply();
}

void DesignerWindow::ShowPage(int index) {
  // Returns early for an out-of-range index (for example -1 when there is no current tab) and for
  // pages that already have the current toolbar, so a page is not re-told on every tab switch.
  if (index < 0 || index >= static_cast<int>(pages_.size()) || !stale_[index]) return;
  stale_[index] = false;
  pages_[index]->SetSelectedObjects({&document_->Toolbar()});
}

// For example, a modified "bar.tolvar" gives "Tolvar Designer - bar.tolvar *".
void DesignerWindow::UpdateTitle() {
  const QString name = document_->Path().isEmpty() ? QStringLiteral("(new toolbar)")
                                                   : QFileInfo(document_->Path()).fileName();
  setWindowTitle(QStringLiteral("%1 - %2%3")
                     .arg(kTitle, name, document_->Dirty() ? QStringLiteral(" *") : QString()));
}

void DesignerWindow::UpdateApply() {
  cmdApply_->setEnabled(std::any_of(pages_.begin(), pages_.end(),
                                    [](const PropertyPage* p) { return p->Changed(); }));
}

}  // namespace tolvar
