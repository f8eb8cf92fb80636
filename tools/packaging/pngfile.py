"""Writes true-colour PNG files with nothing but zlib.

The files carry no time stamp or other ancillary chunk, so the same pixels
always give the same bytes and a regenerated file leaves no diff.
"""
import struct
import zlib

_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# PNG colour types by bytes per pixel.
_COLOUR_TYPE = {3: 2, 4: 6}


def _chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def encode(width, height, pixels, channels):
    """PNG bytes of width x height pixels, given row after row from the top as
    bytes of RGB (channels 3) or RGBA (channels 4)."""
    if channels not in _COLOUR_TYPE:
        raise ValueError(f"{channels} channels: only RGB (3) and RGBA (4) are written")
    stride = width * channels
    if len(pixels) != stride * height:
        raise ValueError(f"{len(pixels)} bytes of pixels for {width}x{height}x{channels}")
    # Filter type 0 on every row: the pictures are flat colour and compress well without.
    raw = b"".join(b"\x00" + pixels[y * stride:(y + 1) * stride] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, _COLOUR_TYPE[channels], 0, 0, 0)
    return (_SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 9))
            + _chunk(b"IEND", b""))


def write(path, width, height, pixels, channels):
    with open(path, "wb") as f:
        f.write(encode(width, height, pixels, channels))
