#pragma once
// Which editor layout serves a recognised ROM, for zelvane-cli; the windows register alike.

#include "fields/EditorDescription.h"

#include <optional>

#include <string_view>

namespace zelvane {

/// The editor of ROM type `code` ("S1"...), or nothing when no editor serves it.
std::optional<EditorDescription> RomEditorLayoutFor(std::string_view code);

}  // namespace zelvane
