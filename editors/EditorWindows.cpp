#include "editors/EditorWindows.h"

#include "editors/windows/frmS1.h"
#include "editors/windows/frmS2.h"
#include "editors/windows/frmS2Beta.h"
#include "editors/windows/frmS3.h"
#include "editors/windows/frmSK.h"
#include "ui/WindowRegistry.h"

// The editors' toolbar files live in this static library's resources, which must be named once.
static void InitEditorResources() {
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

void RegisterEditorWindows() {
  InitEditorResources();
  RegisterRomEditor(QStringLiteral("S1"), Entry<frmS1>("Sonic 1 ROM Hacking - "));
  RegisterRomEditor(QStringLiteral("S1BH"), Entry<frmS1>("Sonic 1 \u00DFETA HOAX ROM Hacking - "));
  RegisterRomEditor(QStringLiteral("S2"), Entry<frmS2>("Sonic 2 ROM Hacking - "));
  RegisterRomEditor(QStringLiteral("S2v1.54"), Entry<frmS2Beta>("Sonic 2 v1.54 ROM Hacking - "));
  RegisterRomEditor(QStringLiteral("S3"), Entry<frmS3>("Sonic 3 ROM Hacking - "));
  RegisterRomEditor(QStringLiteral("S3BH"), Entry<frmS3>("Sonic 3 \u00DFETA HOAX ROM Hacking - "));
  const auto knuckles = [](IMainWindow& main) {
    return static_cast<IEditorWindow*>(new frmSK(&main));
  };
  EditorEntry single = Entry<frmSK>("Sonic K ROM Hacking - ");
  single.create = knuckles;
  RegisterRomEditor(QStringLiteral("SK"), std::move(single));
  EditorEntry combined = Entry<frmSK>("Sonic 3K ROM Hacking - ");
  combined.create = knuckles;
  combined.prepare = [](IEditorWindow& window) {
    if (auto* knuckles = dynamic_cast<frmSK*>(&window)) knuckles->PrepareCombined();
  };
  RegisterRomEditor(QStringLiteral("S3K"), std::move(combined));
}

}  // namespace zelvane
