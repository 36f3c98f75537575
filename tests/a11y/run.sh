#!/usr/bin/env bash
# run.sh TEST.py PROGRAM [ARGS...]: one bus test under a fresh X server and session bus.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec timeout -k 5 120 xvfb-run -a -s '-screen 0 1280x1024x24' \
  dbus-run-session -- /usr/bin/python3 "$here/$1" "${@:2}"
