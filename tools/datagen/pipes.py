"""Board pieces: the floor, the twelve pipe kinds in four colours, rocks, start tiles, the cursor.

Every channel is drawn exactly where the game paints coolant: the union of the rectangles its flows fill
(in a 24 x 24 tile, columns 9..13 for the vertical channel and rows 9..13 for the horizontal one, each arm
reaching from the tile's middle to its edge). Whatever else a piece shows stays outside that area, except
for markings the coolant is meant to cover.
"""
import numpy as np

from .common import (COOLANT, KEY, TILE, canvas, dilate, disk_mask, distance_to, grid, noise, paint,
                     polygon_mask, rect_mask, save_png)

UP, RIGHT, DOWN, LEFT, CENTRE, ANY, NONE = "Up", "Right", "Down", "Left", "Centre", "Any", "None"

# kind: {entry side: (accepted entry, exit side)} as the tile kinds define their flows
KINDS = {
    "ud": {UP: (UP, DOWN), DOWN: (NONE, NONE)},
    "du": {UP: (NONE, NONE), DOWN: (DOWN, UP)},
    "lr": {LEFT: (LEFT, RIGHT), RIGHT: (NONE, NONE)},
    "rl": {LEFT: (NONE, NONE), RIGHT: (RIGHT, LEFT)},
    "horizontal": {LEFT: (ANY, RIGHT), RIGHT: (ANY, LEFT)},
    "vertical": {UP: (ANY, DOWN), DOWN: (ANY, UP)},
    "cross": {UP: (ANY, DOWN), DOWN: (ANY, UP), LEFT: (ANY, RIGHT), RIGHT: (ANY, LEFT)},
    "llcorner": {LEFT: (ANY, DOWN), DOWN: (ANY, LEFT)},
    "ulcorner": {LEFT: (ANY, UP), UP: (ANY, LEFT)},
    "lrcorner": {RIGHT: (ANY, DOWN), DOWN: (ANY, RIGHT)},
    "urcorner": {RIGHT: (ANY, UP), UP: (ANY, RIGHT)},
}
ONE_WAY_DIRECTION = {"ud": DOWN, "du": UP, "lr": RIGHT, "rl": LEFT}
START_SIDES = {"u": UP, "r": RIGHT, "d": DOWN, "l": LEFT}


