/*
 * Presents a SphereGrid to assistive technology as a 32 × 32 table. GridInterface wraps the widget
 * and creates a CellInterface for a cell only when asked. It registers that cell with QAccessible
 * and keeps its id, so the same cell returns the same interface; the ids are released when the
 * table interface is destroyed. Cells read their names, positions and focus from the grid each
 * time, so nothing needs updating when the layout changes. No selection is supported: every
 * selection member answers empty, zero or false.
 */
#include "editors/grid/SphereGridAccessible.h"

#include "editors/grid/SphereGrid.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace zelvane {
namespace {

constexpr int kSide = kSphereGridSide;

class GridInterface;

// One cell: no object of its own, so it lives as long as the table's interface.
class CellInterface final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellInterface(SphereGrid* grid, int cell) : grid_(grid), cell_(cell) {}

  // The QPointer becomes null when the grid is destroyed, after which the cell is invalid and its
  // text and rect are empty.
  bool isValid() const override { return !grid_.isNull(); }
  QObject* object() const override { return nullptr; }
  // Reports the window handle of the grid's top-level window.
  QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(grid_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    if (!grid_ || kind != QAccessible::Name) return {};
    return grid_->CellName(cell_);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!grid_) return {};
    const QRect box = grid_->CellRect(cell_);
    // Mapped to screen coordinates, the frame the accessibility rectangle is given in.
    return {grid_->mapToGlobal(box.topLeft()), box.size()};
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    // A cell reads as focused only when it is the cursor and the grid has keyboard focus, matching
    // where the cursor outline is drawn.
    state.focused = grid_ && grid_->hasFocus() && grid_->CursorCell() == cell_;
    state.invisible = !grid_ || !grid_->isVisible();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // Only the table-cell interface is offered; other interface types get nullptr.
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return cell_ % kSide; }
  int rowIndex() const override { return cell_ / kSide; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  // The cell's table is the grid's own interface, looked up through the widget.
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<SphereGrid> grid_;
  int cell_;
};

class GridInterface final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridInterface(SphereGrid* grid)
      : QAccessibleWidget(grid, QAccessible::Table), ids_(kSphereGridCells, 0) {}
  // Deletes only the cells that were actually registered.
  ~GridInterface() override {
    for (const QAccessible::Id id : ids_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
  }

  SphereGrid* Grid() const { return static_cast<SphereGrid*>(widget()); }

  int childCount() const override { return static_cast<int>(kSphereGridCells); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    QAccessible::Id& id = ids_[index];
    // Created on first request; ids_ is mutable because child() is const.
    if (id == 0) id = QAccessible::registerAccessibleInterface(new CellInterface(Grid(), index));
    return QAccessible::accessibleInterface(id);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Qt's cast to the cell interface is not const, though it changes nothing.
    auto* other = const_cast<QAccessibleInterface*>(child);
    const auto* cell = other ? other->tableCellInterface() : nullptr;
    // Rejects cells belonging to another table; a cell at row 2, column 5 gives 2 × 32 + 5 = 69.
    if (cell == nullptr || other->parent() != this) return -1;
    return cell->rowIndex() * kSide + cell->columnIndex();
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // A point outside the cells gives -1, which child() turns into nullptr.
    return child(Grid()->CellAt(Grid()->mapFromGlobal(QPoint(x, y))));
  }
  QAccessibleInterface* focusChild() const override {
    // The focused child follows the cursor only while the grid has keyboard focus.
    return Grid()->hasFocus() ? child(Grid()->CursorCell()) : nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= kSide || column < 0 || column >= kSide) return nullptr;
    return child(row * kSide + column);
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override {
    // Rows and columns are numbered from 1 for listeners, so column 0 reads "Column 1".
    return QStringLiteral("Column %1").arg(column + 1);
  }
  QString rowDescription(int row) const override { return QStringLiteral("Row %1").arg(row + 1); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return kSide; }
  int rowCount() const override { return kSide; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  mutable std::vector<QAccessible::Id> ids_;
};

}  // namespace

// Answers only for a SphereGrid asked for under its own class name; any other object gets nullptr,
// leaving Qt to use another factory.
QAccessibleInterface* SphereGridAccessibleFactory(const QString& className, QObject* object) {
  if (auto* grid = qobject_cast<SphereGrid*>(object);
      grid != nullptr && className == QLatin1String(SphereGrid::staticMetaObject.className())) {
    return new GridInterface(grid);
  }
  return nullptr;
}

}  // namespace zelvane
