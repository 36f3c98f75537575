#pragma once
// Enumerations of the toolbar interface; values are part of stored forms.

#include <cstdint>

namespace tolvar {

enum IFCTBBorderStyles : int32_t {
  tbbsNone = 0,
  tbbsInset = 1,
  tbbsRaised = 2,
  tbbsFrame = 3,
  tbbsInsetButton = 4,
  tbbsRaisedButton = 5,
};

enum IFCTBButtonStyles : int32_t {
  tbbsPlaceholder = 0,
  tbbsButton = 1,
  tbbsSeparator = 2,
};

enum IFCTBStyle : int32_t { tbtsVariable = 0, tbtsFixed = 1 };
enum IFCAppearances : int32_t { ifcaStandard = 0, ifcaFlat = 1 };
enum IFCBackStyles : int32_t { ifbsTransparent = 0, ifbsOpaque = 1 };
enum IFCCaptionOptions : int32_t { iftoNoLabels = 0, iftoShowLabels = 1, iftoSelectedLabels = 2 };
enum IFCCaptionAlignments : int32_t {
  ifcaCaptionOnTop = 0,
  ifcaCaptionOnBottom = 1,
  ifcaCaptionOnLeft = 2,
  ifcaCaptionOnRight = 3,
};
enum IFCWhatPictures : int32_t { ifwpPicNormal = 0, ifwpPicOver = 1, ifwpPicDown = 2 };

/// OLE colour: 32 bits; with the top bit set the low byte names a system colour.
using OleColor = uint32_t;

}  // namespace tolvar
