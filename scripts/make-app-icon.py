#!/usr/bin/env python3
"""Draws Zelvane's application icon: a cartridge riding on a turtle's shell, on a rounded blue
tile. Writes desktop/icons/zelvane.svg and the usual PNG sizes beside it (rendered with
rsvg-convert from Debian's librsvg2-bin)."""

import pathlib
import subprocess
import sys

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def shell_plates():
    # Hexagonal plates of the shell, in rows.
    plates = []
    for row, (y, xs) in enumerate(((150, (92, 128, 164)), (182, (74, 110, 146, 182)))):
        for x in xs:
            plates.append(
                f'<path d="M{x - 14} {y}l7 -12h14l7 12l-7 12h-14z" fill="#3f9d4f" '
                f'stroke="#1f5e2b" stroke-width="3"/>')
    return "".join(plates)


def icon():
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#3b7fe0"/>
      <stop offset="1" stop-color="#1b3f8f"/>
    </linearGradient>
  </defs>
  <rect x="8" y="8" width="240" height="240" rx="44" fill="url(#tile)"/>
  <ellipse cx="128" cy="186" rx="92" ry="44" fill="#2e7d3c" stroke="#143d1d" stroke-width="6"/>
  {shell_plates()}
  <circle cx="222" cy="190" r="16" fill="#7cc96b" stroke="#143d1d" stroke-width="5"/>
  <path d="M70 34h116v14h14v86h-144v-86h14z" fill="#d9dde4" stroke="#2b2f36" stroke-width="6"
        stroke-linejoin="round"/>
  <rect x="80" y="62" width="96" height="52" rx="6" fill="#f2b705" stroke="#2b2f36"
        stroke-width="4"/>
  <path d="M96 78l12 10-12 10zM124 76h36v8h-36zM124 92h28v8h-28z" fill="#e8402a"/>
</svg>
"""


def main(out):
    out.mkdir(parents=True, exist_ok=True)
    svg = out / "zelvane.svg"
    svg.write_text(icon())
    for size in SIZES:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(svg), "-o",
                        str(out / f"zelvane-{size}.png")], check=True)


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "desktop/icons"))
