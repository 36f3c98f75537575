#!/usr/bin/env python3
"""Draws the sphere grid's pictures as PNG files: the five 12x12 cell pictures (red, blue and
yellow spheres, star bumper, ring), the four 12x12 start arrows, and the grid tool bar's 20x20
button pictures, each with a pressed picture; and the Sonic & Knuckles editor's "Three" key. Plain Python: shapes are sampled 4x4 per pixel."""

import math
import pathlib
import struct
import sys
import zlib

SAMPLES = 4

SPHERES = {"red": (220, 40, 40), "blue": (40, 90, 230), "yellow": (240, 200, 30)}
STAR = (235, 235, 235)
STAR_EDGE = (200, 40, 40)
RING = (250, 190, 20)
ARROW = (20, 150, 40)


def png(path, size, pixels):
    rows = b"".join(b"\x00" + bytes(v for px in pixels[y * size:(y + 1) * size] for v in px)
                    for y in range(size))
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    head = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) +
                     chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def render(size, shade):
    """shade(x, y) gives (r, g, b, a) for a point in pixel units, or None for nothing."""
    pixels = []
    for py in range(size):
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    hit = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if hit is None:
                        continue
                    r, g, b, a = hit
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha <= 0:
                pixels.append((0, 0, 0, 0))
            else:
                pixels.append(tuple(int(round(c / acc[3])) for c in acc[:3]) +
                              (int(round(alpha * 255)),))
    return pixels


def sphere(color, cx, cy, radius):
    def shade(x, y):
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        if d > radius:
            return None
        # Light from the upper left: brighter there, darker towards the lower right edge.
        light = max(0.0, 1.0 - math.hypot(dx + radius * 0.35, dy + radius * 0.35) / (radius * 1.3))
        edge = 0.75 + 0.25 * (1 - d / radius)
        r, g, b = (min(255, c * edge + 255 * light * 0.7) for c in color)
        return (r, g, b, 1.0)
    return shade


def star(cx, cy, outer, inner):
    points = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        radius = outer if i % 2 == 0 else inner
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))

    def inside(x, y):
        hit = False
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[i - 1]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit

    def shade(x, y):
        d = math.hypot(x - cx, y - cy)
        if d <= outer * 0.98 and d >= outer * 0.80:
            return STAR_EDGE + (1.0,)
        if d < outer * 0.80 and inside(x, y):
            return STAR_EDGE + (1.0,)
        if d < outer * 0.80:
            return STAR + (1.0,)
        return None
    return shade


def ring(cx, cy, outer, inner):
    def shade(x, y):
        d = math.hypot(x - cx, y - cy)
        if inner <= d <= outer:
            glint = 1.0 if (x - cx) < 0 and (y - cy) < 0 else 0.8
            return tuple(min(255, c * glint + (40 if glint == 1.0 else 0)) for c in RING) + (1.0,)
        return None
    return shade


def arrow(facing, size):
    # A triangle pointing up, turned for the other facings.
    def shade(x, y):
        u, v = x / size, y / size
        if facing == "down":
            v = 1 - v
        elif facing == "left":
            u, v = v, u
        elif facing == "right":
            u, v = v, 1 - u
        half = (v - 0.1) * 0.45
        if 0.1 <= v <= 0.9 and abs(u - 0.5) <= half:
            return ARROW + (1.0,)
        if 0.55 <= v <= 0.95 and abs(u - 0.5) <= 0.14:
            return ARROW + (1.0,)
        return None
    return shade


def empty_tool(cx, cy, half):
    # An empty cell with a diagonal stroke: the eraser.
    def shade(x, y):
        if abs(x - cx) > half or abs(y - cy) > half:
            return None
        border = half - max(abs(x - cx), abs(y - cy)) < 1.0
        stroke = abs((x - cx) - (y - cy)) < 0.9
        if border or stroke:
            return (90, 90, 90, 1.0)
        return (250, 250, 250, 1.0)
    return shade


def button(face, pressed, size=20):
    """A tool picture: the shape over a plate, the plate sunk and darker when pressed."""
    def shade(x, y):
        hit = face(x - (1 if pressed else 0), y - (1 if pressed else 0))
        if hit is not None:
            return hit
        if pressed and 1 <= x <= size - 1 and 1 <= y <= size - 1:
            return (170, 180, 200, 1.0)
        return None
    return shade


def cell_shapes(size):
    c = size / 2
    shapes = {name: sphere(color, c, c, size * 0.42) for name, color in SPHERES.items()}
    shapes["star"] = star(c, c, size * 0.46, size * 0.22)
    shapes["ring"] = ring(c, c, size * 0.42, size * 0.25)
    return shapes


def three(bright):
    """The "Three" key: a cartridge with a second one locked on top, the upper one lit."""
    base = (60, 110, 220) if bright else (130, 130, 130)
    top = (240, 190, 30) if bright else (175, 165, 140)
    dark = (30, 40, 80) if bright else (70, 70, 70)

    def box(x, y, x0, y0, x1, y1, fill):
        if x0 <= x <= x1 and y0 <= y <= y1:
            edge = min(x - x0, x1 - x, y - y0, y1 - y) < 1.0
            return (dark if edge else fill) + (1.0,)
        return None

    def shade(x, y):
        return box(x, y, 6, 2, 18, 11, top) or box(x, y, 2, 10, 22, 22, base)
    return shade


def main(out):
    out.mkdir(parents=True, exist_ok=True)
    for name, shade in cell_shapes(12).items():
        png(out / f"{name}.png", 12, render(12, shade))
    for facing in ("up", "down", "left", "right"):
        png(out / f"arrow-{facing}.png", 12, render(12, arrow(facing, 12)))
    # The tool bar's pictures sit beside its stored-properties file, which names them.
    keys = out.parent / "toolbar"
    tools = cell_shapes(16)
    tools["empty"] = empty_tool(8, 8, 6.5)
    for name, face in tools.items():
        shifted = (lambda f: lambda x, y: f(x - 2, y - 2))(face)
        for suffix, pressed in (("", False), ("-down", True)):
            png(keys / f"tool-{name}{suffix}.png", 20, render(20, button(shifted, pressed)))
    for suffix, bright in (("", False), ("-over", True)):
        png(keys / f"three{suffix}.png", 24, render(24, three(bright)))


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "editors/resources/sphere"))
