#!/usr/bin/env python3
"""Draws the editor toolbars' pictures (Save, Open, Exit) as 24x24 SVG files, a quiet normal
picture and a brighter hover picture each, and renders them to PNG with the main toolbar's
renderer and palettes."""

import importlib.util
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
_spec = importlib.util.spec_from_file_location("main_icons", HERE / "make-main-toolbar-icons.py")
main_icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(main_icons)


def save(c):
    # A floppy disk: body, shutter and label.
    return (f'<path d="M3.5 3.5h15l2 2v15h-17z" fill="{c["body"]}" stroke="{c["dark"]}"/>'
            f'<rect x="7" y="4" width="9" height="6" fill="{c["light"]}"/>'
            f'<rect x="12" y="5" width="2" height="4" fill="{c["dark"]}"/>'
            f'<rect x="6" y="13" width="12" height="7" fill="{c["paper"]}"/>'
            f'<path d="M8 15h8v1h-8zM8 17h6v1h-6z" fill="{c["accent"]}"/>')


def open_(c):
    # A cartridge with a curved arrow coming back to it: read again from the file.
    return (f'<path d="M3.5 8.5h11v2h2v10h-13z" fill="{c["body"]}" stroke="{c["dark"]}"/>'
            f'<rect x="5" y="12" width="9" height="5" fill="{c["warm"]}"/>'
            f'<path d="M12 2h6v1h1v1h1v5h-2v-4h-1v-1h-5z" fill="{c["accent"]}"/>'
            f'<path d="M15 7h6l-3 4z" fill="{c["accent"]}"/>')


def exit_(c):
    # A door standing open with an arrow leaving through it.
    return (f'<path d="M4.5 2.5h11v19h-11z" fill="{c["paper"]}" stroke="{c["dark"]}"/>'
            f'<path d="M4.5 2.5l7 3v18l-7-2z" fill="{c["body"]}" stroke="{c["dark"]}"/>'
            f'<rect x="9" y="12" width="1" height="2" fill="{c["light"]}"/>'
            f'<path d="M14 11h5v-3l4 4-4 4v-3h-5z" fill="{c["accent"]}"/>')


PICTURES = {"save": save, "open": open_, "exit": exit_}


def main(out):
    out.mkdir(parents=True, exist_ok=True)
    files = []
    for name, draw in PICTURES.items():
        for suffix, palette in (("", main_icons.QUIET), ("-over", main_icons.BRIGHT)):
            path = out / f"{name}{suffix}.svg"
            path.write_text(main_icons.svg(draw(palette)))
            files.append(path)
    main_icons.render_png(out, files)


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "editors/resources/toolbar"))
