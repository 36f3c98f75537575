#include "ui/widgets/LazyTitleBarIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>

#include <optional>

namespace zelvane {
namespace {

// Stands for one standard icon of the base style and asks the style for it at first use.
class LazyStandardIcon final : public QIconEngine {
 public:
  LazyStandardIcon(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Real().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Real().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Real().availableSizes(mode, state);
  }
  bool isNull() override { return Real().isNull(); }
  QString key() const override { return QStringLiteral("zelvane-lazy-standard"); }
  QIconEngine* clone() const override { return new LazyStandardIcon(*this); }

 private:
  QIcon& Real() {
    if (!real_) real_ = style_ ? style_->standardIcon(which_) : QIcon();
    return *real_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  std::optional<QIcon> real_;
};

class LazyTitleBarStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    // Only the plain requests an MDI child makes; a request with a style option may depend on it,
    // so it goes to the style as asked. These icons do not depend on the widget.
    if (option == nullptr && IsTitleBarIcon(which)) {
      return QIcon(new LazyStandardIcon(baseStyle(), which));
    }
    return QProxyStyle::standardIcon(which, option, widget);
  }

 private:
  static bool IsTitleBarIcon(StandardPixmap which) {
    switch (which) {
      case SP_TitleBarMenuButton:
      case SP_TitleBarMinButton:
      case SP_TitleBarMaxButton:
      case SP_TitleBarCloseButton:
      case SP_TitleBarNormalButton:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

void UseLazyTitleBarIcons() {
  // The proxy takes the style the user chose (or the default) as its base.
  QApplication::setStyle(new LazyTitleBarStyle(QApplication::style()));
}

}  // namespace zelvane
