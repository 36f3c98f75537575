#pragma once
// An editor as data: its layout and what its controls show before the first load.

#include "fields/EditorLayout.h"

#include <memory>

namespace zelvane {

struct EditorDescription {
  std::shared_ptr<const EditorLayout> layout;
  EditorValues initial;
};

}  // namespace zelvane
