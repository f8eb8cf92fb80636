"""Byte-exact writers for the Windows bitmap, icon and cursor files the program embeds.

Every generator describes its picture as rows of palette indices, top row first; the
writers turn them into the bottom-up, 4-byte-aligned layout those formats store.
Nothing here depends on the clock, the locale or the platform, so the same picture
always yields the same bytes.
"""

import struct

# The display's standard 16 colours, in their conventional index order.
STANDARD_16 = (
    (0, 0, 0),        # black
    (128, 0, 0),      # maroon
    (0, 128, 0),      # green
    (128, 128, 0),    # olive
    (0, 0, 128),      # navy
    (128, 0, 128),    # purple
    (0, 128, 128),    # teal
    (192, 192, 192),  # silver
    (128, 128, 128),  # grey
    (255, 0, 0),      # red
    (0, 255, 0),      # lime
    (255, 255, 0),    # yellow
    (0, 0, 255),      # blue
    (255, 0, 255),    # fuchsia
    (0, 255, 255),    # aqua
    (255, 255, 255),  # white
)

BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)

FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40


def row_stride(width, bits_per_pixel):
    """Bytes of one stored row: whole bytes, padded to a multiple of four."""
    return (width * bits_per_pixel + 31) // 32 * 4


def pack_row(indices, bits_per_pixel):
    """One row of palette indices as bytes, leftmost pixel in the high bits."""
    per_byte = 8 // bits_per_pixel
    stride = row_stride(len(indices), bits_per_pixel)
    out = bytearray(stride)
    limit = 1 << bits_per_pixel
    for x, index in enumerate(indices):
        if not 0 <= index < limit:
            raise ValueError("palette index %r does not fit in %d bits" % (index, bits_per_pixel))
        shift = 8 - bits_per_pixel * (x % per_byte + 1)
        out[x // per_byte] |= index << shift
    return bytes(out)


def pack_pixels(rows, bits_per_pixel):
    """All rows, stored bottom row first as the formats require."""
    return b"".join(pack_row(row, bits_per_pixel) for row in reversed(rows))


def palette_bytes(palette):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)


def info_header(width, stored_height, bits_per_pixel, image_size, colours):
    return struct.pack(
        "<IiiHHIIiiII",
        INFO_HEADER_SIZE, width, stored_height, 1, bits_per_pixel,
        0,            # uncompressed
        image_size,
        0, 0,         # no physical resolution: the pictures are shown pixel for pixel
        colours, 0,
    )


def _check_rows(rows, width, height):
    if len(rows) != height or any(len(row) != width for row in rows):
        raise ValueError("picture is not %d x %d" % (width, height))


def bmp_file(rows, bits_per_pixel, palette):
    """A complete uncompressed .bmp file for the given top-down rows."""
    height = len(rows)
    width = len(rows[0])
    _check_rows(rows, width, height)
    if len(palette) > 1 << bits_per_pixel:
        raise ValueError("palette larger than the bit depth allows")
    pixels = pack_pixels(rows, bits_per_pixel)
    offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE + 4 * len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return (header
            + info_header(width, height, bits_per_pixel, len(pixels), len(palette))
            + palette_bytes(palette)
            + pixels)


def _icon_image(xor_rows, and_rows, bits_per_pixel, palette):
    """The bitmap part of one icon or cursor image: colour rows, then the mask."""
    height = len(xor_rows)
    width = len(xor_rows[0])
    _check_rows(xor_rows, width, height)
    _check_rows(and_rows, width, height)
    xor_bits = pack_pixels(xor_rows, bits_per_pixel)
    and_bits = pack_pixels(and_rows, 1)
    # The stored height counts both halves, colour image and mask.
    return (info_header(width, 2 * height, bits_per_pixel, len(xor_bits) + len(and_bits), len(palette))
            + palette_bytes(palette) + xor_bits + and_bits)


def _single_image_directory(kind, width, height, colour_count, field_a, field_b, image):
    header = struct.pack("<HHH", 0, kind, 1)
    entry_size = 16
    entry = struct.pack(
        "<BBBBHHII",
        width % 256, height % 256, colour_count % 256, 0,
        field_a, field_b, len(image), len(header) + entry_size,
    )
    return header + entry + image


def icon_file(rows, bits_per_pixel, palette):
    """A one-image .ico whose AND mask is clear: every pixel shows its colour."""
    height = len(rows)
    width = len(rows[0])
    mask = [[0] * width for _ in range(height)]
    image = _icon_image(rows, mask, bits_per_pixel, palette)
    # For icons the two directory words are the planes and the bit depth.
    return _single_image_directory(1, width, height, len(palette), 1, bits_per_pixel, image)


# Letters of the cursor drawings.
CURSOR_TRANSPARENT = "."
CURSOR_BLACK = "#"
CURSOR_WHITE = "o"
CURSOR_SIZE = 32


def cursor_file(drawing, hot_spot):
    """A one-image monochrome .cur from a drawing of '.', '#' and 'o' rows.

    The drawing sits at the top-left of the 32 x 32 cell; the rest stays transparent.
    Screen-inverting pixels cannot be drawn: the program's cursors never use them.
    """
    if len(drawing) > CURSOR_SIZE or any(len(line) > CURSOR_SIZE for line in drawing):
        raise ValueError("cursor drawing larger than the cell")
    xor_rows = [[0] * CURSOR_SIZE for _ in range(CURSOR_SIZE)]
    and_rows = [[1] * CURSOR_SIZE for _ in range(CURSOR_SIZE)]
    for y, line in enumerate(drawing):
        for x, letter in enumerate(line):
            if letter == CURSOR_TRANSPARENT:
                continue
            if letter == CURSOR_BLACK:
                and_rows[y][x] = 0
            elif letter == CURSOR_WHITE:
                and_rows[y][x] = 0
                xor_rows[y][x] = 1
            else:
                raise ValueError("unknown letter %r in cursor drawing" % letter)
    image = _icon_image(xor_rows, and_rows, 1, ((0, 0, 0), (255, 255, 255)))
    # For cursors the two directory words are the hot spot.
    return _single_image_directory(2, CURSOR_SIZE, CURSOR_SIZE, 2, hot_spot[0], hot_spot[1], image)
