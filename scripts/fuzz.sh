#!/usr/bin/env bash
# Builds the Qt-free core with clang's libFuzzer and runs every fuzz target for a bounded time.
set -euo pipefail
seconds="${1:-30}"
build=build-fuzz
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DZELVANE_CORE_ONLY=ON -DZELVANE_FUZZ=ON \
    -DZELVANE_SANITIZE=ON -DZELVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build"
shopt -s nullglob
targets=("$build"/bin/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets built" >&2
  exit 1
fi
for t in "${targets[@]}"; do
  name=$(basename "$t")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  echo "== $name for ${seconds}s"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$corpus" tests/fuzz/seeds/"$name" 2>&1 | tail -n 12
  test "${PIPESTATUS[0]}" -eq 0
done
