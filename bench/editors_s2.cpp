// Opening a second-game ROM in its editor (the window made, its lists filled, the file read) and
// saving it, for frmS2 and frmS2Beta, each against a bare window or a plain write.
#include "bench/QtFloors.h"
#include "editors/EditorWindows.h"
#include "editors/windows/frmS2.h"
#include "editors/windows/frmS2Beta.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

namespace {

using zelvane::Bytes;

// The windows need an application; the editors' resources are named once.
void EnsureApplication() {
  if (qApp != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "zelvane_editors_bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  zelvane::RegisterEditorWindows();
}

// A 1 MB image with the second game's header; its field bytes are a counting pattern.
QString WriteRom(const QTemporaryDir& dir, const char* serial) {
  Bytes rom(0x100000);
  for (std::size_t i = 0; i < rom.size(); ++i) rom[i] = static_cast<std::uint8_t>(i * 7 + 3);
  const std::string title = "SONIC THE             HEDGEHOG 2";
  std::copy(title.begin(), title.end(), rom.begin() + 0x120);
  std::copy(serial, serial + 14, rom.begin() + 0x180);
  const QString path = dir.filePath(QStringLiteral("rom.bin"));
  std::ofstream(path.toStdString(), std::ios::binary)
      .write(reinterpret_cast<const char*>(rom.data()), static_cast<std::streamsize>(rom.size()));
  return path;
}

// Against a bare window made and the ROM read whole.
template <typename Window>
void BM_CreateAndLoad(benchmark::State& state, const char* serial) {
  EnsureApplication();
  QTemporaryDir dir;
  const QString path = WriteRom(dir, serial);
  zelvane::bench::Compare(
      state,
      [&] {
        Window window;
        window.SetFilePath(path);
        window.ProcessRom();
        benchmark::DoNotOptimize(window.Model().Values().Count());
      },
      [&] { zelvane::bench::BareWindowReading(path); });
}

template <typename Window>
void BM_Save(benchmark::State& state, const char* serial) {
  EnsureApplication();
  QTemporaryDir dir;
  Window window;
  window.SetFilePath(WriteRom(dir, serial));
  window.ProcessRom();
  auto* list = window.template findChild<QComboBox*>(QStringLiteral("cboLevelSelect(0)"));
  if (list == nullptr) list = window.template findChild<QComboBox*>(QStringLiteral("cboCheat(0)"));
  int step = 0;
  QFile rom(dir.filePath(QStringLiteral("rom.bin")));
  const QByteArray bytes = rom.open(QIODevice::ReadOnly) ? rom.readAll() : QByteArray();
  // Against the image written whole into a new file.
  zelvane::bench::Compare(
      state,
      [&] {
        list->setCurrentIndex(++step % list->count());  // every save has an edit to write
        window.SaveFile();
      },
      [&] { zelvane::bench::PlainWrite(dir.filePath(QStringLiteral("plain.bin")), bytes); });
}

constexpr const char* kSonic2 = "GM 00001051-00";
constexpr const char* kSonic2Beta = "GM 00004049-01";

void BM_frmS2_CreateAndLoad(benchmark::State& state) {
  BM_CreateAndLoad<zelvane::frmS2>(state, kSonic2);
}
void BM_frmS2Beta_CreateAndLoad(benchmark::State& state) {
  BM_CreateAndLoad<zelvane::frmS2Beta>(state, kSonic2Beta);
}
void BM_frmS2_Save(benchmark::State& state) {
  BM_Save<zelvane::frmS2>(state, kSonic2);
}
void BM_frmS2Beta_Save(benchmark::State& state) {
  BM_Save<zelvane::frmS2Beta>(state, kSonic2Beta);
}
BENCHMARK(BM_frmS2_CreateAndLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_frmS2Beta_CreateAndLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_frmS2_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_frmS2Beta_Save)->Unit(benchmark::kMillisecond);

}  // namespace
