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
# Each game's editor as it first opens in the main window, under a real X server at the two
# screen sizes users have most.
if command -v Xvfb >/dev/null; then
  python3 - "$work" <<'PY'
import sys
pad = lambda n: " " * n
titles = {
    "S1": "SONIC THE" + pad(15) + "HEDGEHOG" + pad(16) + "SONIC THE" + pad(15) + "HEDGEHOG",
    "S2": "SONIC THE" + pad(13) + "HEDGEHOG 2" + pad(16) + "SONIC THE" + pad(13) + "HEDGEHOG 2",
    "S3": "SONIC THE" + pad(13) + "HEDGEHOG 3" + pad(16) + "SONIC THE" + pad(13) + "HEDGEHOG 3",
    "SK": "SONIC & KNUCKLES" + pad(32) + "SONIC & KNUCKLES",
}
games = {"S1": ("GM 00001009-00", "S1", 0x80000), "S2": ("GM 00001051-00", "S2", 0x100000),
         "S2v1.54": ("GM 00004049-01", "S2", 0x100000), "S3": ("GM MK-1079 -00", "S3", 0x200000),
         "SK": ("GM MK-1563 -00", "SK", 0x200000)}
for code, (serial, title, size) in games.items():
    image = bytearray(size)
    image[0x100:0x110] = b"SEGA MEGA DRIVE "
    image[0x120:0x180] = titles[title].ljust(96).encode()
    image[0x180:0x18E] = serial.encode()
    open(f"{sys.argv[1]}/{code}.bin", "wb").write(image)
PY
  for size in 1280x1024 1024x768; do
    for code in S1 S2 S2v1.54 S3 SK; do
      mkfifo "$work/display"
      Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" \
        >/dev/null 2>&1 &
      server=$!
      read -r display <"$work/display"
      rm "$work/display"
      mkdir -p "$work/home-$code-$size"
      DISPLAY=":$display" QT_QPA_PLATFORM=xcb HOME="$work/home-$code-$size" \
        ZELVANE_SCREENSHOT="$OUT/screen-$size-$code.png" "$BUILD/bin/zelvane" "$work/$code.bin" ||
        echo "no picture of the $code editor at $size" >&2
      kill "$server"
      wait "$server" 2>/dev/null || true
    done
  done
fi
if [ -x "$BUILD/bin/savestates_ui_tests" ]; then
  ZELVANE_SCREENSHOTS="$PWD/$OUT" "$BUILD/bin/savestates_ui_tests" >/dev/null
fi
ls "$OUT"
