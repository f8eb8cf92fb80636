"""The drawing board of the portrait: a supersampled height field and its tools.

Heights are in picture pixels, larger values nearer the viewer; positions are picture
coordinates, so a model can be written without minding the supersampling.
"""

import math

WIDTH = 152
HEIGHT = 228
SUPERSAMPLE = 2

FW = WIDTH * SUPERSAMPLE
FH = HEIGHT * SUPERSAMPLE
STEP = 1.0 / SUPERSAMPLE
# Height of the empty background.
FLOOR = -1e9

XS = [(i + 0.5) * STEP for i in range(FW)]
YS = [(j + 0.5) * STEP for j in range(FH)]


class Random:
    """A small linear congruential sequence: fixed, unlike any library's generator."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def between(self, low, high):
        return low + (high - low) * self.next()


def _smax(a, b, k):
    """The larger of two heights, rounded off where they are within k of each other."""
    h = max(k - abs(a - b), 0.0) / k
    return max(a, b) + h * h * k * 0.25


class Surface:
    """Heights of the fine grid, and which part of the model owns each point."""

    def __init__(self, nothing):
        self.z = [FLOOR] * (FW * FH)
        self.part = [nothing] * (FW * FH)

    def add_volume(self, part, height_at, box, blend):
        """Unite a volume, given as height_at(x, y) -> z or None, with what is there."""
        x0, y0, x1, y1 = box
        i0 = max(0, int(x0 * SUPERSAMPLE)); i1 = min(FW, int(x1 * SUPERSAMPLE) + 1)
        j0 = max(0, int(y0 * SUPERSAMPLE)); j1 = min(FH, int(y1 * SUPERSAMPLE) + 1)
        z = self.z
        owner = self.part
        for j in range(j0, j1):
            y = YS[j]
            row = j * FW
            for i in range(i0, i1):
                h = height_at(XS[i], y)
                if h is None:
                    continue
                k = row + i
                old = z[k]
                if old == FLOOR:
                    z[k] = h
                    owner[k] = part
                else:
                    if h > old:
                        owner[k] = part
                    z[k] = _smax(old, h, blend)


def ellipsoid(cx, cy, rx, ry, rz, base):
    """Front half of an ellipsoid standing on height base, and its bounding box."""
    def height_at(x, y):
        q = 1.0 - ((x - cx) / rx) ** 2 - ((y - cy) / ry) ** 2
        if q <= 0.0:
            return None
        return base + rz * math.sqrt(q)
    return height_at, (cx - rx, cy - ry, cx + rx, cy + ry)


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1.0



def for_box(box):
    """Fine-grid points inside a box of picture coordinates: index, x, y."""
    x0, y0, x1, y1 = box
    i0 = max(0, int(x0 * SUPERSAMPLE)); i1 = min(FW, int(x1 * SUPERSAMPLE) + 1)
    j0 = max(0, int(y0 * SUPERSAMPLE)); j1 = min(FH, int(y1 * SUPERSAMPLE) + 1)
    for j in range(j0, j1):
        y = YS[j]
        for i in range(i0, i1):
            yield j * FW + i, XS[i], y


def add_bump(field, cx, cy, sx, sy, amp, angle=0.0):
    """Add an elliptic Gaussian bump (or dent, amp < 0) to a field."""
    c, s = math.cos(angle), math.sin(angle)
    reach = 2.6 * max(sx, sy)
    for k, x, y in for_box((cx - reach, cy - reach, cx + reach, cy + reach)):
        u = ((x - cx) * c + (y - cy) * s) / sx
        v = (-(x - cx) * s + (y - cy) * c) / sy
        q = u * u + v * v
        if q < 6.8:
            field[k] += amp * math.exp(-q)


def add_lump(field, cx, cy, rx, ry, amp, angle=0.0):
    """Raise a rounded lump; overlapping lumps keep the higher one, leaving grooves."""
    c, s = math.cos(angle), math.sin(angle)
    reach = max(rx, ry)
    for k, x, y in for_box((cx - reach, cy - reach, cx + reach, cy + reach)):
        u = ((x - cx) * c + (y - cy) * s) / rx
        v = (-(x - cx) * s + (y - cy) * c) / ry
        q = 1.0 - u * u - v * v
        if q > 0.0:
            h = amp * q * (2.0 - q)
            if h > field[k]:
                field[k] = h
