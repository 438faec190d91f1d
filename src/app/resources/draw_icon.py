#!/usr/bin/env python3
"""Draws the program's icon, 32 by 32 in the 16 standard colours, into plyweld.ico:
two sheets on the left are joined, along the arrow, into the one long sheet on the right."""
import struct
import sys

PALETTE = [  # the 16 colours of the standard palette, as (red, green, blue)
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, OLIVE, NAVY, GREY, BLUE, YELLOW, WHITE = 0, 3, 4, 8, 12, 11, 15
SIZE = 32
CLEAR = None


def sheet(picture, left, top, width, height, lines):
    for y in range(top, top + height):
        for x in range(left, left + width):
            edge = x in (left, left + width - 1) or y in (top, top + height - 1)
            picture[y][x] = BLACK if edge else WHITE
    for y in range(top + 3, top + height - 2, 2):
        for x in range(left + 2, left + width - 2):
            picture[y][x] = lines


def arrow(picture, left, middle, length):
    for x in range(left, left + length - 3):
        for y in (middle - 1, middle, middle + 1):
            picture[y][x] = BLUE
    for step in range(4):
        for y in range(middle - 3 + step, middle + 4 - step):
            picture[y][left + length - 4 + step] = NAVY if step == 3 else BLUE


def draw():
    picture = [[CLEAR] * SIZE for _ in range(SIZE)]
    sheet(picture, 1, 1, 11, 14, GREY)
    sheet(picture, 1, 17, 11, 14, OLIVE)
    sheet(picture, 21, 1, 10, 30, GREY)
    for y in range(16, SIZE):  # its lower half is what the second sheet gave
        for x in range(21, SIZE):
            if picture[y][x] == GREY:
                picture[y][x] = OLIVE
    arrow(picture, 13, 16, 7)
    return picture


def icon_bytes(picture):
    rows = []
    for row in reversed(picture):  # bottom row first
        packed = bytearray()
        for x in range(0, SIZE, 2):
            high = row[x] if row[x] is not CLEAR else 0
            low = row[x + 1] if row[x + 1] is not CLEAR else 0
            packed.append(high << 4 | low)
        rows.append(bytes(packed))
    mask_rows = []
    for row in reversed(picture):
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (1 if row[x] is CLEAR else 0)
        mask_rows.append(struct.pack(">I", bits))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    colours = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    image = header + colours + b"".join(rows) + b"".join(mask_rows)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack(
        "<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + image


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "plyweld.ico", "wb") as file:
        file.write(icon_bytes(draw()))
