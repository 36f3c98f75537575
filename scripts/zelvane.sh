#!/usr/bin/env bash
# One entry point for people and CI: installs what is missing, then builds, runs or tests.
#   scripts/zelvane.sh run        build and start Zelvane
#   scripts/zelvane.sh test       build and run every test
#   scripts/zelvane.sh test-asan  every test again under AddressSanitizer and UBSan
#   scripts/zelvane.sh test-portable  the file tool tests with the plain C++ SMD interleave
#   scripts/zelvane.sh fuzz [S]   every fuzz target for S seconds (default 30)
#   scripts/zelvane.sh bench      build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD="${BUILD:-build}"
ASAN_BUILD="${ASAN_BUILD:-build-asan}"
PORTABLE_BUILD="${PORTABLE_BUILD:-build-portable}"
JOBS="${JOBS:-$(nproc)}"

configure() {  # folder, extra cmake arguments...
  local dir="$1"
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
}

build() {
  configure "$BUILD"
  cmake --build "$BUILD" -j "$JOBS"
}

run_tests() {  # folder
  (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS")
}

cmd="${1:-}"
shift || true
case "$cmd" in
  run)
    bash scripts/install-deps.sh
    build
    exec bash scripts/run.sh "$BUILD/bin/zelvane" "$@"
    ;;
  test)
    bash scripts/install-deps.sh
    build
    run_tests "$BUILD"
    ;;
  test-asan)
    bash scripts/install-deps.sh
    configure "$ASAN_BUILD" -DZELVANE_SANITIZE=ON -DZELVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    cmake --build "$ASAN_BUILD" -j "$JOBS"
    # Leak checking is off: Qt and fontconfig keep process-lifetime allocations on purpose.
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_tests "$ASAN_BUILD"
    ;;
  test-portable)
    # x86-64 always has SSE2, so the plain loops are built and tested on their own here.
    bash scripts/install-deps.sh
    configure "$PORTABLE_BUILD" -DZELVANE_CORE_ONLY=ON -DZELVANE_BENCH=OFF \
      -DCMAKE_CXX_FLAGS=-DZELVANE_PORTABLE_SMD
    cmake --build "$PORTABLE_BUILD" -j "$JOBS" --target utilities_core_tests
    "$PORTABLE_BUILD/bin/utilities_core_tests"
    ;;
  fuzz)
    bash scripts/install-deps.sh
    bash scripts/fuzz.sh "${1:-30}"
    ;;
  bench)
    bash scripts/install-deps.sh
    build
    bash scripts/bench.sh "$BUILD"
    ;;
  *)
    sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
