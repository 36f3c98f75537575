#include "editors/EditorWindows.h"

namespace zelvane {

void RegisterEditorWindows() {}

}  // namespace zelvane
