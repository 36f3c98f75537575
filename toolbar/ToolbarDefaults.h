#pragma once
// The toolbar's default values, in one place: a new control starts with them, reading fills absent
// keys with them, and writing leaves out values equal to them.

#include <tolvar/Enums.h>

namespace tolvar::defaults {

inline constexpr OleColor kBackColor = 0x8000000F;           // button face
inline constexpr OleColor kHighlightColor = 0x80000014;      // 3D highlight
inline constexpr OleColor kShadowColor = 0x80000010;         // button shadow
inline constexpr OleColor kHighlightDarkColor = 0x80000016;  // 3D light
inline constexpr OleColor kShadowDarkColor = 0x80000015;     // 3D dark shadow
inline constexpr OleColor kTextColor = 0x80000008;           // window text
inline constexpr OleColor kTextDisabledColor = 0x80000011;   // grey text
inline constexpr OleColor kHotTrackingColor = 0x8000000D;    // highlight
inline constexpr OleColor kMaskColor = 0xFF00FF;             // magenta

inline constexpr IFCTBBorderStyles kBorderStyle = tbbsRaised;
inline constexpr IFCCaptionOptions kCaptionOptions = iftoShowLabels;
inline constexpr IFCCaptionAlignments kCaptionAlignment = ifcaCaptionOnRight;
inline constexpr IFCBackStyles kBackStyle = ifbsOpaque;
inline constexpr IFCTBButtonStyles kButtonStyle = tbbsButton;

}  // namespace tolvar::defaults
