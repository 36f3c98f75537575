// Stored-properties text as a window's toolbar file holds it: parsed, checked against the key
// tables, read into a toolbar, written back; what was accepted once must be accepted again.
#include <tolvar/Error.h>
#include "toolbar/StoredProperties.h"
#include "toolbar/ToolbarKeys.h"
#include "toolbar/asxToolbar.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>

namespace {

tolvar::asxToolbar* g_toolbar = nullptr;
const QString kPath = QStringLiteral("/nonexistent/fuzz.tlbToolbar.tolvar");

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(*argc, *argv);
  g_toolbar = new tolvar::asxToolbar;  // lives for the whole run
  g_toolbar->resize(200, 28);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  tolvar::PropertyBag bag;
  try {
    tolvar::KeyLines lines;
    bag = tolvar::ParseStoredProperties(text, kPath, &lines);
    tolvar::CheckStoredKeys(bag, lines, kPath);
  } catch (const tolvar::StoredPropertiesError&) {
    return 0;  // refused with a message: the expected end of a damaged file
  }
  // Laying out thousands of buttons says nothing new and only slows the search.
  if (bag.Read(QStringLiteral("ButtonCount")).toInt() > 64) return 0;
  g_toolbar->ReadProperties(bag);
  tolvar::PropertyBag written;
  g_toolbar->WriteProperties(written);
  try {
    tolvar::ParseStoredProperties(tolvar::StoredPropertiesText(written), kPath);
  } catch (const tolvar::StoredPropertiesError& e) {
    std::fprintf(stderr, "written text not readable again: %s\n", e.what());
    std::abort();
  }
  return 0;
}
