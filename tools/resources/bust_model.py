"""The sculpture: an ancient marble bust of a bearded man, seen from the front.

Smooth volumes come first (torso, neck, head), then what the sculptor carved on
them: the curls of the hair with a fringe over the forehead, the brow, eyes, nose
and cheeks, the hanging locks of a full beard with the moustache and the lower lip,
and a cloak whose edge runs across the chest from the upper left to the lower right
over a finely pleated tunic.
"""

import math

from bust_canvas import (FH, FLOOR, FW, HEIGHT, WIDTH, Random, Surface, add_bump,
                         add_lump, ellipsoid, for_box, inside_ellipse)

# Which part of the sculpture owns a point of the surface.
NOTHING, TORSO, NECK, HEAD, HAIR, BEARD = range(6)
SEED = 1013
# The bust's axis of symmetry; the carving itself is not quite symmetric.
CENTRE = 76.0


def torso():
    """Chest, shoulders and upper arms in one rounded block, so no seams show."""
    cx, cy, rx, ry = CENTRE, 252.0, 73.0, 132.0

    def height_at(x, y):
        # Squarer across than down: broad shoulders rounding into the arms,
        # sloping down from the neck.
        dx = abs(x - cx)
        slope = 14.0 * min(1.0, dx / 62.0) ** 2
        r = (dx / rx) ** 10 + ((y - slope - cy) / ry) ** 2
        if r >= 1.0:
            return None
        return 8.0 + 40.0 * math.sqrt(1.0 - r)
    return height_at, (cx - rx, cy - ry, cx + rx, HEIGHT)


def neck():
    """A column that sinks into the chest instead of ending in a rim."""
    def height_at(x, y):
        q = 1.0 - ((x - CENTRE) / 22.0) ** 2
        if q <= 0.0 or y < 80.0:
            return None
        return 42.0 + 14.0 * math.sqrt(q) - max(0.0, y - 128.0) * 0.9
    return height_at, (CENTRE - 22, 80, CENTRE + 22, 175)


def hairline(x):
    """Top of the forehead, rising in an arch and falling to the temples."""
    dx = abs(x - CENTRE)
    return 37.0 + 16.0 * (dx / 25.0) ** 2.6


def in_face(x, y):
    """The bare skin of the face: below the hairline, between the locks at the temples."""
    dx = abs(x - CENTRE)
    return y > hairline(x) and dx < 25.5 - max(0.0, y - 70.0) * 0.05


def beard_line(x):
    """Upper edge of the beard: high at the sideburns, down to the moustache."""
    dx = abs(x - CENTRE)
    return 89.0 - 27.0 * min(1.0, dx / 27.0) ** 1.4


def in_beard(x, y):
    if not inside_ellipse(x, y, CENTRE, 97.0, 35.0, 38.0):
        return False
    if y < beard_line(x):
        return False
    # The lower lip stays bare.
    return not inside_ellipse(x, y, CENTRE, 100.5, 7.0, 3.0)


# The curls of the hair flow out from here.
CROWN = (CENTRE, 16.0)


def _lock(lumps, x, y, angle, length, width, amp, rng):
    """One curl of hair: an elongated lump along its flow with a hooked end."""
    lumps.append((x, y, length, width, amp, angle))
    c, s = math.cos(angle), math.sin(angle)
    hook = 1.0 if rng.next() < 0.5 else -1.0
    tx = x + c * length * 0.7 - s * width * 0.6 * hook
    ty = y + s * length * 0.7 + c * width * 0.6 * hook
    if inside_ellipse(tx, ty, CENTRE, 49.0, 40.0, 41.5):
        lumps.append((tx, ty, width * 0.85, width * 0.75, amp * 0.9, angle))


def hair_curls(rng):
    lumps = []
    # The fringe: a row of heavy curls along the hairline, falling onto the forehead.
    x = CENTRE - 28.0
    while x <= CENTRE + 28.0:
        lean = (x - CENTRE) / 40.0
        _lock(lumps, x, hairline(x) - 2.5 + rng.between(-0.6, 0.6), math.pi / 2 - lean,
              4.4, 3.2, 4.6, rng)
        x += 5.6
    # The mass of the hair, its curls flowing out from the crown.
    y = 4.0
    row = 0
    while y < 96.0:
        x = CENTRE - 48.0 + (row % 2) * 3.0
        while x < CENTRE + 48.0:
            px = x + rng.between(-1.2, 1.2)
            py = y + rng.between(-1.2, 1.2)
            on_head = inside_ellipse(px, py, CENTRE, 49.0, 38.5, 40.0)
            above_face = py < hairline(px) - 5.0 or abs(px - CENTRE) > 28.0
            if on_head and above_face and not in_beard(px, py + 4.0):
                fx, fy = px - CROWN[0], py - CROWN[1]
                angle = math.atan2(fy, fx) + rng.between(-0.35, 0.35)
                _lock(lumps, px, py, angle, rng.between(3.8, 5.0), rng.between(2.6, 3.3),
                      rng.between(3.4, 4.6), rng)
            x += 6.0
        y += 5.2
        row += 1
    return lumps


