#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for a bounded time: first the
# Qt-free core's, then those over Qt code inside Tolvar (a build of their own, tests/fuzz/qt).
set -euo pipefail
seconds="${1:-30}"

core=build-fuzz
if [ ! -f "$core/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$core" -G Ninja -DZELVANE_CORE_ONLY=ON -DZELVANE_FUZZ=ON \
    -DZELVANE_SANITIZE=ON -DZELVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$core"

qt=build-fuzz-qt
if [ ! -f "$qt/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S tests/fuzz/qt -B "$qt" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$qt"

# run_targets BUILD SEEDS [libFuzzer options...]
run_targets() {
  local build="$1" seeds="$2"
  shift 2
  shopt -s nullglob
  local targets=("$build"/bin/fuzz_*)
  if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets built in $build" >&2
    exit 1
  fi
  for t in "${targets[@]}"; do
    local name corpus
    name=$(basename "$t")
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    echo "== $name for ${seconds}s"
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$@" \
      "$corpus" "$seeds/$name" 2>&1 | tail -n 12
    test "${PIPESTATUS[0]}" -eq 0
  done
}

run_targets "$core" tests/fuzz/seeds
# Qt and the font libraries keep process-wide caches that a leak check takes for leaks.
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen run_targets "$qt" tests/fuzz/qt/seeds \
  -detect_leaks=0
