#!/usr/bin/env bash
# Runs every benchmark that was built: the file tools, the editors and the toolbar. Each reports
# its time beside its floor's and the ratio of the two (ratio by the clock, cpu_ratio by the
# processor time, which a busy machine disturbs less).
set -euo pipefail
build="${1:-build}"
cmake --build "$build"
for b in "$build"/bin/zelvane_core_bench "$build"/bin/zelvane_editors_bench "$build"/bin/tolvar_bench; do
  if [ -x "$b" ]; then
    QT_QPA_PLATFORM=offscreen "$b"
  fi
done