def beard_half_width(y):
    q = 1.0 - ((y - 97.0) / 38.0) ** 2
    return 35.0 * math.sqrt(q) if q > 0.0 else 0.0


def beard_locks(rng):
    """Locks hanging in columns that close in on the point of the beard."""
    lumps = []
    columns = 14
    for column in range(columns):
        share = (column + 0.5) / columns * 2.0 - 1.0
        x0 = CENTRE + share * 34.0
        top = beard_line(x0) - 1.5
        y = top + (column % 2) * 2.2
        phase = rng.between(0, 6.3)
        while True:
            half = beard_half_width(max(y, 97.0))
            if half < 4.0 or y > 134.0:
                break
            wave = math.sin((y - top) / 4.5 + phase)
            px = CENTRE + share * min(34.0, half - 1.0) + 1.1 * wave
            slope = share * 0.55 * max(0.0, (y - 97.0) / 38.0)
            angle = math.pi / 2 + slope + 0.35 * math.cos((y - top) / 4.5 + phase)
            lumps.append((px, y, rng.between(3.8, 4.8), rng.between(2.4, 3.0), rng.between(4.0, 5.0), angle))
            y += 4.0
        # Each lock ends in a curl.
        lumps.append((CENTRE + share * max(2.0, beard_half_width(y) - 2.0), y - 1.0, 3.2, 3.0, 4.8, 0.0))
    return lumps


def moustache():
    """Two swept locks from under the nose, drooping past the corners of the mouth."""
    lumps = []
    for side in (-1.0, 1.0):
        for n in range(6):
            t = n / 5.0
            x = CENTRE + side * (2.5 + 13.0 * t)
            y = 89.0 + 10.0 * t * t
            lumps.append((x, y, 4.2, 2.6, 5.5 - 1.0 * t, side * (0.35 + 0.9 * t)))
    return lumps


def add_nose(field):
    """The nose: a ridge widening and rising from the bridge to the tip."""
    for k, x, y in for_box((CENTRE - 9, 55, CENTRE + 9, 90)):
        t = (y - 58.0) / 24.0
        if t < 0.0:
            rise = 2.0 * math.exp(-(t * 6.0) ** 2)
        elif t <= 1.0:
            rise = 2.0 + 6.5 * t ** 1.2
        else:
            rise = 8.5 * math.exp(-((t - 1.0) * 7.0) ** 2)
        width = 2.4 + 1.6 * min(max(t, 0.0), 1.0)
        field[k] += rise * math.exp(-((x - CENTRE) / width) ** 2)
    add_bump(field, CENTRE, 82.3, 3.6, 2.8, 3.0)
    for side in (-1.0, 1.0):
        add_bump(field, CENTRE + side * 5.0, 84.5, 2.6, 2.2, 3.5)
        add_bump(field, CENTRE + side * 3.2, 86.6, 1.4, 0.9, -3.5)


def carve_face(s):
    face = [0.0] * (FW * FH)
    for side in (-1.0, 1.0):
        ex = CENTRE + side * 11.0
        add_bump(face, ex, 58.0, 9.0, 2.6, 3.5, side * 0.22)        # brow
        add_bump(face, ex + side * 0.5, 64.0, 6.4, 4.6, -8.0)         # socket
        add_bump(face, CENTRE + side * 5.5, 63.0, 2.6, 2.6, -3.0)     # inner corner
        add_bump(face, ex, 65.2, 3.8, 2.6, 4.5)                       # eyeball
        add_bump(face, ex, 62.9, 4.6, 1.0, 1.6)                       # upper lid
        add_bump(face, ex, 67.6, 4.2, 0.9, 1.0)                       # lower lid
        add_bump(face, CENTRE + side * 18.5, 74.0, 6.5, 5.0, 3.0)    # cheekbone
        add_bump(face, CENTRE + side * 24.0, 56.0, 4.0, 7.0, -2.5)   # temple
    add_bump(face, CENTRE, 51.0, 15.0, 6.0, 2.0)                      # brow of the forehead
    add_nose(face)
    for k in range(FW * FH):
        if s.part[k] == HEAD and face[k] != 0.0:
            s.z[k] += face[k]


