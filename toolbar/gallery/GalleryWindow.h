#pragma once
// One window showing the toolbar in every style people will meet.

#include "toolbar/asxToolbar.h"

#include <QWidget>

#include <functional>

namespace gallery {

/// Tells a toolbar whether it sits in a designer (design time) or a running program.
class GallerySite : public tolvar::DefaultToolbarSite {
 public:
  explicit GallerySite(bool userMode) : userMode_(userMode) {}
  [[nodiscard]] bool UserMode() const override { return userMode_; }

 private:
  bool userMode_;
};

class GalleryWindow : public QWidget {
 public:
  GalleryWindow();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  using Setup = std::function<void(tolvar::asxToolbar&)>;
  tolvar::asxToolbar* Add(const QString& title, QSize size, const Setup& setup);
  tolvar::asxToolbar* Place(QRect geometry, const Setup& setup);
  void Heading(const QString& text);
  void Label(const QString& text, QPoint at);
  void AddAppearanceRows();
  void AddBorderRows();
  void AddCaptionRows();
  void AddStateRows();
  void AddLayoutRows();
  void AddVerticalToolbars();

  GallerySite designSite_{false};
  tolvar::asxToolbar* hovered_ = nullptr;
  int y_ = 8;
  int right_ = 0;
};

/// Pretends the mouse rests over button `index` of `toolbar`, so a screenshot shows the hover.
void Hover(tolvar::asxToolbar& toolbar, int index);

}  // namespace gallery
