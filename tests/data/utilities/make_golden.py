#!/usr/bin/env python3
"""Writes the golden files of the file tool tests, straight from the formats' definitions."""
import struct

def pattern(size, seed):
    state, out = seed, bytearray()
    for _ in range(size):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        out.append(state >> 16 & 0xFF)
    return bytes(out)

def to_smd(plain):
    blocks = len(plain) // 16384
    header = bytearray(512)
    header[0], header[1], header[8], header[9], header[10] = blocks - 1, 3, 0xAA, 0xBB, 6
    out = bytearray(header)
    for k in range(blocks):
        block = plain[k * 16384:(k + 1) * 16384]
        out += block[1::2] + block[0::2]
    return bytes(out)

rom = pattern(2 * 16384, 7)
open("two-blocks.bin", "wb").write(rom)
open("two-blocks.smd", "wb").write(to_smd(rom))

# A ROM of 1 KiB and a patch with a plain record, a run, an overlap and a record past the end.
small = pattern(1024, 11)
records = [
    (0x010, b"\x4E\x71\x4E\x75"),
    (0x100, None, 0x20, 0xEE),
    (0x012, b"\x60\xFE"),
    (0x500, b"END"),
]
patch = bytearray(b"PATCH")
image = bytearray(small)
for r in records:
    offset = r[0]
    if r[1] is None:
        count, fill = r[2], r[3]
        patch += struct.pack(">I", offset)[1:] + b"\0\0" + struct.pack(">HB", count, fill)
        data = bytes([fill]) * count
    else:
        data = r[1]
        patch += struct.pack(">I", offset)[1:] + struct.pack(">H", len(data)) + data
    if len(image) < offset + len(data):
        image += bytes(offset + len(data) - len(image))
    image[offset:offset + len(data)] = data
patch += b"EOF"
open("small-rom.bin", "wb").write(small)
open("small-patch.ips", "wb").write(patch)
open("small-patched.bin", "wb").write(image)
