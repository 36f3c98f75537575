#pragma once
// A long column of fields in a fixed viewport beside a vertical scroll bar: moving the bar moves
// the content panel's top edge to minus the bar's value. Keyboard focus brings its field into view.
// Its size hint shows every row; its minimum is a few rows, so a small window scrolls the column.

#include <QWidget>

class QScrollBar;

namespace zelvane {

class ScrollPanel : public QWidget {
  Q_OBJECT

 public:
  /// `viewport`, `content` and `bar` are the object names the window gives its three parts.
  ScrollPanel(const QString& viewport, const QString& content, const QString& bar,
              QWidget* parent = nullptr);
  ~ScrollPanel() override;

  [[nodiscard]] QWidget* Content() const { return content_; }
  [[nodiscard]] QScrollBar* Bar() const { return bar_; }
  /// Sizes the content and sets the bar's range so the last row comes into view; the content
  /// gets at least the height its layout asks for, whatever the font.
  void SetContentHeight(int height);
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Follow(QWidget* focused);
  [[nodiscard]] int ContentHeight() const;
  QWidget* viewport_;
  QWidget* content_;
  QScrollBar* bar_;
  int contentHeight_ = 0;
  QMetaObject::Connection followFocus_;
};

}  // namespace zelvane
