"""The portrait of the information window: a photograph of an ancient marble bust.

The bust is a height field (bust_model) lit from the upper left (bust_lighting); its
grey shading is error-diffused onto the few stone tones of the palette, as a scanned
photograph reduced to 256 colours looks.  The model draws on a private random
sequence and the diffusion works in integers, so the same bytes come out on every run.
"""

from bitmapfiles import bmp_file
from bust_canvas import HEIGHT, WIDTH
from bust_lighting import downsample, shade
from bust_model import build_surface

FILE_NAME = "portrait.bmp"

RED_LEVELS = (0, 32, 64, 96, 128, 160, 192, 255)
GREEN_LEVELS = RED_LEVELS
BLUE_LEVELS = (0, 64, 128, 255)

BACKGROUND = (0, 128, 128)
# The stone tones, darkest first.
STONE_TONES = (
    (0, 0, 0),
    (32, 32, 0),
    (64, 64, 64),
    (96, 96, 64),
    (128, 128, 128),
    (160, 160, 128),
    (192, 192, 255),
    (255, 255, 255),
)


def cube_palette():
    """The uniform colour cube: entry = red level * 32 + green level * 4 + blue level."""
    return [(RED_LEVELS[i >> 5], GREEN_LEVELS[(i >> 2) & 7], BLUE_LEVELS[i & 3]) for i in range(256)]


def cube_index(rgb):
    r, g, b = rgb
    return RED_LEVELS.index(r) * 32 + GREEN_LEVELS.index(g) * 4 + BLUE_LEVELS.index(b)


def _brightness(rgb):
    r, g, b = rgb
    return 0.299 * r + 0.587 * g + 0.114 * b


def dither(cover, bright):
    """Serpentine Floyd-Steinberg onto the stone tones, in integer sixteenths."""
    levels = [int(round(_brightness(t) * 16)) for t in STONE_TONES]
    indices = [cube_index(t) for t in STONE_TONES]
    work = [int(round(v * 16)) for v in bright]
    out = [[cube_index(BACKGROUND)] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        forward = y % 2 == 0
        xs = range(WIDTH) if forward else range(WIDTH - 1, -1, -1)
        ahead = 1 if forward else -1
        for x in xs:
            k = y * WIDTH + x
            if not cover[k]:
                continue
            v = work[k]
            best = min(range(len(levels)), key=lambda t: abs(levels[t] - v))
            out[y][x] = indices[best]
            err = v - levels[best]
            for dx, dy, share in ((ahead, 0, 7), (-ahead, 1, 3), (0, 1, 5), (ahead, 1, 1)):
                xx, yy = x + dx, y + dy
                if 0 <= xx < WIDTH and yy < HEIGHT and cover[yy * WIDTH + xx]:
                    work[yy * WIDTH + xx] += err * share // 16
    return out


def render():
    """Coverage and grey brightness (0..255) of each picture pixel."""
    inside, value = shade(build_surface().z)
    return downsample(inside, value)


def pixels():
    cover, bright = render()
    return dither(cover, bright)


def build():
    return bmp_file(pixels(), 8, cube_palette())
