// BPS patches against the floor, a plain copy of the output (read and write in 1 MiB pieces into a
// new file): applying checks three CRC32s and must stay within twice the floor. Creating and
// combining are measured against the same floor for scale. Each reports tool_ms, floor_ms, ratio.
#include "bench/BenchSupport.h"
#include "utilities/core/BpsCreate.h"
#include "utilities/core/BpsPatch.h"
#include "utilities/core/PatchApply.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using zelvane::Bytes;
using namespace zelvane::bench;

// `count` edits of 1 to 32 bytes spread over the image.
Bytes Edited(Bytes image, int count, std::uint32_t seed) {
  for (int i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const std::size_t at = seed % (image.size() - 32);
    for (std::size_t k = 0; k <= (seed >> 27); ++k)
      image[at + k] ^= static_cast<std::uint8_t>(seed >> 8 | 1);
  }
  return image;
}

struct Fixture {
  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "zelvane-bench-bps-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root = pattern;
    const Bytes rom = Noise(4 * kMiB, 1);
    Write(Path("rom.bin"), rom);
    Write(Path("new.bin"), Noise(4 * kMiB, 2));  // nothing in common: a patch of 4 MiB
    Write(Path("hack.bin"), Edited(rom, 10000, 3));
    Write(Path("a.bin"), Edited(rom, 300, 4));
    Write(Path("b.bin"), Edited(rom, 300, 5));
    zelvane::SilentProgress quiet;
    for (const char* name : {"new", "hack", "a", "b"}) {
      Check(zelvane::CreateBpsPatch(Path("rom.bin"), Path(std::string(name) + ".bin"),
                                    Path(std::string(name) + ".bps"), quiet));
    }
  }
  ~Fixture() { fs::remove_all(root); }
  std::string Path(const std::string& name) const { return (root / name).string(); }
  fs::path root;
};

Fixture& Files() {
  static Fixture fixture;
  return fixture;
}

// The tool against a plain copy of `floorSource` into `out`, which goes between runs.
void Compare(benchmark::State& state, const std::function<void()>& tool,
             const std::string& floorSource, const std::string& out) {
  zelvane::bench::Compare(
      state, tool, [&] { PlainCopy({floorSource}, out); }, [&] { fs::remove(out); });
}

// A patch of 4 MiB of new bytes: reading it is most of the work.
void BM_BpsApplyFourMiBPatch(benchmark::State& state) {
  Fixture& f = Files();
  zelvane::SilentProgress quiet;
  const std::string out = f.Path("out.bin");
  Compare(
      state,
      [&] { Check(zelvane::ApplyBpsPatch(f.Path("rom.bin"), f.Path("new.bps"), out, {}, quiet)); },
      f.Path("new.bin"), out);
}

// A hack's patch: 10,000 small edits of a 4 MiB ROM.
void BM_BpsApplyScatteredEdits(benchmark::State& state) {
  Fixture& f = Files();
  zelvane::SilentProgress quiet;
  const std::string out = f.Path("out.bin");
  Compare(
      state,
      [&] { Check(zelvane::ApplyBpsPatch(f.Path("rom.bin"), f.Path("hack.bps"), out, {}, quiet)); },
      f.Path("hack.bin"), out);
}

void BM_BpsCreateScatteredEdits(benchmark::State& state) {
  Fixture& f = Files();
  zelvane::SilentProgress quiet;
  const std::string out = f.Path("out.bps");
  Compare(
      state,
      [&] { Check(zelvane::CreateBpsPatch(f.Path("rom.bin"), f.Path("hack.bin"), out, quiet)); },
      f.Path("hack.bin"), out);
}

void BM_PatchCombineTwo(benchmark::State& state) {
  Fixture& f = Files();
  zelvane::SilentProgress quiet;
  zelvane::PatchJob job{f.Path("rom.bin"), {f.Path("a.bps"), f.Path("b.bps")}, f.Path("out.bin")};
  job.allowOverlap = true;  // the random edits may meet
  Compare(
      state, [&] { Check(zelvane::ApplyPatches(job, quiet)); }, f.Path("rom.bin"), job.output);
}

}  // namespace

BENCHMARK(BM_BpsApplyFourMiBPatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BpsApplyScatteredEdits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BpsCreateScatteredEdits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatchCombineTwo)->Unit(benchmark::kMillisecond);
