/*
 * Paints a 32 × 32 special stage layout from one byte array of cell codes, with a start arrow and
 * a keyboard cursor drawn over it, and turns presses and keys into signals for its owner. SetCodes
 * is a load, while SetCode and ReplaceCodes are edits, and all three emit CodesChanged. A change
 * to a cell, the arrow or the cursor repaints only the cells involved. When assistive technology
 * is active, it also raises the event that the table interface from SphereGridAccessible answers.
 */
#include "editors/grid/SphereGrid.h"

#include "editors/grid/SphereGridAccessible.h"
#include "fields/SphereGridCodec.h"

#include <QAccessible>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cctype>

namespace zelvane {
namespace {

constexpr int kSide = kSphereGridSide;
constexpr int kCells = static_cast<int>(kSphereGridCells);

// The cell pictures by code; 0 and unknown codes have none.
const QPixmap* CellPicture(std::uint8_t code) {
  // Indexed by cell code and loaded on first call; slot 0 stays a null pixmap because empty cells
  // show only the checkerboard.
  static const std::array<QPixmap, 6> pictures = {
      QPixmap(),
      QPixmap(QStringLiteral(":/editors/sphere/red.png")),
      QPixmap(QStringLiteral(":/editors/sphere/blue.png")),
      QPixmap(QStringLiteral(":/editors/sphere/star.png")),
      QPixmap(QStringLiteral(":/editors/sphere/ring.png")),
      QPixmap(QStringLiteral(":/editors/sphere/yellow.png")),
  };
  // Codes of 6 and above fall past the array and draw nothing.
  if (code == kSphereEmpty || code >= pictures.size()) return nullptr;
  return &pictures[code];
}

QString ArrowFile(char facing) {
  switch (facing) {
    case 'U':
      return QStringLiteral(":/editors/sphere/arrow-up.png");
    case 'D':
      return QStringLiteral(":/editors/sphere/arrow-down.png");
    case 'L':
      return QStringLiteral(":/editors/sphere/arrow-left.png");
    case 'R':
      return QStringLiteral(":/editors/sphere/arrow-right.png");
    default:
      return {};
  }
}

// Any letter other than U, L or R reads as "down", matching the 'D' that arrowFacing_ starts with.
QString FacingName(char facing) {
  switch (facing) {
    case 'U':
      return QStringLiteral("up");
    case 'L':
      return QStringLiteral("left");
    case 'R':
      return QStringLiteral("right");
    default:
      return QStringLiteral("down");
  }
}

QString CodeName(std::uint8_t code) {
  switch (code) {
    case kSphereRed:
      return QStringLiteral("Red sphere");
    case kSphereBlue:
      return QStringLiteral("Blue sphere");
    case kSphereStar:
      return QStringLiteral("Star bumper");
    case kSphereRing:
      return QStringLiteral("Ring");
    case kSphereYellow:
      return QStringLiteral("Yellow sphere");
    default:
      return QStringLiteral("Empty");
  }
}

}  // namespace

SphereGrid::SphereGrid(QWidget* parent) : QWidget(parent) {
  // The factory is installed once per process, when the first grid is built, so the grid's
  // accessible interface is available from then on.
  static const bool installed = [] {
    QAccessible::installFactory(SphereGridAccessibleFactory);
    return true;
  }();
  (void)installed;
  // 388 × 388 pixels: 32 cells of 12 plus a 2-pixel border on each side.
  setFixedSize(sizeHint());
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent fills its whole rectangle first, so Qt need not clear the background.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(QStringLiteral("Special stage layout"));
  setAccessibleDescription(QStringLiteral(
      "Arrow keys move the cursor, Space places the chosen tool, 1 to 6 choose a tool."));
}

QSize SphereGrid::sizeHint() const {
  return {kSide * kCellSize + 2 * kBorder, kSide * kCellSize + 2 * kBorder};
}

void SphereGrid::SetCodes(const Bytes& codes) {
  // An equal array changes nothing and emits nothing; a load is not checked for length and emits
  // only CodesChanged, unlike the edit paths.
  if (codes == codes_) return;
  codes_ = codes;
  update();
  emit CodesChanged();
}

void SphereGrid::ReplaceCodes(const Bytes& codes) {
  // An array of the wrong size is ignored without any signal.
  if (codes.size() != kSphereGridCells) return;
  codes_ = codes;
  update();
  emit LayoutReplaced();
  emit CodesChanged();
}

QString SphereGrid::CellName(int cell) const {
  QString name = CodeName(Code(cell));
  if (cell == arrowCell_) name += QStringLiteral("; start, facing ") + FacingName(arrowFacing_);
  return name;
}

std::uint8_t SphereGrid::Code(int cell) const {
  // A cell out of range, or any cell before a layout is loaded, reads as 0, empty.
  return cell >= 0 && static_cast<std::size_t>(cell) < codes_.size() ? codes_[cell] : 0;
}

void SphereGrid::SetCode(int cell, std::uint8_t code) {
  if (cell < 0 || cell >= kCells) return;
  // A grid that was never loaded becomes a whole layout of empty cells at its first placement.
  if (codes_.size() != kSphereGridCells) codes_.resize(kSphereGridCells, kSphereEmpty);
  codes_[cell] = code;
  update(CellRect(cell));
  AnnounceCell(cell);
  emit CellChanged(cell);
  emit CodesChanged();
}

void SphereGrid::AnnounceCell(int cell) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(this, QAccessible::NameChanged);
  event.setChild(cell);
  QAccessible::updateAccessibility(&event);
}

