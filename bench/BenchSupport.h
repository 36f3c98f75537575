#pragma once
// What the core benchmarks share: made-up images, files, and the floor a tool is measured against
// (a plain copy of the same bytes, read and written in 1 MiB pieces into a new file).

#include "common/Status.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zelvane::bench {

using Clock = std::chrono::steady_clock;
inline constexpr std::size_t kMiB = 1024 * 1024;

/// Bytes that differ everywhere, the same for the same seed.
inline Bytes Noise(std::size_t size, std::uint32_t seed) {
  Bytes bytes(size);
  for (auto& b : bytes) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(seed >> 24);
  }
  return bytes;
}

inline void Write(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

/// A benchmark whose tool fails measures nothing: stop at once.
inline void Check(const Status& status) {
  if (!status.ok()) std::abort();
}

inline double Millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

/// The floor: the given files' bytes, one after the other, into a new file.
inline void PlainCopy(const std::vector<std::string>& sources, const std::string& target) {
  static Bytes buffer(kMiB);
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  for (const std::string& source : sources) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t got = 0;
    while ((got = ::read(in, buffer.data(), buffer.size())) > 0) {
      if (::write(out, buffer.data(), static_cast<std::size_t>(got)) != got) std::abort();
    }
    ::close(in);
  }
  ::close(out);
}

/// The processor time of the whole process (every thread, the system's work on its behalf
/// included): on a machine shared with other work it varies far less than the clock on the wall.
inline double ProcessCpuMillis() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// Runs the tool and the floor alternately; only the tool counts towards the benchmark's time.
/// Reports tool_ms, floor_ms and their ratio, and the same for processor time (cpu_ratio).
inline void Compare(benchmark::State& state, const std::function<void()>& tool,
                    const std::function<void()>& floor, const std::function<void()>& reset) {
  Clock::duration toolTime{};
  Clock::duration floorTime{};
  double toolCpu = 0;
  double floorCpu = 0;
  for (auto _ : state) {
    const double cpuStart = ProcessCpuMillis();
    const auto start = Clock::now();
    tool();
    toolTime += Clock::now() - start;
    toolCpu += ProcessCpuMillis() - cpuStart;
    state.PauseTiming();
    reset();
    const double floorCpuStart = ProcessCpuMillis();
    const auto floorStart = Clock::now();
    floor();
    floorTime += Clock::now() - floorStart;
    floorCpu += ProcessCpuMillis() - floorCpuStart;
    reset();
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["tool_ms"] = Millis(toolTime) / n;
  state.counters["floor_ms"] = Millis(floorTime) / n;
  state.counters["ratio"] = Millis(toolTime) / Millis(floorTime);
  state.counters["cpu_ratio"] = toolCpu / floorCpu;
}

}  // namespace zelvane::bench
