#!/usr/bin/env python3
"""Draws the second game editor's level-select icon pictures, 32x24 each, one per key, as SVG
files, and renders them to PNG with the toolbar pictures' renderer. Each zone gets its own
colours and shape so the pictures tell apart at a glance."""

import importlib.util
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
_spec = importlib.util.spec_from_file_location("main_icons", HERE / "make-main-toolbar-icons.py")
main_icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(main_icons)


def frame(sky, body):
    return (f'<rect width="32" height="24" fill="{sky}"/>{body}'
            '<rect x="0.5" y="0.5" width="31" height="23" fill="none" stroke="#202020"/>')


def ehz():
    # Rolling green hills over a chequered brown bank under a bright sky.
    checks = "".join(f'<rect x="{x}" y="{17 + (x // 4) % 2 * 3}" width="4" height="3" '
                     'fill="#6a3a12"/>' for x in range(0, 32, 4))
    return frame("#58a8f8", '<path d="M0 14q8-8 16 0t16 0v10h-32z" fill="#30b040"/>'
                 '<rect y="17" width="32" height="7" fill="#a86420"/>' + checks +
                 '<circle cx="25" cy="5" r="3" fill="#f8f070"/>')


def cpz():
    # Pink and cyan pipes across a deep blue plant.
    return frame("#182868", '<rect y="6" width="32" height="4" fill="#f070c0"/>'
                 '<rect x="8" y="0" width="4" height="24" fill="#40d8e8"/>'
                 '<rect x="20" y="0" width="4" height="24" fill="#40d8e8"/>'
                 '<rect y="15" width="32" height="4" fill="#f070c0"/>'
                 '<circle cx="10" cy="17" r="3" fill="#f8f8f8"/>')


def arz():
    # A stone column in green shallow water.
    return frame("#a8e0a0", '<rect y="15" width="32" height="9" fill="#3890a8"/>'
                 '<rect x="12" y="3" width="8" height="16" fill="#c8b890"/>'
                 '<rect x="10" y="2" width="12" height="3" fill="#988860"/>'
                 '<path d="M0 15l4-1 4 1 4-1 4 1 4-1 4 1 4-1 4 1" stroke="#f0f8f8" fill="none"/>')


def cnz():
    # A neon star and a row of bulbs in a purple night.
    bulbs = "".join(f'<circle cx="{x}" cy="20" r="1.5" fill="#f8e040"/>' for x in range(4, 32, 6))
    return frame("#381858", '<path d="M16 2l3 6 6 1-4.5 4 1 6-5.5-3-5.5 3 1-6-4.5-4 6-1z" '
                 'fill="#f850a0" stroke="#f8f8f8"/>' + bulbs)


def htz():
    # Sharp peaks in front of an orange sky, lava at their feet.
    return frame("#f8a048", '<path d="M0 20l8-14 6 9 6-12 12 17z" fill="#705838"/>'
                 '<path d="M18 5l2-2 2 3z" fill="#f8f8f8"/>'
                 '<rect y="20" width="32" height="4" fill="#e83010"/>')


def mcz():
    # Glowing crystals in a dark cave.
    return frame("#281838", '<path d="M5 22l3-12 3 12z" fill="#70f0f0"/>'
                 '<path d="M13 22l4-17 4 17z" fill="#b070f8"/>'
                 '<path d="M23 22l3-9 3 9z" fill="#70f0f0"/>'
                 '<path d="M0 0h32v3l-4 3-4-3-4 4-4-4-4 3-4-3-4 4-4-4z" fill="#504060"/>')


def ooz():
    # A refinery tower over a dark oil sea at sunset.
    return frame("#f8c860", '<circle cx="8" cy="12" r="5" fill="#f87030"/>'
                 '<rect x="20" y="4" width="5" height="14" fill="#606870"/>'
                 '<rect x="18" y="3" width="9" height="2" fill="#404850"/>'
                 '<rect y="16" width="32" height="8" fill="#302040"/>'
                 '<path d="M2 19h8M14 21h10" stroke="#8060a0"/>')


