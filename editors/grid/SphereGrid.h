#pragma once
// A special stage layout shown as 32 x 32 cells of 12 x 12 pixels, painted from one array of
// cell codes (no widget per cell). It knows no tools: a left press on a cell, or Space on the
// keyboard cursor, asks the owner to place something there (`CellActivated`). On the
// accessibility bus it is a table of named cells whose focused cell is the cursor.

#include "common/Status.h"
#include "fields/SphereGridCodec.h"

#include <QPixmap>
#include <QWidget>

#include <cstdint>

namespace zelvane {

class SphereGrid : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCellSize = 12;
  static constexpr int kBorder = 2;

  explicit SphereGrid(QWidget* parent = nullptr);

  /// A loaded layout: 1024 codes, row by row. Codes other than 0-5 show blank and are kept; an
  /// empty array (nothing loaded yet) shows every cell blank.
  void SetCodes(const Bytes& codes);
  [[nodiscard]] const Bytes& Codes() const { return codes_; }
  [[nodiscard]] std::uint8_t Code(int cell) const;
  /// One cell's new code, as a placement, undo or redo gives it; emits CellChanged.
  void SetCode(int cell, std::uint8_t code);
  /// A whole new layout as an edit (a paste, an import, or their undo); emits LayoutReplaced.
  void ReplaceCodes(const Bytes& codes);
  /// What cell `cell` holds, as a screen reader says it: "Blue sphere", "Empty; start, facing
  /// down" on the arrow's cell.
  [[nodiscard]] QString CellName(int cell) const;

  /// The start arrow on `cell`, facing 'U', 'D', 'L' or 'R' (any case); another letter keeps
  /// the arrow's last picture.
  void SetArrow(int cell, char facing);
  void HideArrow();
  [[nodiscard]] bool ArrowShown() const { return arrowCell_ >= 0; }
  [[nodiscard]] int ArrowCell() const { return arrowCell_; }
  [[nodiscard]] char ArrowFacing() const { return arrowFacing_; }

  /// The keyboard cursor's cell.
  [[nodiscard]] int CursorCell() const { return cursor_; }
  void SetCursorCell(int cell);

  /// Where cell `cell` is drawn, and the cell under `point` (-1: none).
  [[nodiscard]] QRect CellRect(int cell) const;
  [[nodiscard]] int CellAt(QPoint point) const;

  QSize sizeHint() const override;

 signals:
  /// The user asked to place the current tool on `cell`.
  void CellActivated(int cell);
  /// `cell` took a new code through SetCode.
  void CellChanged(int cell);
  /// Every cell took a code through ReplaceCodes.
  void LayoutReplaced();
  /// What the cells hold changed by any way: a load, an edit, an undo.
  void CodesChanged();
  /// A digit key 1-6 asked for tool button `button`.
  void ToolRequested(int button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void PaintCell(QPainter& painter, int cell) const;
  void MoveCursor(int rows, int columns);
  void AnnounceCursor();
  void AnnounceCell(int cell);

  Bytes codes_;
  int arrowCell_ = -1;
  char arrowFacing_ = 'D';
  QPixmap arrow_;
  int cursor_ = 0;
};

}  // namespace zelvane
