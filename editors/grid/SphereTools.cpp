/*
 * Places sphere codes into a grid through a toolbar of six buttons, or through key-chosen fallback
 * state when the toolbar cannot be created. CheckedCode maps the checked button, 1 to 6, to its
 * code in kButtonCodes. Place and Replace push PlaceCommand or ReplaceCommand onto `history_`.
 * QUndoStack::push runs redo at once, so the push itself applies the edit. Each command holds its
 * grid in a QPointer, so undo and redo on a destroyed grid do nothing.
 */
#include "editors/grid/SphereTools.h"

#include "editors/grid/SphereGrid.h"
#include "fields/SphereGridCodec.h"
#include "ui/SharedHelpers.h"
#include "ui/platform/ToolbarLoader.h"

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QUndoCommand>
#include <QWidget>

#include <tolvar/Component.h>

#include <array>
#include <exception>

namespace zelvane {
namespace {

// What button 1-6 places.
constexpr std::array<std::uint8_t, SphereTools::kButtons> kButtonCodes = {
    kSphereEmpty, kSphereBlue, kSphereRed, kSphereYellow, kSphereStar, kSphereRing};

class PlaceCommand : public QUndoCommand {
 public:
  // `before_` is read here, before push calls redo, so undo restores the cell as it was.
  PlaceCommand(SphereGrid& grid, int cell, std::uint8_t code)
      : grid_(&grid), cell_(cell), before_(grid.Code(cell)), after_(code) {}
  void redo() override {
    if (grid_) grid_->SetCode(cell_, after_);
  }
  void undo() override {
    if (grid_) grid_->SetCode(cell_, before_);
  }

 private:
  QPointer<SphereGrid> grid_;
  int cell_;
  std::uint8_t before_;
  std::uint8_t after_;
};

// A whole layout at once (a paste or an import): one step back to every cell as it was.
class ReplaceCommand : public QUndoCommand {
 public:
  ReplaceCommand(SphereGrid& grid, Bytes after, const QString& text)
      : QUndoCommand(text), grid_(&grid), before_(grid.Codes()), after_(std::move(after)) {
    // A grid never loaded goes back to empty cells, as its first placement would leave them.
    if (before_.size() != kSphereGridCells) before_.assign(kSphereGridCells, kSphereEmpty);
  }
  void redo() override {
    if (grid_) grid_->ReplaceCodes(after_);
  }
  void undo() override {
    if (grid_) grid_->ReplaceCodes(before_);
  }

 private:
  QPointer<SphereGrid> grid_;
  Bytes before_;
  Bytes after_;
};

}  // namespace

SphereTools::SphereTools(QWidget* owner, const QString& properties) : QObject(owner) {
  QString error;
  // CreateToolbar fills `error` when it returns null.
  tlbObject = CreateToolbar(owner, &error);
  if (tlbObject == nullptr) {
    SetStatusText(
        QStringLiteral("The sphere tools could not be created; keys 1 to 6 choose them. ") + error);
    widget_ = new QWidget(owner);
  } else {
    // A failed load of the stored properties is only reported; the toolbar's widget is still used.
    try {
      tlbObject->LoadStoredProperties(properties);
    } catch (const std::exception& failure) {
      SetStatusText(QStringLiteral("The sphere tools could not be loaded: ") +
                    QString::fromLocal8Bit(failure.what()));
    }
    widget_ = tlbObject->Widget();
  }
  widget_->setObjectName(QStringLiteral("tlbObject"));
}

SphereTools::~SphereTools() = default;

std::optional<std::uint8_t> SphereTools::CheckedCode() const {
  // `fallbackTool_` is 1-based and starts at 1, so without a toolbar a tool is always chosen:
  // "Empty" until a key picks another.
  if (tlbObject == nullptr) return kButtonCodes[fallbackTool_ - 1];
  tolvar::_asxToolbar& bar = *tlbObject->Toolbar();
  // Bounded by both the tool count and the toolbar's own count; the first checked button wins. For
  // example, a checked button 3 gives kSphereRed.
  for (int button = 1; button <= kButtons && button <= bar.ButtonCount(); ++button) {
    if (bar.ButtonChecked(button)) return kButtonCodes[button - 1];
  }
  return std::nullopt;
}

void SphereTools::SelectTool(int button) {
  if (button < 1 || button > kButtons) return;
  // A hidden Yellow cannot be chosen. Without a toolbar `fallbackYellow_` starts false, so key 4
  // does nothing until SetYellowVisible(true).
  if (button == kYellowButton && !YellowVisible()) return;
  if (tlbObject == nullptr) {
    fallbackTool_ = button;
    return;
  }
  try {
    tlbObject->Toolbar()->ForceClick(button);
  } catch (const std::exception&) {
    // A toolbar with fewer buttons than tools: nothing to check.
  }
}

void SphereTools::SetYellowVisible(bool visible) {
  // Stored even when a toolbar exists, but YellowVisible reads it only when there is no toolbar.
  fallbackYellow_ = visible;
  if (tlbObject == nullptr) return;
  try {
    tlbObject->Toolbar()->SetButtonVisible(kYellowButton, visible);
  } catch (const std::exception&) {
  }
}

bool SphereTools::YellowVisible() const {
  if (tlbObject == nullptr) return fallbackYellow_;
  try {
    return tlbObject->Toolbar()->ButtonVisible(kYellowButton);
  } catch (const std::exception&) {
    // A failed query reads as hidden, so SelectTool then refuses button 4.
    return false;
  }
}

bool SphereTools::Place(SphereGrid& grid, int cell) {
  const std::optional<std::uint8_t> code = CheckedCode();
  if (!code) return false;
  // Painting a cell with what it holds changes nothing worth undoing.
  if (grid.Codes().size() == kSphereGridCells && grid.Code(cell) == *code) return true;
  history_.push(new PlaceCommand(grid, cell, *code));
  return true;
}

bool SphereTools::Replace(SphereGrid& grid, const Bytes& codes, const QString& text) {
  // A wrong size pushes nothing, so the grid and the history stay as they were.
  if (codes.size() != kSphereGridCells) return false;
  history_.push(new ReplaceCommand(grid, codes, text));
  return true;
}

void SphereTools::AddUndoKeys(QWidget* scope) {
  const auto add = [&](const QKeySequence& keys, auto action) {
    auto* shortcut = new QShortcut(keys, scope);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // The shortcuts call the undo stack directly, so they work for whichever grid the steps were
    // pushed on.
    connect(shortcut, &QShortcut::activated, &history_, action);
  };
  for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Undo)) {
    add(keys, &QUndoStack::undo);
  }
  QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
  // Ctrl+Y is added only when the platform's Redo bindings lack it; a second shortcut with the
  // same keys in the same scope would make Qt treat the key as ambiguous.
  if (!redo.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
    redo << QKeySequence(Qt::CTRL | Qt::Key_Y);
  for (const QKeySequence& keys : redo) add(keys, &QUndoStack::redo);
}

}  // namespace zelvane
