#!/usr/bin/env python3
"""Counts the pixels of a PNG (8-bit RGB or RGBA, not interlaced) within a small distance of each
colour given as #RRGGBB, and prints "colour count" per line; exits 1 when a count is below
--min. Standard library only: a screenshot check needs no imaging package."""
import struct
import sys
import zlib


def pixels(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * step
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, step, rows


def main(args):
    minimum = 0
    if args and args[0] == "--min":
        minimum, args = int(args[1]), args[2:]
    path, colours = args[0], [tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)) for c in args[1:]]
    width, height, step, rows = pixels(path)
    counts = [0] * len(colours)
    for line in rows:
        for x in range(0, width * step, step):
            r, g, b = line[x], line[x + 1], line[x + 2]
            for k, (cr, cg, cb) in enumerate(colours):
                if abs(r - cr) + abs(g - cg) + abs(b - cb) <= 24:
                    counts[k] += 1
    for colour, count in zip(args[1:], counts):
        print(colour, count)
    return 0 if all(count >= minimum for count in counts) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
