#include "savestates/SavestateWindows.h"

#include "savestates/windows/frmS123Save.h"
#include "savestates/windows/frmSKSave.h"
#include "ui/WindowRegistry.h"

// The toolbar files live in this static library's resources, which must be named once; asking
// for a file does, so a window never opens before its resources are there. The sphere grid's
// pictures are the editors' own.
static void InitSavestateResources() {
  Q_INIT_RESOURCE(savestates);
  Q_INIT_RESOURCE(editors);
}

namespace zelvane {
namespace {

template <typename Window>
EditorEntry Entry(const char* captionPrefix) {
  return {[](IMainWindow&) { return static_cast<IEditorWindow*>(new Window); },
          QString::fromUtf8(captionPrefix),
          {}};
}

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
  RegisterSavestateEditor(QByteArrayLiteral("init"),
                          Entry<frmS123Save>("Sonic 1/2/3 Savestate Hacking - "));
  RegisterSavestateEditor(QByteArrayLiteral("SM&K"),
                          Entry<frmSKSave>("Sonic K Savestate Hacking - "));
}

}  // namespace zelvane