// The focused cell is the cursor, so a screen reader follows it.
void SphereGrid::AnnounceCursor() {
  if (!hasFocus() || !QAccessible::isActive()) return;
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(cursor_);
  QAccessible::updateAccessibility(&event);
}

void SphereGrid::SetArrow(int cell, char facing) {
  // A cell outside the grid hides the arrow instead of moving it.
  if (cell < 0 || cell >= kCells) return HideArrow();
  const auto upper = static_cast<char>(std::toupper(static_cast<unsigned char>(facing)));
  // An unknown letter keeps the previous picture and facing, but the arrow still moves to `cell`.
  if (const QString file = ArrowFile(upper); !file.isEmpty()) {
    arrow_ = QPixmap(file);
    arrowFacing_ = upper;
  }
  const int before = arrowCell_;
  // Both the old and new cells are repainted and re-announced, since each one's name gains or
  // loses the start wording.
  if (before >= 0) update(CellRect(before));
  arrowCell_ = cell;
  update(CellRect(cell));
  if (before >= 0) AnnounceCell(before);
  AnnounceCell(cell);
}

void SphereGrid::HideArrow() {
  const int before = arrowCell_;
  arrowCell_ = -1;
  if (before < 0) return;
  update(CellRect(before));
  AnnounceCell(before);
}

void SphereGrid::SetCursorCell(int cell) {
  // Setting the cell it already holds returns early, so no repeated focus event is raised.
  if (cell < 0 || cell >= kCells || cell == cursor_) return;
  update(CellRect(cursor_));
  cursor_ = cell;
  update(CellRect(cursor_));
  AnnounceCursor();
}

QRect SphereGrid::CellRect(int cell) const {
  // Cell 33 is row 1, column 1, so its box starts at (2 + 12, 2 + 12) = (14, 14).
  return {kBorder + kCellSize * (cell % kSide), kBorder + kCellSize * (cell / kSide), kCellSize,
          kCellSize};
}

int SphereGrid::CellAt(QPoint point) const {
  const int x = point.x() - kBorder;
  const int y = point.y() - kBorder;
  if (x < 0 || y < 0 || x >= kSide * kCellSize || y >= kSide * kCellSize) return -1;
  // Inverse of CellRect: (14, 14) becomes (12, 12) past the border and maps to 1 × 32 + 1 = 33;
  // the border and anything outside give -1.
  return (y / kCellSize) * kSide + x / kCellSize;
}

void SphereGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Dark));
  const QRect area = event->rect();
  // Only cells touching the exposed area are painted, so the single-cell updates elsewhere redraw
  // one cell each.
  for (int cell = 0; cell < kCells; ++cell) {
    if (CellRect(cell).intersects(area)) PaintCell(painter, cell);
  }
}

void SphereGrid::PaintCell(QPainter& painter, int cell) const {
  const QRect box = CellRect(cell);
  // A faint checkerboard lets the eye count cells; the game's floor is no concern here.
  const bool dark = ((cell / kSide) + (cell % kSide)) % 2 == 1;
  painter.fillRect(box, dark ? QColor(222, 226, 232) : QColor(240, 242, 246));
  if (const QPixmap* picture = CellPicture(Code(cell)); picture != nullptr) {
    painter.drawPixmap(box.topLeft(), *picture);
  }
  if (cell == arrowCell_) painter.drawPixmap(box.topLeft(), arrow_);
  // The outline is inset by one pixel so it stays inside the cell's 12 pixels.
  if (cell == cursor_ && hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
  }
}

// One cell per press: moves and releases place nothing, so a drag paints only where it began.
void SphereGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const int cell = CellAt(event->position().toPoint());
  // A press on the border or outside the cells does nothing.
  if (cell < 0) return;
  SetCursorCell(cell);
  emit CellActivated(cell);
}

void SphereGrid::MoveCursor(int rows, int columns) {
  // Row and column are clamped without wrapping; Home and End move by a whole row's width, so
  // column 7 minus 32 clamps to 0.
  const int row = std::clamp(cursor_ / kSide + rows, 0, kSide - 1);
  const int column = std::clamp(cursor_ % kSide + columns, 0, kSide - 1);
  SetCursorCell(row * kSide + column);
}

void SphereGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      return MoveCursor(-1, 0);
    case Qt::Key_Down:
      return MoveCursor(1, 0);
    case Qt::Key_Left:
      return MoveCursor(0, -1);
    case Qt::Key_Right:
      return MoveCursor(0, 1);
    case Qt::Key_Home:
      return MoveCursor(0, -kSide);
    case Qt::Key_End:
      return MoveCursor(0, kSide);
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A held key's repeats are ignored, so holding Space places only once.
      if (event->isAutoRepeat()) return;
      emit CellActivated(cursor_);
      return;
    default:
      break;
  }
  if (event->key() >= Qt::Key_1 && event->key() <= Qt::Key_6 &&
      event->modifiers() == Qt::NoModifier) {
    // Key_1 to Key_6 are consecutive key codes, so subtracting Key_0 gives tool buttons 1 to 6.
    emit ToolRequested(event->key() - Qt::Key_0);
    return;
  }
  QWidget::keyPressEvent(event);
}

// The cursor shows only while the grid has the keyboard.
void SphereGrid::focusInEvent(QFocusEvent* event) {
  // The cursor is drawn only while the grid has focus, so its cell is repainted on each change.
  update(CellRect(cursor_));
  QWidget::focusInEvent(event);
  // Announced after the base handler has processed the focus change, so a screen reader lands on
  // the cursor cell.
  AnnounceCursor();
}

void SphereGrid::focusOutEvent(QFocusEvent* event) {
  update(CellRect(cursor_));
  QWidget::focusOutEvent(event);
}

}  // namespace zelvane
