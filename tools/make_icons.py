#!/usr/bin/env python3
"""Draws the module's icons into .ico files: the product logo (a white peak on a blue rounded
square) and the 16 x 16 icons of the directory list's buttons.

The pixels are ours; run it again after changing a drawing:
    python3 tools/make_icons.py resources/icons
"""
import struct
import sys


def logo(size):
    """RGBA rows, top-down."""
    rows = []
    r = size * 0.22  # corner radius
    for y in range(size):
        row = []
        for x in range(size):
            cx, cy = x + 0.5, y + 0.5
            # rounded square coverage, 4x4 supersampled
            cover = 0
            peak = 0
            for sy in range(4):
                for sx in range(4):
                    px = x + (sx + 0.5) / 4
                    py = y + (sy + 0.5) / 4
                    dx = max(r - px, 0, px - (size - r))
                    dy = max(r - py, 0, py - (size - r))
                    if dx * dx + dy * dy <= r * r:
                        cover += 1
                        # the peak: a thick chevron pointing up
                        u = (px - size / 2) / size
                        v = (py - size * 0.22) / size
                        if 0 <= v <= 0.62 and abs(abs(u) * 1.35 - v * 0.95) < 0.11:
                            peak += 1
            t = cy / size
            blue = (int(40 + 30 * (1 - t)), int(90 + 60 * (1 - t)), int(170 + 60 * (1 - t)))
            w = peak / 16
            rgb = tuple(int(c * (1 - w) + 255 * w) for c in blue)
            row.append(rgb + (int(255 * cover / 16),))
        rows.append(row)
    return rows


# The directory buttons, as pixel maps: each character a palette entry, "." transparent.
PALETTE = {
    "k": (0, 0, 0, 255),
    "g": (128, 128, 128, 255),
    "w": (255, 255, 255, 255),
    "y": (240, 200, 60, 255),
    "o": (180, 130, 20, 255),
    "G": (0, 150, 0, 255),
    "r": (200, 0, 0, 255),
    "R": (240, 60, 60, 255),
    "b": (20, 60, 170, 255),
    "B": (90, 130, 220, 255),
    "t": (150, 110, 60, 255),
}

BUTTONS = {
    "dir_new": [
        "................",
        "..........G.....",
        "..........G.....",
        "........GGGGG...",
        "..........G.....",
        ".oooo.....G.....",
        "oyyyyo..........",
        "oyyyyyoooooooo..",
        "oyyyyyyyyyyyyo..",
        "oyyyyyyyyyyyyo..",
        "oyyyyyyyyyyyyo..",
        "oyyyyyyyyyyyyo..",
        "oyyyyyyyyyyyyo..",
        "oooooooooooooo..",
        "................",
        "................",
    ],
    "dir_delete": [
        "................",
        "................",
        "...rr......rr...",
        "...rRr....rRr...",
        "....rRr..rRr....",
        ".....rRrrRr.....",
        "......rRRr......",
        "......rRRr......",
        ".....rRrrRr.....",
        "....rRr..rRr....",
        "...rRr....rRr...",
        "...rr......rr...",
        "................",
        "................",
        "................",
        "................",
    ],
    "dir_up": [
        "................",
        ".......bb.......",
        "......bBBb......",
        ".....bBBBBb.....",
        "....bBBBBBBb....",
        "...bBBBBBBBBb...",
        "..bbbbBBBBbbbb..",
        ".....bBBBBb.....",
        ".....bBBBBb.....",
        ".....bBBBBb.....",
        ".....bBBBBb.....",
        ".....bBBBBb.....",
        ".....bbbbbb.....",
        "................",
        "................",
        "................",
    ],
    "dir_copy": [
        "................",
        ".gggggggg.......",
        ".gwwwwwwg.......",
        ".gwkkkkwg.......",
        ".gwwwwwwg.......",
        ".gwkkkgggggggg..",
        ".gwwwwgwwwwwwg..",
        ".gwkkkgwkkkkwg..",
        ".gwwwwgwwwwwwg..",
        ".ggggggwkkkkwg..",
        "......gwwwwwwg..",
        "......gwkkkkwg..",
        "......gwwwwwwg..",
        "......gggggggg..",
        "................",
        "................",
    ],
    "dir_paste": [
        "................",
        "......kkkk......",
        "..tttkggggkttt..",
        "..tttkkkkkkttt..",
        "..tttttttttttt..",
        "..tttggggggggg..",
        "..tttgwwwwwwwg..",
        "..tttgwkkkkkwg..",
        "..tttgwwwwwwwg..",
        "..tttgwkkkkkwg..",
        "..tttgwwwwwwwg..",
        "..tttgwkkkwwwg..",
        "..tttgwwwwwwwg..",
        "..tttggggggggg..",
        "................",
        "................",
    ],
}
BUTTONS["dir_down"] = list(reversed(BUTTONS["dir_up"][:13])) + BUTTONS["dir_up"][13:]


def pixel_map(rows):
    return [[PALETTE.get(c, (0, 0, 0, 0)) for c in row] for row in rows]


def image_entry(size, draw=logo):
    rows = draw(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + xor + bytes(mask)


def write_ico(path, sizes, draw=logo):
    images = [image_entry(s, draw) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "resources/icons"
    write_ico(f"{folder}/logo.ico", [32, 16])
    write_ico(f"{folder}/logo_small.ico", [16])
    for name, rows in BUTTONS.items():
        write_ico(f"{folder}/{name}.ico", [16], lambda size, rows=rows: pixel_map(rows))
