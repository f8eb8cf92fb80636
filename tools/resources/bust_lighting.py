"""Light on the bust: a lamp at the upper left, its cast shadows, and the dimming of
crevices that the surrounding stone hides from the room's light.
"""

import math

from bust_canvas import FH, FLOOR, FW, HEIGHT, STEP, SUPERSAMPLE, WIDTH

# Towards the lamp: upper left and in front; x and y equal, along the grid diagonal.
LIGHT = (-0.5, -0.5, 0.7071)


def _integral(values):
    """Summed-area table with one extra row and column of zeros."""
    w = FW + 1
    table = [0.0] * (w * (FH + 1))
    for j in range(FH):
        run = 0.0
        src = j * FW
        dst = (j + 1) * w
        above = j * w
        for i in range(FW):
            run += values[src + i]
            table[dst + i + 1] = table[above + i + 1] + run
    return table


def _box_mean(table, radius_px):
    r = max(1, int(radius_px * SUPERSAMPLE))
    w = FW + 1
    out = [0.0] * (FW * FH)
    for j in range(FH):
        ja = max(0, j - r); jb = min(FH, j + r + 1)
        for i in range(FW):
            ia = max(0, i - r); ib = min(FW, i + r + 1)
            total = (table[jb * w + ib] - table[ja * w + ib] - table[jb * w + ia] + table[ja * w + ia])
            out[j * FW + i] = total / ((jb - ja) * (ib - ia))
    return out


def _occlusion(zz):
    """How much of the room's light reaches each point: less where the surroundings
    stand above it, measured at a few scales from a drill hole to a fold."""
    table = _integral(zz)
    occlusion = [1.0] * (FW * FH)
    for radius, weight in ((1.5, 0.09), (4.0, 0.05), (10.0, 0.02)):
        mean = _box_mean(table, radius)
        for k in range(FW * FH):
            d = mean[k] - zz[k]
            if d > 0:
                occlusion[k] -= weight * d
    return [min(1.0, max(0.0, a)) for a in occlusion]


def _shadows(zz):
    """1 in the lamp's light, down to 0 deep in a cast shadow.

    The lamp shines along the grid's diagonal, so one sweep down each diagonal carries
    the horizon the light must clear, sinking by the light's slope at every step.
    """
    drop = LIGHT[2] / math.hypot(LIGHT[0], LIGHT[1]) * STEP * math.sqrt(2.0)
    lit = [1.0] * (FW * FH)
    for start in range(-(FH - 1), FW):
        horizon = FLOOR
        i, j = (start, 0) if start >= 0 else (0, -start)
        while i < FW and j < FH:
            k = j * FW + i
            horizon -= drop
            if horizon > zz[k]:
                # Soft edge: the lamp is not a point.
                lit[k] = max(0.0, 1.0 - (horizon - zz[k]) / 6.0)
            horizon = max(horizon, zz[k])
            i += 1
            j += 1
    return lit


def shade(z):
    """Brightness (about 0..1) of every fine-grid point of the model, and which are on it."""
    inside = [h != FLOOR for h in z]
    # The background counts as a wall standing at height 0 behind the bust.
    zz = [h if h != FLOOR else 0.0 for h in z]
    occlusion = _occlusion(zz)
    lit = _shadows(zz)
    lx, ly, lz = LIGHT
    # Half-vector of lamp and viewer, for the soft sheen of polished stone.
    hx, hy, hz = lx, ly, lz + 1.0
    hn = math.sqrt(hx * hx + hy * hy + hz * hz)
    hx, hy, hz = hx / hn, hy / hn, hz / hn
    out = [0.0] * (FW * FH)
    for j in range(FH):
        ju = max(0, j - 1)
        jd = min(FH - 1, j + 1)
        for i in range(FW):
            k = j * FW + i
            if not inside[k]:
                continue
            il = max(0, i - 1)
            ir = min(FW - 1, i + 1)
            gx = (zz[j * FW + ir] - zz[j * FW + il]) / ((ir - il) * STEP)
            gy = (zz[jd * FW + i] - zz[ju * FW + i]) / ((jd - ju) * STEP)
            n = math.sqrt(gx * gx + gy * gy + 1.0)
            nx, ny, nz = -gx / n, -gy / n, 1.0 / n
            diffuse = max(0.0, nx * lx + ny * ly + nz * lz)
            sheen = max(0.0, nx * hx + ny * hy + nz * hz) ** 24
            ao = occlusion[k]
            out[k] = 0.30 * ao + 0.80 * diffuse * lit[k] * (0.4 + 0.6 * ao) + 0.15 * sheen * lit[k]
    return inside, out


def downsample(inside, value):
    """Picture-pixel coverage and brightness (0..255) from the fine grid."""
    cover = []
    bright = []
    n = SUPERSAMPLE * SUPERSAMPLE
    for y in range(HEIGHT):
        for x in range(WIDTH):
            c = 0
            total = 0.0
            for dj in range(SUPERSAMPLE):
                row = (y * SUPERSAMPLE + dj) * FW + x * SUPERSAMPLE
                for di in range(SUPERSAMPLE):
                    if inside[row + di]:
                        c += 1
                        total += value[row + di]
            cover.append(c * 2 >= n)
            v = total / c if c else 0.0
            # Exposure and contrast of the photograph.
            bright.append(255.0 * min(1.0, max(0.0, v * 0.92)) ** 1.15)
    return cover, bright
