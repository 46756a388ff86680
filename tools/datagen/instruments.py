"""The play screen's instruments and small pictures: dial, timer, score panel, queue, ball, notices."""
import math

import numpy as np

from .common import (COOLANT, FONT_LCD, FONT_MONO, KEY, canvas, dilate, disk_mask, draw_text, grid,
                     line_mask, noise, paint, rect_mask, save_png, thermal, text_mask, stamp, ink_box)

METAL_DARK = (40, 42, 50)
METAL = (92, 96, 108)
METAL_LIGHT = (150, 154, 166)
INK_DARK = (10, 10, 14)

# 3 x 5 digits for tiny scale labels
TINY = {
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"], "5": ["###", "#..", "###", "..#", "###"],
    "k": ["#..", "#.#", "##.", "#.#", "#.#"], "s": [".##", "#..", ".#.", "..#", "##."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."], "E": ["###", "#..", "##.", "#..", "###"],
    "P": ["##.", "#.#", "##.", "#..", "#.."], "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
    "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#"], "N": ["#..#", "##.#", "#.##", "#..#", "#..#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"], "W": ["#...#", "#...#", "#.#.#", "##.##", "#...#"],
    " ": ["..", "..", "..", "..", ".."],
}


def tiny_text(img, x, y, text, colour):
    for ch in text:
        rows = TINY[ch]
        for j, row in enumerate(rows):
            for i, c in enumerate(row):
                if c == "#":
                    img[y + j, x + i] = colour
        x += len(rows[0]) + 1


def tiny_width(text):
    return sum(len(TINY[ch][0]) + 1 for ch in text) - 1


def bevel_box(img, x0, y0, x1, y1, face=METAL, light=METAL_LIGHT, dark=METAL_DARK, outline=INK_DARK):
    h, w = img.shape[:2]
    paint(img, rect_mask(h, w, x0, y0, x1, y1), outline)
    paint(img, rect_mask(h, w, x0 + 1, y0 + 1, x1 - 1, y1 - 1), face)
    paint(img, rect_mask(h, w, x0 + 1, y0 + 1, x1 - 1, y0 + 1), light)
    paint(img, rect_mask(h, w, x0 + 1, y0 + 1, x0 + 1, y1 - 1), light)
    paint(img, rect_mask(h, w, x0 + 1, y1 - 1, x1 - 1, y1 - 1), dark)
    paint(img, rect_mask(h, w, x1 - 1, y0 + 1, x1 - 1, y1 - 1), dark)


def rivet(img, x, y):
    img[y, x] = (200, 204, 214)
    img[y, x + 1] = (110, 114, 124)
    img[y + 1, x] = (110, 114, 124)
    img[y + 1, x + 1] = (24, 24, 30)


def temperature_angle(t):
    """Where the game points the needle for temperature t, in degrees, clockwise on screen."""
    return t / 2000.0 * 250.0 - 215.0


