#!/usr/bin/env bash
# Builds the Debian package and checks it as a user would meet it: unpacked into a throwaway
# folder, the programs start from there (Zelvane offscreen, finding Tolvar in lib/zelvane), the
# manual page reads and the desktop entry is valid. With CI=true (a throwaway machine) it also
# installs the package with dpkg, starts the installed program, checks that the desktop opens
# Genesis ROMs with it, and removes the package again.
#   scripts/check-package.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"

bash scripts/install-deps.sh
[ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}"
rm -f "$BUILD"/zelvane_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb=$(ls "$BUILD"/zelvane_*.deb)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

# A first-game ROM header of our own, with the console's name where file managers look for it.
rom="$work/Test ROM.bin"
python3 - "$rom" <<'PY'
import sys
rom = bytearray((i * 7 + 3) & 0xFF for i in range(0x4000))
rom[0x100:0x110] = b"SEGA MEGA DRIVE "
rom[0x120:0x180] = ("SONIC THE               HEDGEHOG".ljust(48) * 2).encode()
rom[0x180:0x18E] = b"GM 00001009-00"
open(sys.argv[1], "wb").write(rom)
PY

depends=$(dpkg-deb -f "$deb" Depends)
contents=$(dpkg-deb -c "$deb")
for lib in libqt6widgets6 libc6 libsndfile1 libsamplerate0 libpng16-16 libnettle8 libdivsufsort3; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q libisal2 <<<"$recommends" || fail "the package does not recommend libisal2: $recommends"
for file in ./usr/bin/zelvane ./usr/bin/zelvane-cli ./usr/lib/zelvane/libtolvar.so.2 \
  ./usr/lib/zelvane/libtolvar-audio.so \
  ./usr/share/applications/zelvane.desktop ./usr/share/mime/packages/zelvane.xml \
  ./usr/share/icons/hicolor/scalable/apps/zelvane.svg ./usr/share/icons/hicolor/48x48/apps/zelvane.png \
  ./usr/share/man/man1/zelvane-cli.1; do
  grep -qE " $file( -> .*)?\$" <<<"$contents" || fail "the package lacks $file"
done

# Unpacked: a fresh home, so no registration record points back into the build folder.
root="$work/root"
dpkg-deb -x "$deb" "$root"
run_offscreen() {  # program, picture, arguments...
  local program="$1" picture="$2"
  shift 2
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen \
    ZELVANE_SCREENSHOT="$picture" timeout 60 "$program" "$@"
}
run_offscreen "$root/usr/bin/zelvane" "$work/unpacked.png" "$rom" ||
  fail "the unpacked program did not start with its toolbar"
[ -s "$work/unpacked.png" ] || fail "the unpacked program drew nothing"
"$root/usr/bin/zelvane-cli" identify "$rom" | grep -q '^S1' || fail "zelvane-cli identify failed"
man -l "$root/usr/share/man/man1/zelvane-cli.1" >/dev/null || fail "the manual page does not read"
desktop-file-validate "$root/usr/share/applications/zelvane.desktop" ||
  fail "the desktop entry is not valid"
echo "check-package: $(basename "$deb") unpacked and started"

if [ "${CI:-}" = true ]; then
  dpkg -i "$deb" >/dev/null
  run_offscreen /usr/bin/zelvane "$work/installed.png" "$rom" ||
    fail "the installed program did not start with its toolbar"
  man zelvane-cli >/dev/null || fail "man zelvane-cli failed"
  grep -q '^application/x-genesis-rom=.*zelvane.desktop' /usr/share/applications/mimeinfo.cache ||
    fail "the desktop does not offer Zelvane for Genesis ROMs"
  dpkg -r zelvane >/dev/null
  echo "check-package: installed, started and removed again"
fi
