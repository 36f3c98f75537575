#pragma once
// A savestate value of one place ("B": a byte, "I": a big-endian word) as a number control. The
// command line shows it in decimal and takes decimal or "0x" hexadecimal within the place's range.

#include "fields/FieldCodec.h"
#include "savestates/core/SavestatePlaces.h"

#include <memory>

namespace zelvane {

/// The largest value a place of `type` holds: 255 or 65535.
std::uint32_t PlaceMaximum(PlaceType type);
/// How many bytes a place of `type` covers.
std::size_t PlaceWidth(PlaceType type);

std::shared_ptr<const FieldCodec> MakePlaceNumberCodec(PlaceType type);

}  // namespace zelvane
