/*
 * Declares three property pages that sit beside the designer's General and Buttons pages: fonts,
 * colours and a picture. Each derives from PropertyPage, gives the tab caption through Caption(),
 * and overrides SelectionChanged() and Apply(). Each page keeps its own copies of the values it
 * edits next to the widgets that display them: two QFonts with two labels, eight OleColors with
 * eight frames, and one picture with one label.
 */
#pragma once
// The designer's own pages beside General and Buttons: the two fonts, the colours and the mouse
// icon.

#include <tolvar/Enums.h>
#include <tolvar/Picture.h>
#include "toolbar/PropertyPage.h"

#include <QFont>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace tolvar {

class FontPage : public PropertyPage {
  Q_OBJECT

 public:
  explicit FontPage(QWidget* parent = nullptr);
  [[nodiscard]] QString Caption() const override { return QStringLiteral("Font"); }

 protected:
  void SelectionChanged() override;
  void Apply() override;

 private:
  void Pick(int which);
  void Show();

  std::array<QFont, 2> fonts_;  // Font, ToolTipFont
  // Holds null pointers until set, one label per entry of fonts_ at the same index.
  std::array<QLabel*, 2> shown_{};
};

class ColourPage : public PropertyPage {
  Q_OBJECT

 public:
  explicit ColourPage(QWidget* parent = nullptr);
  [[nodiscard]] QString Caption() const override { return QStringLiteral("Colour"); }
  // Sizes both colours_ and swatches_, so a colour and its swatch frame share an index from 0 to
  // 7.
  static constexpr int kCount = 8;

 protected:
  void SelectionChanged() override;
  void Apply() override;

 private:
  void Pick(int which);
  void Show(int which);

  // Value-initialised, so every colour starts as zero until the page loads the real values.
  std::array<OleColor, kCount> colours_{};
  std::array<QFrame*, kCount> swatches_{};
};

class PicturePage : public PropertyPage {
  Q_OBJECT

 public:
  explicit PicturePage(QWidget* parent = nullptr);
  [[nodiscard]] QString Caption() const override { return QStringLiteral("Picture"); }

 protected:
  void SelectionChanged() override;
  void Apply() override;

 private:
  void Show();

  PicturePtr icon_;
  QLabel* picMouseIcon_;
};

}  // namespace tolvar