def add_hair(s, head, rng):
    curls = [0.0] * (FW * FH)
    for lump in hair_curls(rng):
        add_lump(curls, *lump)
    hair_volume, _ = ellipsoid(CENTRE, 49, 40.5, 42, 26, 46)
    for k, x, y in for_box((0, 0, WIDTH, 100)):
        under = head[k]
        if in_face(x, y):
            # Curls of the fringe may hang over the skin.
            if curls[k] > 2.5 and under != FLOOR:
                top = under + curls[k] - 2.0
                if top > s.z[k]:
                    s.z[k] = top
                    s.part[k] = HAIR
            continue
        base = hair_volume(x, y)
        if base is None:
            if curls[k] <= 0.0:
                continue
            base = 45.0 if under == FLOOR else under
        top = max(base, under + 3.0) + curls[k] - 2.5
        if top > s.z[k]:
            s.z[k] = top
            s.part[k] = HAIR


def add_beard(s, rng):
    locks = [0.0] * (FW * FH)
    for lump in beard_locks(rng):
        add_lump(locks, *lump)
    tache = [0.0] * (FW * FH)
    for lump in moustache():
        add_lump(tache, *lump)
    beard_volume, _ = ellipsoid(CENTRE, 100, 36, 38, 17, 64)
    lips = [0.0] * (FW * FH)
    add_bump(lips, CENTRE, 101.0, 5.0, 1.9, 3.6)
    add_bump(lips, CENTRE, 98.4, 6.5, 0.9, -4.0)
    for k, x, y in for_box((CENTRE - 40, 55, CENTRE + 40, 140)):
        if inside_ellipse(x, y, CENTRE, 100.5, 7.5, 3.4) and tache[k] < 3.5:
            mouth = beard_volume(x, y)
            if mouth is not None:
                s.z[k] = mouth - 2.0 + lips[k]
                s.part[k] = HEAD
            continue
        locks[k] = max(locks[k], tache[k])
        beard = in_beard(x, y)
        if not beard and (locks[k] <= 0.0 or y < 86.0):
            continue
        base = beard_volume(x, y)
        under = s.z[k]
        if base is None:
            base = 60.0
        top = max(base, under + 2.0 if under != FLOOR else FLOOR) + locks[k] - 3.0
        if top > s.z[k] or beard:
            s.z[k] = top
            s.part[k] = BEARD


def cloak_folds(rng):
    """Ridges of the cloak below its edge: offset from the edge, fanning rate, height,
    width, phase of their swelling and the stretch of the edge along which they run."""
    folds = [(4.5, 0.0, 6.0, 3.4, 0.0, -80.0, 200.0)]
    offset = 13.0
    while offset < 110.0:
        start = rng.between(-60.0, 20.0)
        end = rng.between(60.0, 160.0)
        folds.append((offset, rng.between(-0.08, 0.22), rng.between(2.6, 5.0),
                      rng.between(3.4, 5.6), rng.between(0.0, 6.3), start, end))
        offset += rng.between(7.5, 12.5)
    return folds


def drape(s, rng):
    """A heavy cloak over the left shoulder whose edge crosses the chest diagonally,
    and a thin tunic with fine folds above it."""
    ax, ay = 50.0, 128.0
    dx, dy = 100.0, 72.0
    length = math.hypot(dx, dy)
    dx, dy = dx / length, dy / length
    folds = cloak_folds(rng)
    for k, x, y in for_box((0, 112, WIDTH, HEIGHT)):
        if s.part[k] not in (TORSO, NECK):
            continue
        across = -(x - ax) * dy + (y - ay) * dx
        along = (x - ax) * dx + (y - ay) * dy
        if across > 0.0:
            lift = 4.0 * min(1.0, across / 2.0)
            ridge = 0.0
            for offset, fan, height, width, phase, start, end in folds:
                if not start - 15.0 < along < end + 15.0:
                    continue
                fade = min(1.0, (along - start + 15.0) / 30.0, (end + 15.0 - along) / 30.0)
                centre = offset + fan * along
                swell = 0.7 + 0.3 * math.sin(along / 17.0 + phase)
                d = (across - centre) / width
                if abs(d) < 2.0:
                    ridge = max(ridge, height * swell * fade * math.cos(d * math.pi / 4.0) ** 2)
            crease = -1.5 * math.exp(-((across - 9.0) / 1.3) ** 2)
            s.z[k] += lift + ridge + crease
        else:
            # The tunic's folds fan out from the neck over the right of the chest.
            fan = math.atan2(x - CENTRE - 4.0, y - 96.0)
            ripple = math.sin(fan * 19.0 + 2.0 * math.sin(fan * 5.0))
            s.z[k] += 2.4 * ripple * min(1.0, -across / 5.0) - 1.0


def build_surface():
    s = Surface(NOTHING)
    s.add_volume(TORSO, *torso(), blend=1.0)
    s.add_volume(NECK, *neck(), blend=8.0)
    s.add_volume(HEAD, *ellipsoid(CENTRE, 66, 30, 41, 30, 50), blend=4.0)
    head = list(s.z)
    rng = Random(SEED)
    add_hair(s, head, rng)
    carve_face(s)
    add_beard(s, rng)
    drape(s, rng)
    return s
