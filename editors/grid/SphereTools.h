#pragma once
// The sphere grid's tools: the `tlbObject` toolbar (six picture buttons in one check group) and
// the placing of the checked tool's code into a cell, one undoable step at a time. A window owns
// one SphereTools for all its grids; its history holds the placements on the grid shown.

#include "common/Status.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <memory>
#include <optional>

class QWidget;

namespace tolvar {
class IToolbarControl;
}

namespace zelvane {

class SphereGrid;

class SphereTools : public QObject {
  Q_OBJECT

 public:
  /// The buttons in order: "Empty", "Blue", "Red", "Yellow", "Star", "Ring".
  static constexpr int kButtons = 6;
  static constexpr int kYellowButton = 4;

  /// Creates the toolbar as a child of `owner` from the stored properties `properties`.
  SphereTools(QWidget* owner, const QString& properties);
  ~SphereTools() override;

  /// The toolbar; null when the component could not be loaded (the keys 1-6 still choose).
  tolvar::IToolbarControl* tlbObject = nullptr;
  /// The toolbar's widget, or a blank stand-in when there is no toolbar.
  [[nodiscard]] QWidget* Widget() const { return widget_; }

  /// The code the first checked button places, or nothing when none is checked.
  [[nodiscard]] std::optional<std::uint8_t> CheckedCode() const;
  /// Checks button `button` (1-6) when it is shown, as a click on it would.
  void SelectTool(int button);
  /// Shows or hides the "Yellow" button.
  void SetYellowVisible(bool visible);
  [[nodiscard]] bool YellowVisible() const;

  /// Places the checked tool's code into `cell` of `grid` as one undoable step. False when no
  /// tool is checked; the cell then stays as it was.
  bool Place(SphereGrid& grid, int cell);
  /// Puts the 1024 `codes` into `grid` as one undoable step named `text`; false for another size.
  bool Replace(SphereGrid& grid, const Bytes& codes, const QString& text);
  /// Forgets every step: after a load the old cells mean nothing.
  void ClearHistory() { history_.clear(); }
  [[nodiscard]] QUndoStack& History() { return history_; }
  /// The platform's undo and redo keys, and Ctrl+Y, while the focus is inside `scope`.
  void AddUndoKeys(QWidget* scope);

 private:
  QWidget* widget_ = nullptr;
  QUndoStack history_;
  int fallbackTool_ = 1;  // the checked button when there is no toolbar
  bool fallbackYellow_ = false;
};

}  // namespace zelvane
