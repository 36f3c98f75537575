#include "savestates/SavestateWindows.h"

#include "catalog/EditorKinds.h"

#include "savestates/windows/frmS123Save.h"
#include "savestates/windows/frmSKSave.h"
#include "ui/WindowRegistry.h"

#include <algorithm>

// The toolbar files live in this static library's resources, which must be named once; asking
// for a file does, so a window never opens before its resources are there. The sphere grid's
// pictures are the editors' own.
static void InitSavestateResources() {
  Q_INIT_RESOURCE(savestates);
  Q_INIT_RESOURCE(editors);
}

namespace zelvane {
namespace {

struct KindWindow {
  std::string_view kind;
  EditorFactory create;
};

const KindWindow kWindows[] = {
    {"frmS123Save", NewEditorWindow<frmS123Save>},
    {"frmSKSave", NewEditorWindow<frmSKSave>},
};

}  // namespace

QString SavestateToolbarFile(const char* window, const char* toolbar) {
  static const bool initialised = [] {
    InitSavestateResources();
    return true;
  }();
  (void)initialised;
  return QStringLiteral(":/savestates/toolbar/%1.%2.tolvar")
      .arg(QLatin1String(window), QLatin1String(toolbar));
}

void RegisterSavestateWindows() {
  (void)SavestateToolbarFile("frmS123Save");
  for (const SavestateEditorKind& row : SavestateEditorKinds()) {
    const auto* window = std::ranges::find(kWindows, row.kind, &KindWindow::kind);
    if (window == std::end(kWindows)) continue;
    RegisterSavestateEditor(
        QByteArray(row.marker.data(), static_cast<qsizetype>(row.marker.size())),
        {window->create, QString::fromLatin1(row.captionPrefix), {}});
  }
}

}  // namespace zelvane
