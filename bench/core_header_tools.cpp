// The header tools on a full-size image: making an IPS patch from two 16 MiB ROMs (scattered
// edits and a long run) against one pass comparing the two, and summing a 4 MiB ROM's checksum
// against one pass reading it.
#include "bench/BenchSupport.h"
#include "catalog/RomChecksum.h"
#include "utilities/core/IpsCreate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

namespace {

using zelvane::Bytes;
using zelvane::bench::Compare;
using zelvane::bench::Noise;

std::uint64_t Word(const Bytes& bytes, std::size_t at) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes.data() + at, sizeof word);
  return word;
}

// The floor of making a patch: both images read once, eight bytes at a time, counting the words
// that differ.
std::size_t DifferingWords(const Bytes& a, const Bytes& b) {
  std::size_t count = 0;
  for (std::size_t at = 0; at + 8 <= a.size(); at += 8) count += Word(a, at) != Word(b, at);
  return count;
}

// Making a patch of the pair against comparing it once; the patch's size is reported beside.
void CompareIpsCreate(benchmark::State& state, const Bytes& original, const Bytes& modified) {
  zelvane::SilentProgress quiet;
  Bytes patch;
  Compare(
      state, [&] { benchmark::DoNotOptimize(MakeIpsPatch(original, modified, patch, quiet).ok()); },
      [&] { benchmark::DoNotOptimize(DifferingWords(original, modified)); });
  state.counters["patch_bytes"] = static_cast<double>(patch.size());
}

void BM_IpsCreate16MiB(benchmark::State& state) {
  const Bytes original = Noise(zelvane::kIpsMaxFileSize, 1);
  Bytes modified = original;
  for (std::size_t at = 0x1000; at + 32 < modified.size(); at += 0x2000)
    modified[at] ^= 0xFF, modified[at + 7] ^= 0x0F;
  std::fill(modified.begin() + 0x200000, modified.begin() + 0x240000, 0xFF);
  CompareIpsCreate(state, original, modified);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(modified.size()));
}
BENCHMARK(BM_IpsCreate16MiB)->Unit(benchmark::kMillisecond);

// The command line's pair: 4 MiB with 20,000 scattered one-byte changes, where planning the
// records, not comparing, is most of the work.
void BM_IpsCreateScattered4MiB(benchmark::State& state) {
  const Bytes original = Noise(4 << 20, 4);
  Bytes modified = original;
  std::uint32_t seed = 5;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    modified[seed % modified.size()] ^= static_cast<std::uint8_t>(1 + (seed >> 24) % 255);
  }
  CompareIpsCreate(state, original, modified);
}
BENCHMARK(BM_IpsCreateScattered4MiB)->Unit(benchmark::kMillisecond);

void BM_Checksum4MiB(benchmark::State& state) {
  const Bytes rom = Noise(4 << 20, 2);
  Compare(
      state,
      [&] {
        zelvane::RomChecksum checksum;
        benchmark::DoNotOptimize(zelvane::ChecksumOfImage(rom, checksum).ok());
      },
      [&] {
        std::uint64_t sum = 0;
        for (std::size_t at = 0; at + 8 <= rom.size(); at += 8) sum += Word(rom, at);
        benchmark::DoNotOptimize(sum);
      });
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rom.size()));
}
BENCHMARK(BM_Checksum4MiB)->Unit(benchmark::kMillisecond);

}  // namespace
