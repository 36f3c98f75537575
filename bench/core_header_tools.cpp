// The header tools on a full-size image: making an IPS patch from two 16 MiB ROMs (scattered
// edits and a long run) and summing a 4 MiB ROM's checksum in memory.
#include "bench/BenchSupport.h"
#include "catalog/RomChecksum.h"
#include "utilities/core/IpsCreate.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using zelvane::Bytes;
using zelvane::bench::Noise;

void BM_IpsCreate16MiB(benchmark::State& state) {
  const Bytes original = Noise(zelvane::kIpsMaxFileSize, 1);
  Bytes modified = original;
  for (std::size_t at = 0x1000; at + 32 < modified.size(); at += 0x2000)
    modified[at] ^= 0xFF, modified[at + 7] ^= 0x0F;
  std::fill(modified.begin() + 0x200000, modified.begin() + 0x240000, 0xFF);
  zelvane::SilentProgress quiet;
  for (auto _ : state) {
    Bytes patch;
    benchmark::DoNotOptimize(zelvane::MakeIpsPatch(original, modified, patch, quiet).ok());
    state.counters["patch_bytes"] = static_cast<double>(patch.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(modified.size()));
}
BENCHMARK(BM_IpsCreate16MiB)->Unit(benchmark::kMillisecond);

void BM_Checksum4MiB(benchmark::State& state) {
  const Bytes rom = Noise(4 << 20, 2);
  for (auto _ : state) {
    zelvane::RomChecksum checksum;
    benchmark::DoNotOptimize(zelvane::ChecksumOfImage(rom, checksum).ok());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rom.size()));
}
BENCHMARK(BM_Checksum4MiB)->Unit(benchmark::kMillisecond);

}  // namespace
