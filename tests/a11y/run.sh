#!/usr/bin/env bash
# run.sh TEST.py PROGRAM [ARGS...]: one bus test under a fresh X server and session bus.
# The server picks its own free display (-displayfd), so tests running side by side never race
# for one number the way xvfb-run -a can; -noreset keeps the server from resetting (and refusing
# connections) each time its last client, such as the bus launcher, leaves.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
fifo_dir="$(mktemp -d)"
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo_dir/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 display <"$fifo_dir/display"
export DISPLAY=":$display"
timeout -k 5 120 dbus-run-session -- /usr/bin/python3 "$here/$1" "${@:2}"
