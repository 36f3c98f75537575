#!/usr/bin/env bash
# Starts Zelvane from the build folder; without a display, says how to get one.
set -euo pipefail
bin="${1:-build/bin/zelvane}"
shift || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'TXT'
Zelvane needs a display, and none is set (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are empty).
Run it inside a desktop session, or under a virtual display:
    xvfb-run -a bash scripts/zelvane.sh run
or without any window system (nothing is shown, useful for screenshots and scripts):
    QT_QPA_PLATFORM=offscreen bash scripts/zelvane.sh run
TXT
  exit 1
fi
exec "$bin" "$@"
