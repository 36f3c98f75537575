#!/usr/bin/env bash
# Runs the benchmarks that were built.
set -euo pipefail
build="${1:-build}"
cmake --build "$build"
for b in "$build"/bin/zelvane_core_bench "$build"/bin/tolvar_bench; do
  if [ -x "$b" ]; then
    QT_QPA_PLATFORM=offscreen "$b"
  fi
done
