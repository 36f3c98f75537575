#pragma once
// A text box over a run of two-byte font codes (the copyright date). The text is not padded: a
// shorter text covers only the front of its field and the rest stays as it was.

#include "fields/FieldCodec.h"

#include <memory>

namespace zelvane {

/// A text of at most `characters` characters over 2 × `characters` bytes.
std::shared_ptr<const FieldCodec> MakePairTextCodec(std::size_t characters);

}  // namespace zelvane
