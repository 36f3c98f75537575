// Cost of the third game editor's grid: opening the window on a ROM (grid painted), switching
// stages, and one placement with its repaint, each against a bare window or a plain repaint of
// the same area.
#include "bench/QtFloors.h"
#include "editors/EditorWindows.h"
#include "editors/grid/SphereGrid.h"
#include "editors/grid/SphereTools.h"
#include "editors/windows/frmS3.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zelvane;

// A ROM image of the third game's size with varied layouts; no game data.
QString WriteRom(const QTemporaryDir& dir) {
  QByteArray rom(0x200000, '\0');
  for (int i = 0; i < rom.size(); ++i) rom[i] = static_cast<char>((i * 7 + 3) % 6);
  const QString path = dir.filePath(QStringLiteral("s3.bin"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(rom) != rom.size()) return {};
  return path;
}

// The windows need an application; the editors' resources are named once.
void EnsureApplication() {
  if (qApp != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "zelvane_editors_bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  RegisterEditorWindows();
}

std::unique_ptr<frmS3> OpenWindow(const QString& path) {
  auto window = std::make_unique<frmS3>();
  window->resize(640, 560);
  window->show();
  window->SetFilePath(path);
  window->ProcessRom();
  window->Grid(window->StageNumber())->repaint();
  return window;
}

void BM_OpenS3(benchmark::State& state) {
  EnsureApplication();
  QTemporaryDir dir;
  const QString path = WriteRom(dir);
  bench::Compare(
      state,
      [&] {
        auto window = OpenWindow(path);
        benchmark::DoNotOptimize(window.get());
      },
      [&] { bench::BareWindowReading(path, QSize(640, 560)); });
}
BENCHMARK(BM_OpenS3)->Unit(benchmark::kMillisecond);

void BM_StageSwitch(benchmark::State& state) {
  EnsureApplication();
  QTemporaryDir dir;
  auto window = OpenWindow(WriteRom(dir));
  int position = 0;
  bench::PlainSurface plain(window->Grid(1)->size());
  bench::Compare(
      state,
      [&] {
        position = 1 - position;
        emit window->cboBonusRound->activated(position);
        window->Grid(window->StageNumber())->repaint();
      },
      [&] { plain.Repaint(); });
  if (window->StageNumber() != position + 1) state.SkipWithError("the stage did not change");
}
BENCHMARK(BM_StageSwitch)->Unit(benchmark::kMicrosecond);

void BM_PlaceOneCell(benchmark::State& state) {
  EnsureApplication();
  QTemporaryDir dir;
  auto window = OpenWindow(WriteRom(dir));
  SphereGrid& grid = *window->Grid(1);
  SphereTools& tools = window->Tools();
  int cell = 0;
  bool blue = true;
  tools.SelectTool(2);
  bench::PlainSurface plain(grid.size());
  bench::Compare(
      state,
      [&] {
        window->PlaceNewObject(cell);
        grid.repaint(grid.CellRect(cell));
        if (++cell == 1024) {
          cell = 0;
          blue = !blue;
          tools.SelectTool(blue ? 2 : 3);
          tools.ClearHistory();
        }
      },
      [&] { plain.Repaint(grid.CellRect(cell)); });
}
BENCHMARK(BM_PlaceOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace
