#pragma once
// Every benchmark runs its work beside a floor, the least the same result could cost, and reports
// the ratio of the two: taken side by side in one run, it holds on a busy machine where times
// alone do not.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <functional>

namespace zelvane::bench {

using Clock = std::chrono::steady_clock;

inline double Millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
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

/// For work that leaves nothing to put back between runs.
inline void Compare(benchmark::State& state, const std::function<void()>& tool,
                    const std::function<void()>& floor) {
  Compare(state, tool, floor, [] {});
}

}  // namespace zelvane::bench
