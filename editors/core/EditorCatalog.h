#pragma once
// Which editor layout serves a recognised ROM, for zelvane-cli; the windows register alike.

#include "editors/core/EditorLayout.h"

#include <string_view>

namespace zelvane {

struct RomEditorDescription {
  std::shared_ptr<const EditorLayout> layout;
  EditorValues initial;
};

/// The editor of ROM type `code` ("S1"...), or nothing when no editor serves it.
std::optional<RomEditorDescription> RomEditorLayoutFor(std::string_view code);

}  // namespace zelvane
