"""Numbered animation frames: the cursor's glow, the shields, the penalty mark and the map's emblem.

An animation draws each frame over the last without restoring what lay beneath, so frames either keep
one shape and only change colour (cursor, emblem), or grow (penalty); the shield is drawn over a piece
that the play screen redraws every frame.
"""
import math

import numpy as np

from .common import (COOLANT, FONT_MONO, KEY, TILE, canvas, dilate, disk_mask, grid, paint, rect_mask,
                     save_png, text_mask, thermal, ink_box, stamp, line_mask)
from .pipes import cursor_shape


def cursor_frame(k, count=20):
    phase = 0.5 + 0.5 * math.cos(2 * math.pi * k / count)
    colour = tuple(thermal(0.6 + 0.38 * phase))
    img = canvas(TILE, TILE, KEY)
    shape = cursor_shape()
    rim = dilate(shape, 1) & ~shape
    paint(img, rim, (70, 20, 0))
    paint(img, shape, colour)
    return img


def shield_frame(k, count=17):
    """A locked energy cage: a violet frame with a scan line sweeping across the piece."""
    img = canvas(TILE, TILE, KEY)
    ys, xs = grid(TILE, TILE)
    border = rect_mask(TILE, TILE, 0, 0, 23, 23) & ~rect_mask(TILE, TILE, 1, 1, 22, 22)
    glow = 0.5 + 0.5 * math.sin(math.pi * k / (count - 1))
    edge_colour = (int(120 + 100 * glow), int(70 + 80 * glow), 255)
    paint(img, border & ((xs + ys) % 2 == 0), edge_colour)
    paint(img, border & ((xs + ys) % 2 == 1), (40, 20, 90))
    # the scan line: dotted, so the piece under it stays readable
    y = 2 + int(round((k / (count - 1)) * 19))
    paint(img, rect_mask(TILE, TILE, 2, y, 21, y) & (xs % 2 == k % 2), (236, 220, 255))
    # a padlock in the top-right corner
    lock = [".###.", "#...#", "#####", "##.##", "#####"]
    for j, row in enumerate(lock):
        for i, ch in enumerate(row):
            if ch == "#":
                img[1 + j, 17 + i] = (255, 214, 80) if j >= 2 else (220, 220, 230)
    return img


def penalty_frame(k, count=15):
    """A red cross drawn out from the middle, then flashing: the piece cost points."""
    img = canvas(TILE, TILE, KEY)
    grow = min(1.0, (k + 1) / 10.0)
    reach = 1 + grow * 9.5
    ys, xs = grid(TILE, TILE)
    cx, cy = 11.5, 11.5
    d1 = np.abs((xs - cx) - (ys - cy))
    d2 = np.abs((xs - cx) + (ys - cy))
    along = np.maximum(np.abs(xs - cx), np.abs(ys - cy))
    cross = ((d1 <= 1.0) | (d2 <= 1.0)) & (along <= reach)
    halo = dilate(cross, 1) & ~cross
    flash = k >= 10 and k % 2 == 0
    paint(img, halo, (60, 0, 0))
    paint(img, cross, (255, 236, 220) if flash else (235, 30, 24))
    return img


# ---- the emblem: a coolant pipe snaking above the name ----
LOGO_W, LOGO_H = 72, 44
PIPE_PATH = [(5, 8), (26, 8), (26, 18), (45, 18), (45, 8), (66, 8)]


def path_points():
    pts = []
    for (x0, y0), (x1, y1) in zip(PIPE_PATH, PIPE_PATH[1:]):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for s in range(steps):
            pts.append((x0 + (x1 - x0) * s // steps, y0 + (y1 - y0) * s // steps))
    pts.append(PIPE_PATH[-1])
    return pts


def logo_frame(n):
    """Frames 1..19 send a heat wave across the name; frames 20..37 run coolant through the pipe.
    Frames 1 and 20 are the emblem at rest, where the map's animation turns round."""
    img = canvas(LOGO_W, LOGO_H, KEY)
    ys, xs = grid(LOGO_H, LOGO_W)
    plate = rect_mask(LOGO_H, LOGO_W, 1, 0, LOGO_W - 2, LOGO_H - 1) | rect_mask(LOGO_H, LOGO_W, 0, 1, LOGO_W - 1,
                                                                                  LOGO_H - 2)
    paint(img, plate, (10, 10, 14))
    paint(img, rect_mask(LOGO_H, LOGO_W, 1, 1, LOGO_W - 2, LOGO_H - 2), (22, 18, 34))
    inner = rect_mask(LOGO_H, LOGO_W, 2, 2, LOGO_W - 3, LOGO_H - 3)
    paint(img, inner, (16, 13, 26))
    pts = path_points()
    core = np.zeros((LOGO_H, LOGO_W), dtype=bool)
    for x, y in pts:
        core[y - 1:y + 2, x - 1:x + 2] = True
    walls = dilate(core, 2) & ~core
    paint(img, dilate(core, 3) & ~dilate(core, 2), (6, 6, 10))
    heat = 0.0
    wave_x = -100.0
    if n <= 19:
        wave_x = -12 + (n - 1) / 18.0 * 96
    wall_t = np.clip(0.35 + 0.6 * np.exp(-((xs - wave_x) / 9.0) ** 2), 0, 1)
    wall_col = thermal(wall_t)
    img[walls] = wall_col[walls]
    paint(img, core, (24, 20, 30))
    if n >= 20:
        fill = (n - 20) / 17.0
        count = int(round(fill * len(pts)))
        filled = np.zeros((LOGO_H, LOGO_W), dtype=bool)
        for x, y in pts[:count]:
            filled[y - 1:y + 2, x - 1:x + 2] = True
        paint(img, filled & core, COOLANT)
        if count:
            fx, fy = pts[count - 1]
            paint(img, disk_mask(LOGO_H, LOGO_W, fx, fy, 1.6) & core, (235, 245, 255))
    # the name, in heat colours; the wave lights it up as it passes
    name = text_mask("THERMAZE", FONT_MONO, 14)
    x0, y0, x1, y1 = ink_box(name)
    tx = (LOGO_W - (x1 - x0 + 1)) // 2 - x0
    ty = 38 - y1
    padded = np.zeros((LOGO_H, LOGO_W), dtype=bool)
    stamp_mask = np.zeros((LOGO_H, LOGO_W), dtype=bool)
    sub = name
    for yy in range(sub.shape[0]):
        for xx in range(sub.shape[1]):
            if sub[yy, xx] and 0 <= ty + yy < LOGO_H and 0 <= tx + xx < LOGO_W:
                stamp_mask[ty + yy, tx + xx] = True
    paint(img, dilate(stamp_mask, 1) & ~stamp_mask & inner, (4, 2, 8))
    glow = np.exp(-((xs - wave_x) / 10.0) ** 2)
    vertical = (ys - (ty + y0)) / max(1, (y1 - y0))
    text_t = np.clip(0.55 + 0.3 * (1 - vertical) + 0.4 * glow, 0, 1)
    text_col = thermal(text_t)
    img[stamp_mask] = text_col[stamp_mask]
    return img


def make():
    for k in range(20):
        save_png(cursor_frame(k), f"images/animations/cursor-{k + 1:02d}.png")
    for k in range(17):
        save_png(shield_frame(k), f"images/animations/shield-{k + 1:02d}.png")
    for k in range(15):
        save_png(penalty_frame(k), f"images/animations/penalty-{k + 1:02d}.png")
    for n in range(1, 38):
        save_png(logo_frame(n), f"images/animations/logo-{n:02d}.png")
