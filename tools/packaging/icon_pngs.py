#!/usr/bin/env python3
"""Turns the program's icon into the PNG sizes a desktop menu looks for.

Usage: icon_pngs.py ICON.ico OUT_DIR SIZE...   writes OUT_DIR/<SIZE>x<SIZE>.png

The icon is 16-colour pixel art, so larger sizes repeat pixels (nearest
neighbour, sampled at each target pixel's centre) instead of smoothing them:
a blurred icon would show colours that are not in it.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402


class Icon:
    """One image of a Windows .ico file as RGBA rows from the top."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows


def _row_bytes(width, bits):
    # Rows of a device-independent bitmap are padded to whole 32-bit words.
    return (width * bits + 31) // 32 * 4


def _index(row, x, bits):
    bit = x * bits
    byte = row[bit // 8]
    # The leftmost pixel sits in the most significant bits of its byte.
    return (byte >> (8 - bits - bit % 8)) & ((1 << bits) - 1)


def read_icon(data, size=None):
    """The image of the given size (or the first one) of an .ico file's bytes.
    Palette images of 1, 4 or 8 bits per pixel; the AND mask gives transparency."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1 or count == 0:
        raise ValueError("not an icon file")
    entries = [struct.unpack_from("<BBBBHHII", data, 6 + 16 * i) for i in range(count)]
    chosen = entries[0]
    if size is not None:
        matching = [e for e in entries if (e[0] or 256) == size and (e[1] or 256) == size]
        if not matching:
            raise ValueError(f"the icon has no {size}x{size} image")
        chosen = matching[0]
    offset = chosen[7]
    (header_size, width, double_height, _planes, bits, compression,
     _image_size, _xppm, _yppm, colours_used, _important) = struct.unpack_from("<IiiHHIIiiII", data, offset)
    height = double_height // 2
    if bits not in (1, 4, 8) or compression != 0:
        raise ValueError(f"{bits}-bit images with compression {compression} are not read")
    colours = colours_used or 1 << bits
    palette_at = offset + header_size
    palette = [struct.unpack_from("<BBBB", data, palette_at + 4 * i)[:3] for i in range(colours)]
    colour_stride, mask_stride = _row_bytes(width, bits), _row_bytes(width, 1)
    colour_at = palette_at + 4 * colours
    mask_at = colour_at + colour_stride * height
    rows = []
    for y in range(height):
        # Bitmaps are stored bottom row first.
        stored = height - 1 - y
        colour_row = data[colour_at + stored * colour_stride:][:colour_stride]
        mask_row = data[mask_at + stored * mask_stride:][:mask_stride]
        row = bytearray()
        for x in range(width):
            blue, green, red = palette[_index(colour_row, x, bits)]
            row += bytes((red, green, blue, 0 if _index(mask_row, x, 1) else 255))
        rows.append(bytes(row))
    return Icon(width, height, rows)


def enlarged(icon, size):
    """RGBA bytes of the icon repeated up to size x size without smoothing."""
    columns = [(2 * x + 1) * icon.width // (2 * size) for x in range(size)]
    out = bytearray()
    for y in range(size):
        source = icon.rows[(2 * y + 1) * icon.height // (2 * size)]
        for x in columns:
            out += source[4 * x:4 * x + 4]
    return bytes(out)


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    icon_path, out_dir, sizes = argv[1], argv[2], [int(s) for s in argv[3:]]
    with open(icon_path, "rb") as f:
        icon = read_icon(f.read())
    os.makedirs(out_dir, exist_ok=True)
    for size in sizes:
        pngfile.write(os.path.join(out_dir, f"{size}x{size}.png"), size, size, enlarged(icon, size), 4)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