def mz():
    # A large gear on green metal.
    teeth = "".join(f'<rect x="14.5" y="3" width="3" height="18" fill="#c0c8c8" '
                    f'transform="rotate({a} 16 12)"/>' for a in (0, 45, 90, 135))
    return frame("#386848", teeth + '<circle cx="16" cy="12" r="6" fill="#c0c8c8"/>'
                 '<circle cx="16" cy="12" r="2.5" fill="#386848"/>')


def scz():
    # A biplane in a pale sky with a cloud.
    return frame("#98d0f8", '<ellipse cx="8" cy="18" rx="7" ry="3" fill="#f8f8f8"/>'
                 '<rect x="10" y="9" width="14" height="3" fill="#d03030"/>'
                 '<rect x="14" y="5" width="4" height="12" fill="#f0e0a0"/>'
                 '<path d="M24 8v7l3-3.5z" fill="#d03030"/>'
                 '<rect x="8" y="8" width="2" height="5" fill="#404040"/>')


def wfz():
    # The dark wedge of a flying fortress against a dusk sky.
    return frame("#484878", '<path d="M2 14l20-8 8 2-4 8-20 2z" fill="#8890a0" stroke="#303040"/>'
                 '<rect x="12" y="9" width="6" height="3" fill="#f8d020"/>'
                 '<path d="M4 20h6M20 19h8" stroke="#9898c8"/>')


def dez():
    # A grey sphere in starry space.
    stars = "".join(f'<rect x="{x}" y="{y}" width="1" height="1" fill="#f8f8f8"/>'
                    for x, y in ((3, 3), (27, 4), (5, 19), (28, 20), (22, 2), (9, 11)))
    return frame("#080818", stars + '<circle cx="17" cy="12" r="8" fill="#a0a0a8"/>'
                 '<rect x="9" y="11" width="16" height="2" fill="#606068"/>'
                 '<circle cx="19" cy="8" r="2" fill="#f03030"/>')


def ss():
    # A gold ring over a blue and white half-pipe.
    return frame("#1850c8", '<path d="M0 24q16-14 32 0z" fill="#f8f8f8"/>'
                 '<path d="M6 24q10-8 20 0z" fill="#f87818"/>'
                 '<circle cx="16" cy="8" r="5" fill="none" stroke="#f8d020" stroke-width="2.5"/>')


def st():
    # A music note on black.
    return frame("#101010", '<ellipse cx="11" cy="18" rx="4" ry="3" fill="#60f060"/>'
                 '<rect x="14" y="4" width="2" height="14" fill="#60f060"/>'
                 '<path d="M16 4q6 2 6 7-2-3-6-3z" fill="#60f060"/>'
                 '<path d="M24 16h5M24 19h5" stroke="#f8f8f8"/>')


def hpz():
    # A green gem in a dark teal hall.
    return frame("#103838", '<rect x="3" y="2" width="3" height="22" fill="#307060"/>'
                 '<rect x="26" y="2" width="3" height="22" fill="#307060"/>'
                 '<path d="M11 9l5-5 5 5-5 11z" fill="#40f080" stroke="#d0f8e0"/>')


# In the image list's order.
PICTURES = {"EHZ": ehz, "CPZ": cpz, "ARZ": arz, "CNZ": cnz, "HTZ": htz, "MCZ": mcz, "OOZ": ooz,
            "MZ": mz, "SCZ": scz, "WFZ": wfz, "DEZ": dez, "SS": ss, "ST": st, "HPZ": hpz}


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="24" '
            f'viewBox="0 0 32 24">{body}</svg>\n')


def main(out):
    out.mkdir(parents=True, exist_ok=True)
    files = []
    for key, draw in PICTURES.items():
        path = out / f"{key}.svg"
        path.write_text(svg(draw()))
        files.append(path)
    main_icons.render_png(out, files)


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "editors/resources/levelicons"))
