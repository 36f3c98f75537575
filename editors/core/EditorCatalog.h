#pragma once
// The layout behind each ROM editor kind of the catalog's table, for zelvane-cli and the tests.

#include "fields/EditorDescription.h"

#include <optional>
#include <string_view>

namespace zelvane {

/// The layout of editor kind `kind` ("frmS1"...), or nothing for a kind without one.
std::optional<EditorDescription> RomEditorLayoutForKind(std::string_view kind);

/// The editor of ROM type `code` ("S1"...), or nothing when no editor serves it.
std::optional<EditorDescription> RomEditorLayoutFor(std::string_view code);

}  // namespace zelvane