def channel_edge(side, w=TILE, h=TILE):
    return {UP: 4 * h // 10, RIGHT: 6 * w // 10, DOWN: 6 * h // 10, LEFT: 4 * w // 10}[side]


def painted_rects(entry, exit_side, ratio, w=TILE, h=TILE):
    """The rectangles (x, y, width, height) the game fills for one flow at a progress ratio."""
    E = channel_edge
    rects = []
    o = 0.5 if ratio > 0.5 else ratio
    ow, oh = int(o * w), int(o * h)
    if entry == UP:
        rects.append((E(LEFT), 0, E(RIGHT) - E(LEFT), oh))
    elif entry == DOWN:
        rects.append((E(LEFT), h - oh, E(RIGHT) - E(LEFT), oh))
    elif entry == RIGHT:
        rects.append((w - ow, E(UP), ow, E(DOWN) - E(UP)))
    elif entry == LEFT:
        rects.append((0, E(UP), ow, E(DOWN) - E(UP)))
    p = 0.0 if ratio < 0.5 else ratio - 0.5
    pw, ph = int(p * w), int(p * h)
    if exit_side == UP:
        rects.append((E(LEFT), h // 2 - ph, E(RIGHT) - E(LEFT), ph))
    elif exit_side == DOWN:
        rects.append((E(LEFT), h // 2, E(RIGHT) - E(LEFT), ph))
    elif exit_side == RIGHT:
        rects.append((w // 2, E(UP), pw, E(DOWN) - E(UP)))
    elif exit_side == LEFT:
        rects.append((w // 2 - pw, E(UP), pw, E(DOWN) - E(UP)))
    return rects


def flow_mask(entry, exit_side, ratio=1.0):
    m = np.zeros((TILE, TILE), dtype=bool)
    for x, y, rw, rh in painted_rects(entry, exit_side, ratio):
        if rw > 0 and rh > 0:
            m[y:y + rh, x:x + rw] = True
    return m


def channel_mask(flows):
    """Everything coolant can ever paint in a piece: the union of its accepting flows."""
    m = np.zeros((TILE, TILE), dtype=bool)
    for entry, (accepted, exit_side) in flows.items():
        if accepted != NONE:
            m |= flow_mask(entry, exit_side)
    return m


def start_flows(side):
    return {side: (ANY, NONE), CENTRE: (ANY, side)}


# ---- colours ----
FLOOR = (46, 50, 58)
FLOOR_LIGHT = (64, 69, 79)
FLOOR_DARK = (27, 29, 35)
CHANNEL = (22, 19, 27)           # dark bore: the blue coolant stands out against it
MARK = (128, 130, 142)           # arrows inside a channel, covered by the coolant as it runs
OUTLINE = (12, 12, 16)
BADGE_INK = (236, 236, 228)
BADGE_PLATE = (20, 21, 27)

# outer wall, highlight, lip next to the bore, pattern ink
COLOURS = {
    "blue": dict(outer=(56, 72, 100), mid=(168, 186, 212), lip=(104, 120, 148), ink=(36, 46, 66)),
    "green": dict(outer=(34, 118, 48), mid=(126, 214, 112), lip=(70, 170, 78), ink=(14, 58, 22)),
    "yellow": dict(outer=(206, 164, 14), mid=(255, 228, 84), lip=(236, 196, 36), ink=(34, 30, 22)),
    "red": dict(outer=(128, 20, 18), mid=(244, 96, 56), lip=(196, 44, 30), ink=(255, 170, 70)),
    "steel": dict(outer=(82, 86, 96), mid=(176, 180, 190), lip=(124, 128, 138), ink=(60, 62, 70)),
}


def floor_tile(seed=0, rivets=(True, True, True, True)):
    """The board's floor plate: subtle grain, a lit top-left edge and a dark seam at bottom-right."""
    img = canvas(TILE, TILE, FLOOR)
    img += noise(TILE, TILE, 1000 + seed, 2.2)[..., None]
    img[0, :] = FLOOR_LIGHT
    img[:, 0] = FLOOR_LIGHT
    img[TILE - 1, :] = FLOOR_DARK
    img[:, TILE - 1] = FLOOR_DARK
    corners = [(2, 2), (20, 2), (2, 20), (20, 20)]
    for (x, y), on in zip(corners, rivets):
        if on:
            img[y, x] = (96, 101, 112)
            img[y, x + 1] = (70, 74, 84)
            img[y + 1, x] = (70, 74, 84)
            img[y + 1, x + 1] = (20, 21, 26)
    return img


def arms_of(channel):
    arms = set()
    if channel[0, 11]:
        arms.add(UP)
    if channel[TILE - 1, 11]:
        arms.add(DOWN)
    if channel[11, 0]:
        arms.add(LEFT)
    if channel[11, TILE - 1]:
        arms.add(RIGHT)
    return arms


def along_coordinate(arms):
    """For each pixel, its position along the pipe (for rings, fins, stripes); -1 in a junction."""
    ys, xs = grid(TILE, TILE)
    in_vertical_band = (xs >= 4) & (xs <= 18)
    in_horizontal_band = (ys >= 4) & (ys <= 18)
    along = np.full((TILE, TILE), -1)
    straight_vertical = arms <= {UP, DOWN}
    straight_horizontal = arms <= {LEFT, RIGHT}
    vertical = in_vertical_band & (~in_horizontal_band | straight_vertical)
    horizontal = in_horizontal_band & (~in_vertical_band | straight_horizontal)
    along[vertical] = ys[vertical]
    along[horizontal] = xs[horizontal]
    return along


def draw_pipe(img, channel, colour_name, pattern=True):
    c = COLOURS[colour_name]
    dist = distance_to(channel, 6)
    arms = arms_of(channel)
    along = along_coordinate(arms)
    ys, xs = grid(TILE, TILE)
    body = dist <= 3
    paint(img, dist == 4, OUTLINE)
    paint(img, dist == 3, c["outer"])
    paint(img, dist == 2, c["mid"])
    paint(img, dist == 1, c["lip"])
    walls = body & ~channel
    if pattern and colour_name == "green":
        # ribbed hose: dark rings across the pipe every four pixels
        rings = walls & (along >= 0) & (along % 4 == 1)
        paint(img, rings, c["ink"])
    elif pattern and colour_name == "yellow":
        # hazard tape: diagonal black stripes
        stripes = walls & (dist >= 2) & (((xs + ys) // 2) % 2 == 0)
        paint(img, stripes, c["ink"])
    elif pattern and colour_name == "red":
        # radiator fins: hot teeth standing out of the pipe every three pixels
        fins = (dist >= 3) & (dist <= 5) & (along >= 0) & (along % 3 == 1)
        paint(img, fins & (dist >= 4), c["ink"])
        paint(img, fins & (dist == 3), (255, 210, 120))
    elif pattern and colour_name == "blue":
        # smooth, polished tube: a bright glint line on the highlight
        glint = walls & (dist == 2) & (along >= 0) & (along % 6 == 3)
        paint(img, glint, (226, 240, 255))
    paint(img, channel, CHANNEL)
    return img


# 5 x 5 badges in the top-left floor corner: the colour's meaning as a shape
BADGES = {
    "blue": ["#####", ".###.", "..#..", ".....", "....."],          # down triangle: cools
    "green": ["..#..", ".#.#.", "#...#", ".#.#.", "..#.."],         # hollow diamond: cools a little, slowly
    "yellow": [".###.", "#...#", "#...#", "#...#", ".###."],        # ring: leaves it as it is
    "red": ["..#..", ".###.", "#####", ".....", "....."],           # up triangle: heats
}


def draw_badge(img, colour_name):
    """A small plate in the top-left corner, the one spot every piece leaves free."""
    img[0:5, 0:5] = BADGE_PLATE
    rows = BADGES[colour_name]
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch == "#":
                img[j, i] = BADGE_INK


def draw_chevrons(img, direction, channel):
    """Arrows inside a one-way channel, pointing the way the coolant runs."""
    ys, xs = grid(TILE, TILE)
    mask = np.zeros((TILE, TILE), dtype=bool)
    for base in (3, 10, 17):
        for k in range(3):
            # a 'v' pointing down: row base+k holds columns 9+k and 13-k
            a, b = 9 + k, 13 - k
            if direction == DOWN:
                mask[base + k, a] = mask[base + k, b] = True
            elif direction == UP:
                mask[base + 2 - k + 1, a] = mask[base + 2 - k + 1, b] = True
            elif direction == RIGHT:
                mask[a, base + k] = mask[b, base + k] = True
            elif direction == LEFT:
                mask[a, base + 2 - k + 1] = mask[b, base + 2 - k + 1] = True
    paint(img, mask & channel, MARK)


def draw_valve(img, direction, colour_name):
    """A check-valve collar at the closed end: coolant may leave there but never come in."""
    c = COLOURS[colour_name]
    if direction == DOWN:
        collar = rect_mask(TILE, TILE, 3, 19, 19, 21)
    elif direction == UP:
        collar = rect_mask(TILE, TILE, 3, 2, 19, 4)
    elif direction == RIGHT:
        collar = rect_mask(TILE, TILE, 19, 3, 21, 19)
    else:
        collar = rect_mask(TILE, TILE, 2, 3, 4, 19)
    inner = collar & ~(dilate(~collar, 1) & collar)
    edge = collar & ~inner
    channel = rect_mask(TILE, TILE, 9, 0, 13, 23) if direction in (UP, DOWN) else rect_mask(TILE, TILE, 0, 9, 23, 13)
    paint(img, edge & ~channel, OUTLINE)
    paint(img, inner & ~channel, c["mid"])
    # a red stop bar across the bore at the valve: covered by coolant as it leaves
    bar = collar & channel & (inner | edge)
    if direction in (UP, DOWN):
        bar &= rect_mask(TILE, TILE, 0, 20 if direction == DOWN else 3, 23, 20 if direction == DOWN else 3)
    else:
        bar &= rect_mask(TILE, TILE, 20 if direction == RIGHT else 3, 0, 20 if direction == RIGHT else 3, 23)
    paint(img, bar, (220, 70, 50))


def pipe_tile(kind, colour_name, seed=0):
    flows = KINDS[kind]
    channel = channel_mask(flows)
    img = floor_tile(seed, rivets=(False, True, True, True))
    draw_pipe(img, channel, colour_name)
    if kind in ONE_WAY_DIRECTION:
        direction = ONE_WAY_DIRECTION[kind]
        draw_valve(img, direction, colour_name)
        draw_chevrons(img, direction, channel)
        paint(img, channel & np.all(img == CHANNEL, axis=-1), CHANNEL)
    draw_badge(img, colour_name)
    return img


def start_tile(letter):
    side = START_SIDES[letter]
    channel = channel_mask(start_flows(side))
    img = floor_tile(7)
    tank = disk_mask(TILE, TILE, 11, 11, 7.6)
    # outlet pipe: steel walls around the whole channel
    draw_pipe(img, channel, "steel", pattern=False)
    ring_outer = disk_mask(TILE, TILE, 11, 11, 8.6) & ~tank
    paint(img, ring_outer & ~channel, OUTLINE)
    ys, xs = grid(TILE, TILE)
    r = np.sqrt((xs - 11) ** 2 + (ys - 11) ** 2)
    metal = tank & (r > 4.9)
    hot = (xs + ys) < 20
    paint(img, metal & hot & ~channel, (190, 194, 204))
    paint(img, metal & ~hot & ~channel, (120, 124, 136))
    paint(img, tank & (r > 4.2) & (r <= 4.9) & ~channel, OUTLINE)
    # hazard marks on the tank's rim: it is a pressurised source
    marks = metal & ~channel & (np.abs(np.arctan2(ys - 11, xs - 11) * 4 / np.pi % 1.0 - 0.5) < 0.18)
    paint(img, marks, (250, 200, 40))
    core = disk_mask(TILE, TILE, 11, 11, 4.2)
    paint(img, core, COOLANT)           # the tank is full: the coolant runs out of it into the outlet
    paint(img, core & (xs <= 10) & (ys <= 9) & ((xs - 9) ** 2 + (ys - 8) ** 2 <= 2), (150, 190, 255))
    # the outlet stays dark until the coolant leaves the tank
    paint(img, channel & ~core, CHANNEL)
    # an arrow on the outlet: the way out
    arrow = np.zeros((TILE, TILE), dtype=bool)
    for k in range(3):
        a, b = 9 + k, 13 - k
        if side == RIGHT:
            arrow[a, 18 + k] = arrow[b, 18 + k] = True
        elif side == LEFT:
            arrow[a, 5 - k] = arrow[b, 5 - k] = True
        elif side == DOWN:
            arrow[18 + k, a] = arrow[18 + k, b] = True
        else:
            arrow[5 - k, a] = arrow[5 - k, b] = True
    paint(img, arrow & channel, (250, 200, 40))
    return img


def rock_tile():
    img = floor_tile(11)
    ys, xs = grid(TILE, TILE)
    rng = np.random.default_rng(77)
    angle = np.arctan2(ys - 12, xs - 11.5)
    wobble = 8.6 + 1.3 * np.sin(3 * angle + 0.7) + 0.8 * np.sin(5 * angle + 2.1)
    r = np.sqrt((xs - 11.5) ** 2 + ((ys - 12.5) * 1.08) ** 2)
    rock = r <= wobble
    shadow = (np.sqrt((xs - 13) ** 2 + ((ys - 14.5) * 1.08) ** 2) <= wobble + 0.5) & ~rock
    paint(img, shadow, (20, 21, 26))
    light = np.clip(0.55 + 0.45 * (-(xs - 11.5) - (ys - 12.5)) / 12.0, 0.15, 1.0)
    grain = rng.normal(0, 0.07, (TILE, TILE))
    tone = np.clip(light + grain, 0.1, 1.1)
    base = np.array((128, 116, 104))
    rock_col = base[None, None, :] * tone[..., None]
    img[rock] = rock_col[rock]
    # facets and cracks
    crack = np.zeros((TILE, TILE), dtype=bool)
    for (x, y) in [(7, 8), (8, 9), (9, 10), (10, 10), (11, 11), (12, 12), (12, 13), (13, 14), (14, 14),
                   (11, 12), (10, 13), (9, 15), (15, 9), (14, 10), (13, 11)]:
        crack[y, x] = True
    paint(img, crack & rock, (52, 46, 42))
    edge = rock & (dilate(~rock, 1))
    paint(img, edge, (40, 36, 34))
    return img


def cursor_shape():
    """Corner brackets around a cell, two pixels thick; the inside stays transparent."""
    m = np.zeros((TILE, TILE), dtype=bool)
    L = 7
    for (x0, y0, sx, sy) in [(0, 0, 1, 1), (23, 0, -1, 1), (0, 23, 1, -1), (23, 23, -1, -1)]:
        for i in range(L):
            for t in range(2):
                m[y0 + sy * t, x0 + sx * i] = True
                m[y0 + sy * i, x0 + sx * t] = True
    return m


def cursor_picture(colour=(255, 150, 30), rim=(70, 20, 0)):
    img = canvas(TILE, TILE, KEY)
    shape = cursor_shape()
    rim_mask = dilate(shape, 1) & ~shape & rect_mask(TILE, TILE, 0, 0, 23, 23)
    paint(img, rim_mask, rim)
    paint(img, shape, colour)
    return img


def empty_tile():
    return floor_tile(0)


def make():
    save_png(empty_tile(), "images/pipes/empty.png")
    save_png(rock_tile(), "images/pipes/rock.png")
    save_png(cursor_picture(), "images/pipes/cursor.png")
    for letter in "urdl":
        save_png(start_tile(letter), f"images/pipes/start{letter}.png")
    for kind in KINDS:
        for colour in ("blue", "green", "yellow", "red"):
            save_png(pipe_tile(kind, colour), f"images/pipes/{kind}-{colour}.png")
