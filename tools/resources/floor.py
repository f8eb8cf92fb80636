"""The hatched floor strip under the tank of the simulation window.

Thin black stair-stepped lines on the window's teal, rising to the right.  Each line
climbs 8 rows while it moves 10 columns (about 39 degrees), so the rows repeat every
8 and the lines stand 10 columns apart.  Two step patterns alternate from one line to
the next, which puts the occasional run of two or three pixels in different places
and keeps the hatching from looking machine-perfect.
"""

from bitmapfiles import BLACK, STANDARD_16, TEAL, bmp_file

FILE_NAME = "floor.bmp"
WIDTH = 960
HEIGHT = 202
PERIOD_ROWS = 8
SPACING = 10

# Length of the horizontal run in each of the 8 rows of one climb, bottom row first;
# each pattern adds up to SPACING, so a line meets its own continuation exactly.
STEP_PATTERNS = (
    (1, 1, 2, 1, 1, 1, 2, 1),
    (1, 1, 1, 3, 1, 1, 1, 1),
)


def _row(step_in_climb):
    """One row of the hatching; step_in_climb counts rows up from the bottom of a climb."""
    repeat = SPACING * len(STEP_PATTERNS)
    black = [False] * repeat
    for line, runs in enumerate(STEP_PATTERNS):
        start = line * SPACING + sum(runs[:step_in_climb])
        for column in range(start, start + runs[step_in_climb]):
            black[column % repeat] = True
    return [BLACK if black[x % repeat] else TEAL for x in range(WIDTH)]


def pixels():
    rows_of_climb = [_row(step) for step in range(PERIOD_ROWS)]
    # Rows are listed top first, and the climb goes upwards.
    return [rows_of_climb[(HEIGHT - 1 - y) % PERIOD_ROWS] for y in range(HEIGHT)]


def build():
    return bmp_file(pixels(), 4, STANDARD_16)
