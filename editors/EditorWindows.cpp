#include "editors/EditorWindows.h"

#include "catalog/EditorKinds.h"
#include "editors/windows/frmS1.h"
#include "editors/windows/frmS2.h"
#include "editors/windows/frmS2Beta.h"
#include "editors/windows/frmS3.h"
#include "editors/windows/frmSK.h"
#include "ui/WindowRegistry.h"

#include <algorithm>

// The editors' toolbar files live in this static library's resources, which must be named once.
static void InitEditorResources() {
  Q_INIT_RESOURCE(editors);
}

namespace zelvane {
namespace {

struct KindWindow {
  std::string_view kind;
  EditorFactory create;
  /// What a combined image's editor does before it is given the file.
  std::function<void(IEditorWindow&)> prepareCombined;
};

std::vector<KindWindow> Windows() {
  return {
      {"frmS1", NewEditorWindow<frmS1>, {}},
      {"frmS2", NewEditorWindow<frmS2>, {}},
      {"frmS2Beta", NewEditorWindow<frmS2Beta>, {}},
      {"frmS3", NewEditorWindow<frmS3>, {}},
      {"frmSK", [](IMainWindow& main) -> IEditorWindow* { return new frmSK(&main); },
       [](IEditorWindow& window) {
         if (auto* knuckles = dynamic_cast<frmSK*>(&window)) knuckles->PrepareCombined();
       }},
  };
}

}  // namespace

void RegisterEditorWindows() {
  InitEditorResources();
  const std::vector<KindWindow> windows = Windows();
  for (const RomEditorKind& row : RomEditorKinds()) {
    const auto window = std::ranges::find(windows, row.kind, &KindWindow::kind);
    // A kind without its window yet opens nothing; the opener says so.
    if (window == windows.end()) continue;
    RegisterRomEditor(QString::fromLatin1(row.code),
                      {window->create, QString::fromLatin1(row.captionPrefix),
                       row.combined ? window->prepareCombined : nullptr});
  }
}

}  // namespace zelvane
