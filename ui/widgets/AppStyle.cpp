#include "ui/widgets/AppStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QIconEngine>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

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

class AppStyle final : public QProxyStyle {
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

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const auto* panel = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == PE_PanelLineEdit && panel != nullptr && IsOwnLineEdit(widget) &&
        painter->worldTransform().type() <= QTransform::TxTranslate) {
      painter->drawPixmap(panel->rect.topLeft(), LineEditPanel(*panel, *painter, widget));
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

 private:
  // A line edit of its own: one inside a list or a spin box has its panel drawn by that control.
  static bool IsOwnLineEdit(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) == nullptr) return false;
    const QWidget* parent = widget->parentWidget();
    return qobject_cast<const QComboBox*>(parent) == nullptr &&
           qobject_cast<const QAbstractSpinBox*>(parent) == nullptr;
  }

  // The panel drawn by the wrapped style into a transparent picture, under a key of all the
  // option holds that the drawing reads.
  QPixmap LineEditPanel(const QStyleOptionFrame& panel, const QPainter& painter,
                        const QWidget* widget) const {
    const qreal ratio = painter.device()->devicePixelRatio();
    const QString key = QStringLiteral("zelvane-line-edit-%1x%2-%3-%4-%5-%6-%7-%8-%9")
                            .arg(panel.rect.width())
                            .arg(panel.rect.height())
                            .arg(static_cast<uint>(panel.state))
                            .arg(panel.lineWidth)
                            .arg(panel.midLineWidth)
                            .arg(static_cast<uint>(panel.features))
                            .arg(static_cast<int>(panel.direction))
                            .arg(panel.palette.cacheKey())
                            .arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    picture = QPixmap((QSizeF(panel.rect.size()) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QStyleOptionFrame moved(panel);
    moved.rect.moveTo(0, 0);
    QPainter inner(&picture);
    QProxyStyle::drawPrimitive(PE_PanelLineEdit, &moved, &inner, widget);
    inner.end();
    QPixmapCache::insert(key, picture);
    return picture;
  }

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

void UseAppStyle() {
  // The proxy takes the style the user chose (or the default) as its base.
  QApplication::setStyle(new AppStyle(QApplication::style()));
}

}  // namespace zelvane
