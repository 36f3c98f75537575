#!/usr/bin/env bash
# Refreshes the user guide's pictures (docs/images/) from the windows as they are now, rendered
# offscreen: the main window from the program itself, the editors from their window tests, the
# tool windows from utility-screenshots. Run it after changing a window.
#   scripts/make-screenshots.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
OUT="docs/images"

bash scripts/install-deps.sh
[ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja
targets=(zelvane utility-screenshots editors_ui_tests)
[ -d tests/savestates/ui ] && targets+=(savestates_ui_tests)
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"
mkdir -p "$OUT"
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rom="$work/Sonic Test.bin"
python3 - "$rom" <<'PY'
import sys
def codes(text):
    first = "0123456789$-=<<YZABCDEFGHIJKLMNOPQRSTUVWX"
    return bytes(first.rindex(c) if c in first else 0xFF for c in text.upper().ljust(24))
rom = bytearray((i * 7 + 3) & 0xFF for i in range(0x4000))
rom[0x100:0x110] = b"SEGA MEGA DRIVE "
rom[0x120:0x180] = ("SONIC THE               HEDGEHOG".ljust(48) * 2).encode()
rom[0x180:0x18E] = b"GM 00001009-00"
for row in range(21):
    text = "SOUND SELECT" if row == 20 else f"ZONE {row // 3 + 1}  STAGE {row % 3 + 1}"
    rom[0x35A2 + 24 * row:0x35A2 + 24 * (row + 1)] = codes(text)
for entry in range(20):
    rom[0x337A + 2 * entry:0x337A + 2 * entry + 2] = bytes((entry // 3, entry % 3))
rom[0x3910], rom[0x3914] = 0x11, 0xD0
open(sys.argv[1], "wb").write(rom)
PY
HOME="$work" ZELVANE_SCREENSHOT="$OUT/main-window.png" "$BUILD/bin/zelvane" "$rom"
"$BUILD/bin/utility-screenshots" "$OUT"
ZELVANE_SCREENSHOTS="$PWD/$OUT" "$BUILD/bin/editors_ui_tests" >/dev/null
if [ -x "$BUILD/bin/savestates_ui_tests" ]; then
  ZELVANE_SCREENSHOTS="$PWD/$OUT" "$BUILD/bin/savestates_ui_tests" >/dev/null
fi
ls "$OUT"
