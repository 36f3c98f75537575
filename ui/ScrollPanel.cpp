/*
 * Implements a scroll area by hand: the content widget is a child of the viewport and is moved up
 * by the bar's value. SetContentHeight sets the bar's range from the content and viewport heights,
 * and resizeEvent runs it again so the range and page step follow the window. A connection to the
 * application's focus changes scrolls a newly focused descendant of the content into view.
 */
#include "ui/ScrollPanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>

namespace zelvane {

ScrollPanel::ScrollPanel(const QString& viewport, const QString& content, const QString& bar,
                         QWidget* parent)
    : QWidget(parent),
      viewport_(new QWidget(this)),
      content_(new QWidget(viewport_)),
      bar_(new QScrollBar(Qt::Vertical, this)) {
  viewport_->setObjectName(viewport);
  content_->setObjectName(content);
  bar_->setObjectName(bar);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(viewport_, 1);
  layout->addWidget(bar_);
  // Both valueChanged and sliderMoved are connected, so the content follows the bar whichever of
  // the two it raises.
  const auto move = [this](int value) { content_->move(0, -value); };
  connect(bar_, &QScrollBar::valueChanged, this, move);
  connect(bar_, &QScrollBar::sliderMoved, this, move);
  // The connection is kept so the destructor can cut it before focus changes reach a
  // half-destroyed panel.
  followFocus_ = connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget*, QWidget* now) { Follow(now); });
}

// Focus moves while the children are torn down, after this part of the panel is gone.
ScrollPanel::~ScrollPanel() {
  disconnect(followFocus_);
}

namespace {

// The rows a panel keeps in view at its smallest.
constexpr int kMinimumRows = 3;

}  // namespace

int ScrollPanel::ContentHeight() const {
  const QLayout* rows = content_->layout();
  // The larger of the height last set and the layout's hint, so a height set too small for a
  // larger font still shows every row.
  return std::max(contentHeight_, rows != nullptr ? rows->sizeHint().height() : 0);
}

QSize ScrollPanel::sizeHint() const {
  const QSize content = content_->layout() != nullptr ? content_->layout()->sizeHint() : QSize();
  return {content.width() + bar_->sizeHint().width(), ContentHeight()};
}

QSize ScrollPanel::minimumSizeHint() const {
  const QLayout* rows = content_->layout();
  const int width = rows != nullptr ? rows->minimumSize().width() : 0;
  const int row = fontMetrics().height() * 2;  // a text box or list with its frame and air
  // Example: with a font 15 pixels high a row is 30, so the minimum height is 90 unless the bar
  // needs more.
  return {width + bar_->sizeHint().width(),
          std::max(bar_->minimumSizeHint().height(), kMinimumRows * row)};
}

void ScrollPanel::SetContentHeight(int height) {
  contentHeight_ = height;
  height = ContentHeight();
  content_->resize(viewport_->width(), height);
  // Example: content 600 high in a viewport 200 high gives a range of 0 to 400, and at 400 the
  // content's top sits at -400. Content shorter than the viewport gets a range of 0 and never
  // scrolls.
  bar_->setRange(0, std::max(0, height - viewport_->height()));
  // At least 1, since a viewport of zero height would otherwise give a page step of zero.
  bar_->setPageStep(std::max(1, viewport_->height()));
  bar_->setSingleStep(16);
}

void ScrollPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The stored height is passed back, so the content keeps its requested height and takes the new
  // viewport width.
  SetContentHeight(contentHeight_);
}

void ScrollPanel::Follow(QWidget* focused) {
  // Focus on widgets outside the content, or focus leaving the application, is ignored.
  if (focused == nullptr || !content_->isAncestorOf(focused)) return;
  const QRect area(focused->mapTo(content_, QPoint(0, 0)), focused->size());
  const int top = bar_->value();
  if (area.top() < top) {
    bar_->setValue(area.top());
  } else if (area.bottom() > top + viewport_->height()) {
    // Example: viewport 200, bar at 0, a field at 250 with height 30 has bottom 279, so the value
    // becomes 80 and rows 80 to 279 show. The +1 is needed because QRect::bottom is the last row
    // inside the rectangle.
    bar_->setValue(area.bottom() - viewport_->height() + 1);
  }
}

}  // namespace zelvane
