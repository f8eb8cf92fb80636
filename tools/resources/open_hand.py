"""CURSOR_2: the open hand shown over the grip band of the solid.

Four fingers held together point straight up, the thumb spreads to the right at
mid-height and the palm rounds off at the bottom.  The click point is the corner of
the cell, left of the hand, so grabbing the solid does not depend on where the hand
is drawn.
"""

from bitmapfiles import cursor_file

FILE_NAME = "CURSOR_2.cur"
HOT_SPOT = (0, 0)

DRAWING = (
    ".......##..........",
    "......#oo#.........",
    "....###oo###.......",
    "...#oo#oo#oo#......",
    "...#oo#oo#oo#......",
    ".###oo#oo#oo#......",
    "#oo#oo#oo#oo#......",
    "#oo#oo#oo#oo#......",
    "#oo#oo#oo#oo#...##.",
    "#oo#oo#oo#oo#..#oo#",
    "#oo#oo#oo#oo#.#ooo#",
    "#oo#oo#oo#oo##ooo#.",
    "#ooooooooooo#ooo#..",
    "#oooooooooooooo#...",
    "#ooooooooooooo#....",
    "#oooooooooooo#.....",
    "#oooooooooooo#.....",
    "#oooooooooooo#.....",
    "#oooooooooooo#.....",
    "#oooooooooooo#.....",
    "#oooooooooooo#.....",
    "#oooooooooooo#.....",
    ".#oooooooooo#......",
    "..#oooooooo#.......",
    "...##oooo##........",
    ".....####..........",
)


def build():
    return cursor_file(DRAWING, HOT_SPOT)
