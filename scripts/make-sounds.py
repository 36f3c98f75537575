#!/usr/bin/env python3
"""Synthesises the toolbar's two button sounds as small PCM WAVE files.

BUTTON_MOUSEOVER: mono, 22050 Hz, 16-bit, 681 samples (1362 data bytes) - a soft falling blip.
BUTTON_CLICK:     mono, 22050 Hz, 8-bit, 1258 samples (1258 data bytes) - a short dry click.

The output is deterministic, so re-running the script reproduces the committed files byte for byte.
Usage: scripts/make-sounds.py [output folder]   (default: toolbar/resources/sounds)
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def envelope(i, attack, decay):
    """Linear attack over `attack` samples, then exponential decay with time constant `decay`."""
    if i < attack:
        return i / attack
    return math.exp(-(i - attack) / decay)


def fade_out(samples, length):
    """Ramps the last `length` samples to silence so the sound ends without a pop."""
    n = len(samples)
    for k in range(length):
        samples[n - 1 - k] *= k / length
    return samples


def mouseover():
    count = 1362 // 2
    phase = 0.0
    out = []
    for i in range(count):
        t = i / count
        freq = 2400.0 - 900.0 * t  # falling pitch reads as "soft"
        phase += 2.0 * math.pi * freq / RATE
        out.append(0.28 * envelope(i, 40, 170.0) * math.sin(phase))
    return fade_out(out, 60)


def click():
    count = 1258
    seed = 0x2545F491
    out = []
    for i in range(count):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        noise = (seed / 0x3FFFFFFF) - 1.0
        body = math.sin(2.0 * math.pi * 950.0 * i / RATE)
        snap = math.sin(2.0 * math.pi * 3100.0 * i / RATE)
        value = 0.55 * envelope(i, 6, 90.0) * (0.5 * noise + 0.3 * snap) + 0.35 * envelope(
            i, 10, 260.0) * body
        out.append(value)
    return fade_out(out, 120)


def write(path, samples, width):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(width)
        w.setframerate(RATE)
        if width == 2:
            data = b"".join(struct.pack("<h", round(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
        else:
            data = bytes(128 + round(max(-1.0, min(1.0, s)) * 127) for s in samples)
        w.writeframes(data)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "toolbar", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "BUTTON_MOUSEOVER.wav"), mouseover(), 2)
    write(os.path.join(folder, "BUTTON_CLICK.wav"), click(), 1)


if __name__ == "__main__":
    main()
