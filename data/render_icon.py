#!/usr/bin/env python3
"""Renders the program's icon from its one drawing, an XPM picture, into every form the desktops
and Windows take: PNG pictures of each size, an SVG that scales, and a Windows .ico.

Usage: render_icon.py DRAWING OUTPUT_DIRECTORY SIZE...
writes plyweld-SIZE.png for each size, plyweld.svg and plyweld.ico.

Each size is drawn by area averaging: a multiple of the drawing's size repeats its pixels
exactly, and a smaller or fractional size blends the pixels that share an output pixel. Only the
standard library is used, so that the build needs nothing beyond Python itself."""
import os
import struct
import sys
import zlib

CLEAR = (0, 0, 0, 0)
# The sizes Windows picks from at the usual display scales; it scales the largest for the rest.
WINDOWS_SIZES = (16, 32, 48, 256)


def read_xpm(path):
    """The drawing as rows of (red, green, blue, alpha)."""
    with open(path, encoding="ascii") as file:
        strings = [line.split('"')[1] for line in file if line.lstrip().startswith('"')]
    width, height, count, per_pixel = (int(field) for field in strings[0].split()[:4])
    colours = {}
    for line in strings[1:1 + count]:
        key, value = line[:per_pixel], line[per_pixel:].split()
        colour = value[value.index("c") + 1]
        if colour.lower() == "none":
            colours[key] = CLEAR
        else:
            colours[key] = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5)) + (255,)
    rows = strings[1 + count:1 + count + height]
    return [[colours[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)]
            for row in rows]


def overlaps(size, source_size):
    """For each output pixel along one axis, the source pixels it covers and by how much."""
    scale = source_size / size
    spans = []
    for index in range(size):
        start, end = index * scale, (index + 1) * scale
        last = min(source_size, -int(-end // 1))  # the first source pixel wholly past the end
        spans.append([(source, min(end, source + 1) - max(start, source))
                      for source in range(int(start), last)
                      if min(end, source + 1) > max(start, source)])
    return spans


def render(drawing, size):
    """The drawing at size by size. Colours are averaged weighted by their opacity, so that the
    clear surround does not darken the edges."""
    columns = overlaps(size, len(drawing[0]))
    picture = []
    for row_span in overlaps(size, len(drawing)):
        row = []
        for column_span in columns:
            totals = [0.0, 0.0, 0.0, 0.0]
            area = 0.0
            for y, height in row_span:
                for x, width in column_span:
                    red, green, blue, alpha = drawing[y][x]
                    weight = height * width
                    area += weight
                    totals[0] += red * alpha * weight
                    totals[1] += green * alpha * weight
                    totals[2] += blue * alpha * weight
                    totals[3] += alpha * weight
            if totals[3] == 0:
                row.append(CLEAR)
            else:
                row.append(tuple(round(total / totals[3]) for total in totals[:3]) +
                           (round(totals[3] / area),))
        picture.append(row)
    return picture


def png_bytes(picture):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    height, width = len(picture), len(picture[0])
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel)
                   for row in picture)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def svg_text(drawing):
    """One rectangle for each run of a colour along a row; crisp edges keep the pixels square."""
    height, width = len(drawing), len(drawing[0])
    shapes = []
    for y, row in enumerate(drawing):
        x = 0
        while x < width:
            end = x
            while end < width and row[end] == row[x]:
                end += 1
            red, green, blue, alpha = row[x]
            if alpha:
                shapes.append(f'  <rect x="{x}" y="{y}" width="{end - x}" height="1" '
                              f'fill="#{red:02x}{green:02x}{blue:02x}"/>')
            x = end
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">\n' +
            "\n".join(shapes) + "\n</svg>\n")


def bitmap_bytes(picture):
    """An icon image as Windows keeps it: colours with alpha, bottom row first, then the mask
    that older systems use to find the clear pixels."""
    size = len(picture)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colours = b"".join(bytes((blue, green, red, alpha))
                       for row in reversed(picture) for red, green, blue, alpha in row)
    mask_row_bytes = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(picture):
        bits = 0
        for red, green, blue, alpha in row:
            bits = bits << 1 | (alpha == 0)
        mask += (bits << (mask_row_bytes * 8 - size)).to_bytes(mask_row_bytes, "big")
    return header + colours + mask


def ico_bytes(pictures):
    """Every size in one file; the largest is stored as PNG, as Windows expects from 256 on."""
    images = [png_bytes(picture) if len(picture) >= 256 else bitmap_bytes(picture)
              for picture in pictures]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for picture, image in zip(pictures, images):
        size = len(picture) % 256  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


def main(drawing_path, directory, sizes):
    drawing = read_xpm(drawing_path)
    os.makedirs(directory, exist_ok=True)
    for size in sizes:
        with open(os.path.join(directory, f"plyweld-{size}.png"), "wb") as file:
            file.write(png_bytes(render(drawing, size)))
    with open(os.path.join(directory, "plyweld.svg"), "w", encoding="ascii") as file:
        file.write(svg_text(drawing))
    with open(os.path.join(directory, "plyweld.ico"), "wb") as file:
        file.write(ico_bytes([render(drawing, size) for size in WINDOWS_SIZES]))


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], [int(size) for size in sys.argv[3:]])
