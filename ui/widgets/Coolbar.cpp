/*
 * Lays bands out left to right in a single row. Each band is a BandFrame child of the Coolbar, and
 * each band's child widget is reparented into its frame. Every change to the bands (adding one,
 * resizing one, replacing a child) and every resize of the bar recomputes all geometry in LayOut,
 * while updateGeometry tells the parent layout that sizeHint may have changed. Bands are found by
 * key without regard to case, and the first match wins.
 */
#include "ui/widgets/Coolbar.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace zelvane {
namespace {

// The two 3-pixel gripper lines, drawn at x 3 and 6, end at 9, so the child starts past them.
constexpr int kGripperWidth = 9;  // gripper lines and the gap after them
constexpr int kBandMargin = 2;    // between the band's edge and its child

// One band's frame: a raised edge and, when the user may size it, a gripper.
class BandFrame : public QWidget {
 public:
  BandFrame(bool gripper, QWidget* parent) : QWidget(parent), gripper_(gripper) {}
  // The child's left edge is 2 with no gripper and 2 + 9 = 11 with one.
  [[nodiscard]] int ChildLeft() const { return kBandMargin + (gripper_ ? kGripperWidth : 0); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // An etched edge, as the bands of a classic band container have.
    qDrawShadeRect(&painter, rect(), palette(), true, 1, 0);
    if (!gripper_) return;
    for (int x : {3, 6}) {
      qDrawShadePanel(&painter, QRect(x, 3, 3, height() - 6), palette(), false, 1);
    }
  }

 private:
  bool gripper_;
};

}  // namespace

Coolbar::Coolbar(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Coolbar::AddBand(const BandLayout& layout) {
  // The gripper shows only on bands that are not fixed in size.
  auto* frame = new BandFrame(!layout.fixedSize, this);
  if (layout.child != nullptr) layout.child->setParent(frame);
  bands_.append(Entry{layout, frame});
  // Widgets added to a parent that is already visible stay hidden until shown, so the frame and
  // its child are shown explicitly.
  frame->show();
  if (layout.child != nullptr) layout.child->show();
  updateGeometry();
  LayOut();
}

qsizetype Coolbar::IndexOf(const QString& key) const {
  for (qsizetype i = 0; i < bands_.size(); ++i) {
    if (bands_[i].layout.key.compare(key, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

const Coolbar::Entry* Coolbar::Find(const QString& key) const {
  const qsizetype index = IndexOf(key);
  return index < 0 ? nullptr : &bands_[index];
}

QWidget* Coolbar::Band(const QString& key) const {
  const Entry* entry = Find(key);
  return entry != nullptr ? entry->frame : nullptr;
}

QWidget* Coolbar::BandChild(const QString& key) const {
  const Entry* entry = Find(key);
  return entry != nullptr ? entry->layout.child : nullptr;
}

void Coolbar::SetBandWidth(const QString& key, int width) {
  const qsizetype index = IndexOf(key);
  if (index < 0) return;
  bands_[index].layout.width = width;
  updateGeometry();
  LayOut();
}

void Coolbar::ReplaceBandChild(const QString& key, QWidget* child) {
  const qsizetype index = IndexOf(key);
  if (index < 0) return;
  Entry& entry = bands_[index];
  // The old child is deleted, not handed back, so a caller must not keep using it; a null child
  // leaves the band empty.
  delete entry.layout.child;
  entry.layout.child = child;
  if (child != nullptr) {
    child->setParent(entry.frame);
    child->show();
  }
  LayOut();
}

int Coolbar::RowHeight() const {
  int height = 0;
  // With no bands the row is just the two margins, 4 pixels high.
  for (const Entry& entry : bands_) height = std::max(height, entry.layout.minHeight);
  return height + 2 * kBandMargin;
}

QSize Coolbar::sizeHint() const {
  int width = 0;
  // Sums the widths as requested, not the widths LayOut widens them to.
  for (const Entry& entry : bands_) width += entry.layout.width;
  return {width, RowHeight()};
}

QSize Coolbar::minimumSizeHint() const {
  // A width of 0 lets the bar shrink freely; band frames that do not fit are clipped at its right
  // edge.
  return {0, RowHeight()};
}

void Coolbar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void Coolbar::LayOut() {
  const int rowHeight = RowHeight();
  int x = 0;
  for (qsizetype i = 0; i < bands_.size(); ++i) {
    const Entry& entry = bands_[i];
    auto* frame = static_cast<BandFrame*>(entry.frame);
    // Example: a sizable band with minWidth 100 and width 80 needs 11 + 100 + 2 = 113, so it gets
    // 113 pixels and its child gets max(80 - 13, 100) = 100.
    const int least = frame->ChildLeft() + entry.layout.minWidth + kBandMargin;
    int bandWidth = std::max(entry.layout.width, least);
    // Only the last band takes up the bar's leftover width, and it never shrinks below its own
    // width.
    if (i == bands_.size() - 1) bandWidth = std::max(bandWidth, width() - x);
    frame->setGeometry(x, 0, bandWidth, rowHeight);
    if (entry.layout.child != nullptr) {
      // The child keeps the band's own width even where the last band runs on to the edge.
      const int childWidth =
          std::max(entry.layout.width - frame->ChildLeft() - kBandMargin, entry.layout.minWidth);
      const int childHeight = entry.layout.minHeight;
      // The child is centred vertically in a row whose height is set by the tallest minHeight of
      // all bands.
      entry.layout.child->setGeometry(frame->ChildLeft(), (rowHeight - childHeight) / 2, childWidth,
                                      childHeight);
    }
    x += bandWidth;
  }
}

}  // namespace zelvane
