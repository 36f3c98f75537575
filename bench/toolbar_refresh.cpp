// Cost of the toolbar's drawing: a full Refresh, one RefreshButton, and a hover change, each
// against a plain widget of the toolbar's size repainted over the same area.
#include "bench/Compare.h"
#include "toolbar/asxToolbar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tolvar;

PicturePtr Glyph(int i) {
  QImage img(16, 16, QImage::Format_RGB32);
  img.fill(qRgb(255, 0, 255));
  QPainter p(&img);
  p.fillRect(2 + i % 3, 2, 10, 12, QColor::fromHsv(i * 40, 200, 200));
  return MakePicture(img);
}

std::unique_ptr<asxToolbar> NineButtons() {
  auto tb = std::make_unique<asxToolbar>();
  tb->resize(260, 28);
  tb->InitProperties();
  tb->SetCursorProbe([] { return true; });
  tb->SetPlaySounds(false);
  for (int i = 0; i < 9; ++i)
    tb->AddButtonEx(QStringLiteral("k%1").arg(i), tbbsButton, Glyph(i), QString());
  tb->SetButtonChecked(3, true);
  tb->SetButtonEnabled(8, false);
  return tb;
}

// The floor: a plain widget of the toolbar's size that fills its background when painted.
void PlainLike(QWidget& plain, const QWidget& toolbar) {
  plain.setAutoFillBackground(true);
  plain.resize(toolbar.size());
  plain.show();
}

void BM_FullRefresh(benchmark::State& state) {
  auto tb = NineButtons();
  tb->SetAppearance(static_cast<int32_t>(state.range(0)));
  QWidget plain;
  PlainLike(plain, *tb);
  zelvane::bench::Compare(
      state, [&] { tb->Refresh(); }, [&] { plain.repaint(); });
}
BENCHMARK(BM_FullRefresh)->Arg(ifcaStandard)->Arg(ifcaFlat)->Unit(benchmark::kMicrosecond);

void BM_RefreshButton(benchmark::State& state) {
  auto tb = NineButtons();
  QWidget plain;
  PlainLike(plain, *tb);
  zelvane::bench::Compare(
      state, [&] { tb->RefreshButton(5, false, false); },
      [&] { plain.repaint(QRect(5 * 24, 2, 24, 24)); });  // about one button's area
}
BENCHMARK(BM_RefreshButton)->Unit(benchmark::kMicrosecond);

void Move(asxToolbar& tb, int x) {
  QMouseEvent e(QEvent::MouseMove, QPointF(x, 12), QPointF(x, 12), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(&tb, &e);
}

// Entering the next button releases the previous one: two button repaints, no layout.
void BM_HoverChange(benchmark::State& state) {
  auto tb = NineButtons();
  tb->SetAppearance(ifcaFlat);
  bool left = true;
  QWidget plain;
  PlainLike(plain, *tb);
  zelvane::bench::Compare(
      state,
      [&] {
        Move(*tb, left ? 12 : 36);
        left = !left;
      },
      [&] { plain.repaint(QRect(0, 2, 48, 24)); });  // the two buttons' area
}
BENCHMARK(BM_HoverChange)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
