// An editor's load from an SMD image beside the same load from its BIN: the SMD store reads the
// blocks its fields lie in and de-interleaves them; the aim is within 1.2x of the BIN (ratio).
#include "bench/BenchSupport.h"
#include "common/SmdImage.h"
#include "editors/core/Sonic3Layout.h"
#include "fields/EditorModel.h"
#include "fields/RomStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using zelvane::Bytes;
namespace bench = zelvane::bench;

Bytes SmdOf(const Bytes& plain) {
  const std::size_t blocks = plain.size() / zelvane::kSmdBlockSize;
  Bytes smd(zelvane::kSmdHeaderSize, 0);
  smd[0] = static_cast<std::uint8_t>(blocks - 1);
  smd[8] = 0xAA;
  smd[9] = 0xBB;
  smd.resize(zelvane::kSmdHeaderSize + plain.size());
  for (std::size_t k = 0; k < blocks; ++k) {
    zelvane::InterleaveBlock(
        std::span(plain).subspan(k * zelvane::kSmdBlockSize, zelvane::kSmdBlockSize),
        std::span(smd).subspan(zelvane::kSmdHeaderSize + k * zelvane::kSmdBlockSize,
                               zelvane::kSmdBlockSize));
  }
  return smd;
}

void BM_LoadSonic3FromSmd(benchmark::State& state) {
  const std::string folder = std::filesystem::temp_directory_path() / "zelvane-bench-smd";
  std::filesystem::create_directories(folder);
  const Bytes plain = bench::Noise(4 << 20, 5);
  const std::string bin = folder + "/s3.bin";
  const std::string smd = folder + "/s3.smd";
  bench::Write(bin, plain);
  bench::Write(smd, SmdOf(plain));
  const auto load = [](const std::string& path) {
    zelvane::EditorModel model(zelvane::Sonic3Layout(0), zelvane::Sonic3InitialValues());
    model.SetStoreOpener(zelvane::OpenRomStore);
    bench::Check(model.Load(path));
  };
  bench::Compare(
      state, [&] { load(smd); }, [&] { load(bin); }, [] {});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadSonic3FromSmd)->Unit(benchmark::kMicrosecond);

}  // namespace
