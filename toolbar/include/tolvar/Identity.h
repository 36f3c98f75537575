#pragma once
// Identities by which hosts find the component and its classes.

#include <cstdint>
#include <string_view>

namespace tolvar {

/// A class or interface identity in its registry text form, braces included.
using ClassId = std::string_view;

inline constexpr std::string_view kLibraryName = "TolvarCtl";
inline constexpr int kLibraryMajor = 2;
inline constexpr int kLibraryMinor = 0;
inline constexpr std::string_view kLibraryHelp = "Tolvar 4.0";
inline constexpr ClassId kLibraryId = "{5C4592BE-A01B-11D3-AFAF-BF3F431B043C}";

inline constexpr ClassId kClsidAsxToolbar = "{5C4592DD-A01B-11D3-AFAF-BF3F431B043C}";
inline constexpr std::string_view kProgIdAsxToolbar = "TolvarCtl.asxToolbar";
inline constexpr std::string_view kDescriptionAsxToolbar =
    "The <b>asxToolbar</b> is a powerful toolbar control ";
inline constexpr ClassId kIid_asxToolbar = "{065316CF-FF20-4EEF-B1EB-0B8C3EAD5C73}";
inline constexpr ClassId kIid__asxToolbar = "{FEB4EE8A-1132-4631-A07F-D7F64D8DC244}";

inline constexpr ClassId kClsidClsIFceComp = "{5C4592C0-A01B-11D3-AFAF-BF3F431B043C}";
inline constexpr ClassId kIid_clsIFceComp = "{41453448-8983-4DE2-BB72-1E19ADD15F4C}";
inline constexpr ClassId kClsidPpgTBGeneral = "{5C4592E6-A01B-11D3-AFAF-BF3F431B043C}";
inline constexpr ClassId kIid_ppgTBGeneral = "{76153724-A5D9-495A-AE33-1D558066E47A}";
inline constexpr ClassId kClsidPpgTBButtons = "{5C4592E8-A01B-11D3-AFAF-BF3F431B043C}";
inline constexpr ClassId kIid_ppgTBButtons = "{FE3C591B-09A6-425D-BCDF-7D2A6E1E2124}";

/// Error source prefix: component file name without extension, a point, the class name.
inline constexpr std::string_view kErrorTitle = "Tolvar.asxToolbar";

}  // namespace tolvar
