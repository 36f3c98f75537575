#!/usr/bin/env python3
"""Writes the file pairs the process-level measurements run on, into DIR:
small.orig/.mod (4 MiB, 20,000 scattered one-byte changes), mid.* (16 MiB) and large.* (32 MiB)
with 500 edits of 1 to 32 bytes, another 20,000 changes of small.orig for combining
(small.mod2), and 2,000 plain ROM images for identify (roms/)."""
import os
import random
import sys


def noise(size, seed):
    return bytearray(random.Random(seed).randbytes(size))


def scattered(image, count, longest, seed):
    rng = random.Random(seed)
    for _ in range(count):
        at = rng.randrange(0, len(image) - longest)
        for k in range(rng.randint(1, longest)):
            image[at + k] ^= rng.randint(1, 255)
    return image


def header(seed):
    rom = bytearray(random.Random(seed).randbytes(4096))
    rom[0x100:0x110] = b"SEGA MEGA DRIVE "
    rom[0x120:0x180] = b"SONIC THE HEDGEHOG".ljust(48) * 2
    rom[0x180:0x18E] = b"GM 00001009-00"
    return rom


def main(folder):
    os.makedirs(os.path.join(folder, "roms"), exist_ok=True)
    pairs = {"small": (4, 20000, 1), "mid": (16, 500, 32), "large": (32, 500, 32)}
    for name, (mib, count, longest) in pairs.items():
        orig = noise(mib << 20, mib)
        with open(os.path.join(folder, name + ".orig"), "wb") as f:
            f.write(orig)
        with open(os.path.join(folder, name + ".mod"), "wb") as f:
            f.write(scattered(bytearray(orig), count, longest, mib + 1))
        if name == "small":
            with open(os.path.join(folder, name + ".mod2"), "wb") as f:
                f.write(scattered(bytearray(orig), count, longest, 99))
    for i in range(2000):
        with open(os.path.join(folder, "roms", "%04d.bin" % i), "wb") as f:
            f.write(header(i))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "pairs")
