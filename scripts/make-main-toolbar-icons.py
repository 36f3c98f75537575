#!/usr/bin/env python3
"""Draws the main toolbar's button pictures as 24x24 SVG files, a quiet normal picture and a
brighter hover picture for each of the eight picture buttons, then renders them to the PNG files
the toolbar's stored properties name. Shapes sit on whole pixels so the pictures stay crisp."""

import os
import pathlib
import subprocess
import sys
import tempfile

QUIET = {"body": "#8c8c8c", "dark": "#505050", "light": "#d8d8d8", "accent": "#7a8ca6",
         "warm": "#a89a7a", "paper": "#f0f0f0"}
BRIGHT = {"body": "#3a6fd8", "dark": "#1b2f66", "light": "#cfe0ff", "accent": "#e8402a",
          "warm": "#f2b705", "paper": "#ffffff"}


def cartridge(x, y, c, label):
    return (f'<path d="M{x} {y}h12v2h2v10h-16v-10h2z" fill="{c["body"]}" stroke="{c["dark"]}"/>'
            f'<rect x="{x + 1}" y="{y + 4}" width="10" height="6" fill="{label}"/>'
            f'<path d="M{x} {y + 13}h2v1h-2zM{x + 4} {y + 13}h2v1h-2zM{x + 8} {y + 13}h2v1h-2z" '
            f'fill="{c["dark"]}"/>')


def combine(c):
    return (cartridge(2.5, 1.5, c, c["warm"]) + cartridge(7.5, 8.5, c, c["accent"]))


def rom(c):
    return (f'<path d="M4.5 3.5h13v2h2v15h-17v-15h2z" fill="{c["body"]}" stroke="{c["dark"]}"/>'
            f'<rect x="6" y="7" width="11" height="8" fill="{c["warm"]}"/>'
            f'<rect x="8" y="9" width="7" height="4" fill="{c["accent"]}"/>'
            f'<path d="M6 18h2v2h-2zM10 18h2v2h-2zM14 18h2v2h-2z" fill="{c["light"]}"/>')


def savestate(c):
    return (f'<path d="M3.5 3.5h14l3 3v14h-17z" fill="{c["body"]}" stroke="{c["dark"]}"/>'
            f'<rect x="7" y="4" width="9" height="6" fill="{c["paper"]}"/>'
            f'<rect x="13" y="5" width="2" height="4" fill="{c["dark"]}"/>'
            f'<rect x="6" y="13" width="12" height="7" fill="{c["light"]}"/>'
            f'<path d="M8 15h8M8 17h6" stroke="{c["accent"]}"/>')


def blocks(c, striped_left):
    striped, solid = (3.5, 14.5) if striped_left else (14.5, 3.5)
    stripes = "".join(f'<path d="M{striped + 1} {y}h4" stroke="{c["accent"]}"/>'
                      for y in range(7, 19, 2))
    arrow_x = 10 if striped_left else 14
    direction = 1 if striped_left else -1
    return (f'<rect x="{striped}" y="4.5" width="6" height="15" fill="{c["light"]}" '
            f'stroke="{c["dark"]}"/>{stripes}'
            f'<rect x="{solid}" y="4.5" width="6" height="15" fill="{c["body"]}" '
            f'stroke="{c["dark"]}"/>'
            f'<path d="M{arrow_x} 12h{3 * direction}" stroke="{c["warm"]}" stroke-width="2"/>'
            f'<path d="M{arrow_x + 3 * direction} 9l{2 * direction} 3l{-2 * direction} 3z" '
            f'fill="{c["warm"]}"/>')


def ips(c):
    return (f'<path d="M6 15l9-9 4 4-9 9z" fill="{c["warm"]}" stroke="{c["dark"]}"/>'
            f'<rect x="9.5" y="9.5" width="5" height="5" transform="rotate(45 12 12)" '
            f'fill="{c["paper"]}"/>'
            f'<path d="M11 12h1M13 12h1M12 11v1M12 13v1" stroke="{c["accent"]}"/>'
            f'<path d="M3.5 20.5h17" stroke="{c["body"]}"/>')


def hexconvert(c):
    return (f'<rect x="3.5" y="3.5" width="17" height="17" fill="{c["paper"]}" '
            f'stroke="{c["dark"]}"/>'
            f'<rect x="5" y="5" width="14" height="5" fill="{c["light"]}"/>'
            f'<path d="M6 13h3v3h-3zM11 13h3v3h-3zM16 13h2v6h-2zM6 17h3v2h-3zM11 17h3v2h-3z" '
            f'fill="{c["body"]}"/>'
            f'<path d="M13 6h4v3h-4z" fill="{c["accent"]}"/>')


def window(c):
    return (f'<rect x="2.5" y="3.5" width="13" height="11" fill="{c["paper"]}" '
            f'stroke="{c["dark"]}"/><rect x="3" y="4" width="12" height="2" fill="{c["body"]}"/>'
            f'<rect x="8.5" y="9.5" width="13" height="11" fill="{c["paper"]}" '
            f'stroke="{c["dark"]}"/><rect x="9" y="10" width="12" height="2" '
            f'fill="{c["accent"]}"/>')


PICTURES = {
    "combine": combine,
    "rom": rom,
    "savestate": savestate,
    "smdtobin": lambda c: blocks(c, True),
    "bintosmd": lambda c: blocks(c, False),
    "ips": ips,
    "hexconvert": hexconvert,
    "window": window,
}


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" '
            f'shape-rendering="crispEdges">{body}</svg>\n')


def render_png(out, files):
    """Builds the small Qt renderer beside this script and runs it over the SVG files."""
    here = pathlib.Path(__file__).resolve().parent
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Gui", "Qt6Svg"],
                           check=True, capture_output=True, text=True).stdout.split()
    with tempfile.TemporaryDirectory() as tmp:
        tool = os.path.join(tmp, "render-svg")
        subprocess.run(["g++", "-std=c++20", "-fPIC", str(here / "render-svg.cpp"), "-o", tool,
                        *flags], check=True)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run([tool, str(out), *map(str, files)], check=True, env=env)


def main(out):
    out.mkdir(parents=True, exist_ok=True)
    files = []
    for name, draw in PICTURES.items():
        for suffix, palette in (("", QUIET), ("-over", BRIGHT)):
            path = out / f"{name}{suffix}.svg"
            path.write_text(svg(draw(palette)))
            files.append(path)
    render_png(out, files)


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "app/resources/toolbar"))
