"""CURSOR_1: the pointing hand shown over the controls one can click or drag.

The index finger runs diagonally up to the top-left corner, so its tip is the click
point; the thumb lies along it, the three curled fingers are stacked below it and the
back of the hand fills the lower right of the cell.
"""

from bitmapfiles import cursor_file

FILE_NAME = "CURSOR_1.cur"
HOT_SPOT = (0, 0)

DRAWING = (
    "###....................",
    "#oo#...................",
    "#ooo#..................",
    ".#ooo#.................",
    "..#ooo#................",
    "...#ooo#...............",
    "....#ooo#.###..........",
    ".....#ooo#ooo#.........",
    "......#ooo#ooo#........",
    ".......#ooo#ooo#.......",
    "........#ooo#ooo#......",
    ".........#ooo#ooo##....",
    "........###ooo#oooo##..",
    ".......#ooo#ooo#ooooo#.",
    ".......#oooo#ooo#ooooo#",
    "......###ooo#oooooooo#.",
    ".....#ooo#ooo#ooooooo#.",
    ".....#oooo#ooo#oooooo#.",
    ".....##oooo#ooooooooo#.",
    "......##oooo#oooooooo#.",
    "......#oo#oooooooooooo#",
    "......#ooo#ooooooooooo#",
    ".......#ooo#oooooooooo#",
    "........#oo#oooooooooo#",
    ".........#ooooooooooo#.",
    "..........#oooooooooo#.",
    "...........#ooooooooo#.",
    "............#oooooooo#.",
    ".............#########.",
)


def build():
    return cursor_file(DRAWING, HOT_SPOT)
