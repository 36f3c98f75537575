#pragma once
// A ROM's fields at the plain image's offsets, whether the file is a BIN or an SMD copier image.

#include "fields/FieldStore.h"

namespace zelvane {

/// Judges the file's form and opens it as that form's store; a malformed SMD is refused.
Status OpenRomStore(const std::string& path, FieldFile::Access access,
                    std::unique_ptr<FieldStore>& store);

}  // namespace zelvane
