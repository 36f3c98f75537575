#pragma once
// Conversion between plain binary ROM images and the interleaved SMD copier format: a 512-byte
// header, then 16 KiB blocks holding the odd bytes of the plain block first, then the even ones.

#include "common/ByteStreams.h"
#include "common/SmdImage.h"
#include "utilities/core/Progress.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace zelvane {

Bytes MakeSmdHeader(std::uint64_t blocks);

/// The conversions between two streams, reporting "Reading ..." onwards; no closing report.
Status TranscodeSmdToBin(ByteSource& smd, ByteSink& bin, ProgressReporter& progress);
Status TranscodeBinToSmd(ByteSource& bin, ByteSink& smd, ProgressReporter& progress);

/// The file tools. A target that is the source is refused; a failure leaves no target behind.
Status ConvertSmdToBin(const std::string& smdPath, const std::string& binPath,
                       ProgressReporter& progress);
Status ConvertBinToSmd(const std::string& binPath, const std::string& smdPath,
                       ProgressReporter& progress);

}  // namespace zelvane