def tempmeter():
    size = 48
    img = canvas(size, size, KEY)
    ys, xs = grid(size, size)
    dx, dy = xs - 24, ys - 24
    r = np.sqrt(dx * dx + dy * dy)
    ang = np.degrees(np.arctan2(dy, dx))
    face = r <= 24.6
    paint(img, face, INK_DARK)
    bezel = face & (r > 22.4)
    light = np.clip(0.5 - (dx + dy) / 60.0, 0.0, 1.0)
    img[bezel] = (np.array(METAL_DARK)[None, :] + (np.array(METAL_LIGHT) - np.array(METAL_DARK))[None, :]
                  * light[bezel][:, None])
    paint(img, face & (r > 24.0), INK_DARK)
    dial = r <= 22.4
    paint(img, dial, (20, 20, 28))
    # the scale: temperature of each direction along the 250-degree sweep, clockwise from -215
    rel = (ang + 215.0) % 360.0
    temp = rel / 250.0 * 2000.0
    on_scale = rel <= 250.0
    arc = dial & on_scale & (r >= 16.5) & (r <= 20.5)
    colours = thermal(0.15 + 0.85 * np.clip(temp / 2000.0, 0, 1))
    img[arc] = colours[arc]
    # danger zone from 1800: the game starts beeping there
    danger = arc & (temp >= 1800) & ((xs + ys) % 2 == 0)
    paint(img, danger, (255, 255, 255))
    # ticks every 250, long ones at 0, 1000 and 2000
    for t in range(0, 2001, 250):
        a = math.radians(temperature_angle(t))
        inner = 12.5 if t % 1000 == 0 else 15.0
        for rr in np.arange(inner, 21.0, 0.25):
            px = int(round(24 + rr * math.cos(a)))
            py = int(round(24 + rr * math.sin(a)))
            img[py, px] = (235, 235, 235) if t % 1000 == 0 else (16, 16, 20)
    tiny_text(img, 13, 27, "0", (200, 200, 210))
    tiny_text(img, 28, 27, "2k", (255, 120, 80))
    # a label in the gap at the bottom
    tiny_text(img, 24 - tiny_width("TEMP") // 2, 37, "TEMP", (170, 170, 182))
    hub = disk_mask(size, size, 24, 24, 2.6)
    paint(img, hub, (120, 124, 136))
    img[23, 23] = (220, 224, 232)
    return img


def timer():
    w, h = 20, 180
    img = canvas(w, h, METAL)
    img += noise(h, w, 5, 3.0)[..., None]
    paint(img, rect_mask(h, w, 0, 0, 0, h - 1), INK_DARK)
    paint(img, rect_mask(h, w, w - 1, 0, w - 1, h - 1), INK_DARK)
    paint(img, rect_mask(h, w, 1, 0, 1, h - 1), METAL_LIGHT)
    paint(img, rect_mask(h, w, w - 2, 0, w - 2, h - 1), METAL_DARK)
    # the track the coolant-blue bar rises in: a fifth of the width as margin each side
    m = w // 5
    paint(img, rect_mask(h, w, m, 0, w - m - 1, h - 1), (14, 14, 22))
    paint(img, rect_mask(h, w, m, 0, m, h - 1), (6, 6, 10))
    # one tick a second on the margins, a long one every five; the top is when the coolant starts
    for s in range(0, 26):
        y = h - 1 - int(round(s * (h - 1) / 25.0))
        long_tick = s % 5 == 0
        colour = (240, 90, 40) if s == 25 else ((230, 230, 236) if long_tick else (30, 30, 36))
        for x in ([1, 2, 3] if long_tick else [2, 3]):
            img[y, x] = colour
        for x in ([16, 17, 18] if long_tick else [16, 17]):
            img[y, x] = colour
        if long_tick and 0 < s < 25:
            img[y, m + 1:w - m - 1] = (26, 26, 36)
    paint(img, rect_mask(h, w, m, 0, w - m - 1, 1), (160, 40, 30))
    return img


def score_panel():
    """An LCD window 80 x 30; the picture is 34 high so that the notice's number, drawn on its top edge,
    clears the caption centred below it. The last four rows are transparent: the dial starts there."""
    w, h = 80, 34
    img = canvas(w, h, KEY)
    bevel_box(img, 0, 0, w - 1, 29)
    for x, y in [(2, 2), (76, 2), (2, 26), (76, 26)]:
        rivet(img, x, y)
    glass = rect_mask(h, w, 4, 2, w - 5, 27)
    paint(img, glass, (8, 20, 12))
    ys, xs = grid(h, w)
    paint(img, glass & (ys % 2 == 0), (10, 24, 14))
    paint(img, rect_mask(h, w, 4, 2, w - 5, 2), (2, 6, 4))
    paint(img, rect_mask(h, w, 4, 2, 4, 27), (2, 6, 4))
    return img


def notice_plate(text, face, rim, ink):
    w, h = 64, 12
    img = canvas(w, h, KEY)
    body = rect_mask(h, w, 1, 0, w - 2, h - 1) | rect_mask(h, w, 0, 1, w - 1, h - 2)
    paint(img, body, rim)
    inner = rect_mask(h, w, 2, 2, w - 3, h - 3)
    paint(img, inner, face)
    m = text_mask(text, FONT_LCD, 14)
    x0, y0, x1, y1 = ink_box(m)
    tw = x1 - x0 + 1
    x = (w - tw) // 2 - x0
    y = (h - (y1 - y0 + 1)) // 2 - y0
    stamp(img, m, x, y, ink)
    return img


def bonus():
    return notice_plate("BONUS", (30, 110, 40), (190, 255, 150), (230, 255, 210))


def penalty():
    return notice_plate("PENALTY", (120, 18, 16), (255, 130, 100), (255, 226, 210))


def queue():
    w, h = 48, 128
    img = canvas(w, h, METAL)
    img += noise(h, w, 9, 3.0)[..., None]
    bevel_box(img, 0, 0, w - 1, h - 1)
    # the label band above the five places
    paint(img, rect_mask(h, w, 2, 1, w - 3, 7), (24, 24, 30))
    tiny_text(img, 24 - tiny_width("NEXT") // 2, 2, "NEXT", (250, 190, 60))
    # five wells, the bottom one (taken next) rimmed in orange
    for i in range(1, 6):
        top = h - 24 * i
        paint(img, rect_mask(h, w, 10, top, 37, top + 23), INK_DARK)
        paint(img, rect_mask(h, w, 11, top, 36, top + 23), (26, 26, 32))
        if i == 1:
            paint(img, rect_mask(h, w, 10, top, 10, top + 23), (240, 140, 30))
            paint(img, rect_mask(h, w, 37, top, 37, top + 23), (240, 140, 30))
        # arrows on the rails: the pieces move down
        for x in (4, 41):
            cy = top + 9
            for k in range(3):
                img[cy + k, x + k] = (30, 30, 36)
                img[cy + k, x + 4 - k] = (30, 30, 36)
                img[cy + k + 1, x + k] = (190, 194, 204) if i != 1 else (240, 140, 30)
                img[cy + k + 1, x + 4 - k] = (190, 194, 204) if i != 1 else (240, 140, 30)
    # open bottom edge: the next piece leaves the queue here
    paint(img, rect_mask(h, w, 10, h - 1, 37, h - 1), (240, 140, 30))
    return img


def ball():
    size = 7
    img = canvas(size, size, KEY)
    ys, xs = grid(size, size)
    r = np.sqrt((xs - 3) ** 2 + (ys - 3) ** 2)
    paint(img, r <= 3.5, (16, 20, 50))
    paint(img, r <= 2.6, (200, 226, 255))
    paint(img, r <= 1.5, (255, 255, 255))
    img[2, 2] = (255, 255, 255)
    return img


def make():
    save_png(tempmeter(), "images/backgrounds/tempmeter.png")
    save_png(timer(), "images/backgrounds/timer.png")
    save_png(score_panel(), "images/backgrounds/score.png")
    save_png(bonus(), "images/bonus.png")
    save_png(penalty(), "images/penalty.png")
    save_png(queue(), "images/queue.png")
    save_png(ball(), "images/ball.png")
