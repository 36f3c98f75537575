/*
 * Measures a toolbar's buttons: the largest right and bottom edges over buttons 1 to ButtonCount,
 * in twips, each rounded up and converted to pixels. For example, a right edge of 1500.4 twips
 * rounds up to 1501 and, at 96 dpi, becomes 100 pixels. A missing toolbar, or an exception while
 * reading it, gives an empty size.
 */
#include "ui/platform/ToolbarExtent.h"

#include "ui/platform/Twips.h"

#include <tolvar/Component.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace zelvane {

QSize ButtonsExtent(tolvar::IToolbarControl& control) {
  tolvar::_asxToolbar* bar = control.Toolbar();
  if (bar == nullptr) return {};
  float right = 0;
  float bottom = 0;
  try {
    for (int index = 1; index <= bar->ButtonCount(); ++index) {
      right = std::max(right, bar->ButtonClientLeft(index) + bar->ButtonClientWidth(index));
      bottom = std::max(bottom, bar->ButtonClientTop(index) + bar->ButtonClientHeight(index));
    }
  } catch (const std::exception&) {
    return {};
  }
  return {TwipsToPixelsX(std::ceil(right)), TwipsToPixelsY(std::ceil(bottom))};
}

}  // namespace zelvane
