"""MAINICON: the program's icon, a solid hanging in a tank of liquid.

The upward yellow arrow is the buoyant force, the downward black one the weight.
Layers are painted back to front, so later ones cover earlier ones where they cross.
"""

from bitmapfiles import (BLACK, GREY, PURPLE, RED, STANDARD_16, YELLOW, icon_file)

FILE_NAME = "MAINICON.ico"
SIZE = 32


def _paint(picture, colour, columns, rows):
    for y in rows:
        for x in columns:
            picture[y][x] = colour


def pixels():
    picture = [[PURPLE] * SIZE for _ in range(SIZE)]
    # The tank; its last row is one pixel shorter at each end.
    _paint(picture, GREY, range(6, 26), range(9, 28))
    _paint(picture, GREY, range(7, 25), [28])
    # The solid, half out of the liquid.
    _paint(picture, RED, range(14, 19), range(6, 14))
    # Buoyant force: shaft, then a head widening by two pixels a row.
    _paint(picture, YELLOW, [16], range(3, 11))
    for row, half_width in enumerate((0, 1, 2)):
        _paint(picture, YELLOW, range(16 - half_width, 17 + half_width), [row])
    # Weight: shaft, then the head's barbs and point.
    _paint(picture, BLACK, [16], range(11, 23))
    _paint(picture, BLACK, [14, 16, 18], [19])
    _paint(picture, BLACK, range(15, 18), [20, 21])
    _paint(picture, BLACK, [16], [22])
    return picture


def build():
    return icon_file(pixels(), 4, STANDARD_16)
