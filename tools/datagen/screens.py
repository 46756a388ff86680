"""Full pictures: backgrounds of the play screen, menu and map, buttons, dialog, splash and end pictures."""
import numpy as np
from PIL import Image

from .common import (COOLANT, FONT_LCD, FONT_MONO, KEY, TILE, canvas, dilate, disk_mask, draw_text,
                     draw_text_outlined, fractal_noise, grid, ink_box, noise, paint, rect_mask, save_bmp,
                     save_png, stamp, text_mask, thermal, to_image, wrap, text_size)
from .instruments import INK_DARK, METAL, METAL_DARK, METAL_LIGHT, bevel_box, rivet, tiny_text, tiny_width
from .pipes import draw_pipe, floor_tile, pipe_tile, channel_mask, KINDS

W, H = 320, 240
PANEL = (34, 36, 44)


def heat_field(w, h, seed, cells=(96, 48, 24, 12)):
    return fractal_noise(h, w, seed, cells)


def thermal_backdrop(w, h, seed, low=0.05, high=0.55, darken=1.0):
    field = heat_field(w, h, seed)
    t = low + (high - low) * (field - field.min()) / max(1e-9, field.max() - field.min())
    return thermal(t) * darken


def hazard_band(img, x0, y0, x1, y1, a=(240, 190, 30), b=(24, 22, 20)):
    ys, xs = grid(*img.shape[:2])
    band = rect_mask(img.shape[0], img.shape[1], x0, y0, x1, y1)
    paint(img, band & (((xs + ys) // 4) % 2 == 0), a)
    paint(img, band & (((xs + ys) // 4) % 2 == 1), b)


def recess(img, x0, y0, x1, y1):
    """A dark well with a lit lower-right edge, where an instrument sits."""
    h, w = img.shape[:2]
    paint(img, rect_mask(h, w, x0, y0, x1, y1), (14, 14, 18))
    paint(img, rect_mask(h, w, x0, y1, x1, y1), (70, 74, 86))
    paint(img, rect_mask(h, w, x1, y0, x1, y1), (70, 74, 86))


def brushed_panel(w, h, seed):
    img = canvas(w, h, PANEL)
    streaks = np.random.default_rng(seed).normal(0, 2.0, (h, 1)) + noise(h, w, seed + 1, 1.2)
    img += streaks[..., None]
    return img


def board_floor(img):
    for c in range(10):
        for r in range(10):
            img[r * TILE:(r + 1) * TILE, 80 + c * TILE:80 + (c + 1) * TILE] = floor_tile(0)


def play_background():
    img = canvas(W, H, PANEL)
    img[:, :80] = brushed_panel(80, H, 21)
    board_floor(img)
    # steel beam between the instruments and the board
    paint(img, rect_mask(H, W, 78, 0, 78, H - 1), (96, 100, 112))
    paint(img, rect_mask(H, W, 79, 0, 79, H - 1), (10, 10, 14))
    # wells for the timer (6, 48) 20 x 180, the queue (32, 80) 48 x 128 and the piece to lay (44, 208)
    recess(img, 5, 47, 26, 228)
    recess(img, 31, 79, 79, 208)
    recess(img, 41, 206, 70, 235)
    # a hazard plate beside the dial, and the labels
    hazard_band(img, 2, 34, 27, 41)
    paint(img, rect_mask(H, W, 2, 34, 27, 34), (10, 10, 14))
    paint(img, rect_mask(H, W, 2, 41, 27, 41), (10, 10, 14))
    tiny_text(img, 16 - tiny_width("TIME") // 2, 231, "TIME", (170, 174, 186))
    tiny_text(img, 56 - tiny_width("LAY") // 2, 210 + 28, "LAY", (250, 190, 60)) if False else None
    # arrow pointing at the piece to lay
    for k in range(4):
        img[220 - k:221 + k, 34 + k] = (250, 160, 40)
    tiny_text(img, 29, 198 + 30, "", (0, 0, 0))
    for x, y in [(2, 232), (74, 2)]:
        rivet(img, x, y)
    return img


def chooser_background():
    img = canvas(W, H, PANEL)
    img[:, :80] = brushed_panel(80, H, 33)
    # the campaign grid: a blueprint; locked levels are invisible and leave it showing
    ys, xs = grid(H, W)
    grid_area = xs >= 80
    blue = np.array((14, 22, 44)) + noise(H, W, 34, 1.5)[..., None]
    img[grid_area] = blue[grid_area]
    cx = (xs - 80) % TILE
    cy = ys % TILE
    paint(img, grid_area & ((cx == 0) | (cy == 0)), (30, 44, 80))
    paint(img, grid_area & ((cx == 11) & (cy == 11)), (44, 62, 110))
    paint(img, rect_mask(H, W, 78, 0, 78, H - 1), (96, 100, 112))
    paint(img, rect_mask(H, W, 79, 0, 79, H - 1), (10, 10, 14))
    # the emblem's place, the legend and the plate under the two labels
    recess(img, 3, 1, 76, 46)
    y = 54
    draw_text(img, 40, y, "CAMPAIGN", (250, 190, 60), FONT_MONO, 14, anchor="ma")
    y += 20
    icon = pipe_tile("horizontal", "blue")
    dim = icon * 0.5 + img[y:y + TILE, 6:6 + TILE] * 0.5
    img[y:y + TILE, 6:6 + TILE] = dim
    draw_text(img, 34, y + 12, "open", (220, 220, 228), FONT_LCD, 10, anchor="lm")
    y += 28
    img[y:y + TILE, 6:6 + TILE] = icon
    draw_text(img, 34, y + 12, "won", (220, 220, 228), FONT_LCD, 10, anchor="lm")
    y += 32
    for key, what in [("Arrows", "move"), ("Return", "play"), ("Esc", "back")]:
        draw_text(img, 4, y, key, (250, 190, 60), FONT_LCD, 10)
        draw_text(img, 44, y, what, (200, 200, 210), FONT_LCD, 10)
        y += 13
    recess(img, 1, 197, 77, 237)
    hazard_band(img, 1, 192, 77, 194)
    return img


def cold(t):
    t = np.clip(np.asarray(t, dtype=np.float64), 0, 1)[..., None]
    return np.array(COOLANT)[None, None, :] * (1 - t) + np.array((236, 244, 255))[None, None, :] * t


def title_text(img, cx, y, text, size, path=FONT_MONO, low=0.55, high=1.0, palette=thermal):
    """Big lettering filled with the heat palette, hot at the top, with a dark outline and shadow."""
    m = text_mask(text, path, size)
    x0, y0, x1, y1 = ink_box(m)
    x = cx - (x1 - x0 + 1) // 2 - x0
    h, w = img.shape[:2]
    full = np.zeros((h, w), dtype=bool)
    for yy in range(m.shape[0]):
        row = m[yy]
        ty = y + yy
        if 0 <= ty < h:
            for xx in np.nonzero(row)[0]:
                tx = x + xx
                if 0 <= tx < w:
                    full[ty, tx] = True
    thick = full | np.roll(full, 1, axis=1)
    shadow = np.roll(np.roll(thick, 2, axis=0), 2, axis=1)
    paint(img, dilate(shadow, 1), (4, 2, 8))
    paint(img, dilate(thick, 1) & ~thick, (20, 6, 10))
    ys, xs = grid(h, w)
    t = high - (high - low) * np.clip((ys - (y + y0)) / max(1, (y1 - y0)), 0, 1)
    col = palette(t)
    img[thick] = col[thick]
    return x + x0, y + y0, x + x1 + 1, y + y1


def rail_pipe(img, y_centre):
    """A horizontal coolant pipe across the screen: the menu buttons ride along it."""
    h, w = img.shape[:2]
    band = np.zeros((TILE, TILE), dtype=bool)
    band[9:14, :] = True
    strip = canvas(TILE, TILE, (0, 0, 0))
    mask_img = canvas(TILE, TILE, (0, 0, 0))
    ch = band
    piece = np.zeros((TILE, TILE, 3))
    piece[:] = (1, 1, 1)
    tile = canvas(TILE, TILE, KEY)
    draw_pipe(tile, ch, "steel", pattern=False)
    tile[ch] = COOLANT
    y0 = y_centre - 11
    for x in range(0, w, TILE):
        region = img[y0:y0 + TILE, x:x + TILE]
        t = tile[:, :region.shape[1]]
        keep = np.all(t == KEY, axis=-1)
        region[~keep] = t[~keep]


def menu_background():
    img = thermal_backdrop(W, H, 5, 0.05, 0.62, 0.62)
    ys, xs = grid(H, W)
    # darker around the edges so the buttons and title stand out
    vignette = 1.0 - 0.45 * (((xs - 160) / 160.0) ** 2 + ((ys - 120) / 120.0) ** 2)
    img *= np.clip(vignette, 0.35, 1.0)[..., None]
    paint(img, rect_mask(H, W, 0, 0, W - 1, 62), (12, 8, 20))
    hazard_band(img, 0, 62, W - 1, 65)
    title_text(img, 160, 4, "THERMAZE", 44)
    draw_text(img, 160, 48, "a pipe-laying puzzle of heat and coolant", (200, 190, 210), FONT_LCD, 10, anchor="ma")
    rail_pipe(img, 100)
    rail_pipe(img, 180)
    paint(img, rect_mask(H, W, 0, 224, W - 1, H - 1), (12, 8, 20))
    hazard_band(img, 0, 221, W - 1, 223)
    draw_text(img, 160, 226, "keys: P play   H help   S settings   E exit", (200, 200, 210), FONT_LCD, 10,
              anchor="ma")
    return img


# ---- buttons ----
def button(label, face, icon, w=76, h=40):
    img = canvas(w, h, KEY)
    body = rect_mask(h, w, 2, 0, w - 3, h - 1) | rect_mask(h, w, 0, 2, w - 1, h - 3) | rect_mask(h, w, 1, 1, w - 2,
                                                                                                   h - 2)
    paint(img, body, INK_DARK)
    inner = rect_mask(h, w, 2, 1, w - 3, h - 2) | rect_mask(h, w, 1, 2, w - 2, h - 3)
    paint(img, inner, METAL)
    paint(img, rect_mask(h, w, 2, 1, w - 3, 1), METAL_LIGHT)
    paint(img, rect_mask(h, w, 1, 2, 1, h - 3), METAL_LIGHT)
    paint(img, rect_mask(h, w, 2, h - 2, w - 3, h - 2), METAL_DARK)
    paint(img, rect_mask(h, w, w - 2, 2, w - 2, h - 3), METAL_DARK)
    paint(img, rect_mask(h, w, 4, 4, w - 5, h - 5), INK_DARK)
    ys, xs = grid(h, w)
    fill = rect_mask(h, w, 5, 5, w - 6, h - 6)
    grad = np.clip(1.15 - (ys - 5) / (h - 10) * 0.5, 0.5, 1.2)
    img[fill] = (np.array(face)[None, :] * grad[fill][:, None]).clip(0, 255)
    paint(img, rect_mask(h, w, 5, 5, w - 6, 5), tuple(min(255, c * 1.4 + 30) for c in face))
    icon(img, w // 2, 14)
    draw_text_outlined(img, w // 2, 29, label, (255, 255, 250), (10, 10, 14), FONT_MONO, 12, anchor="mm")
    return img


def icon_play(img, cx, cy):
    h, w = img.shape[:2]
    ys, xs = grid(h, w)
    tri = (xs >= cx - 4) & (xs <= cx + 5) & (np.abs(ys - cy) <= (cx + 5 - xs) * 0.6)
    paint(img, dilate(tri, 1) & ~tri, (10, 10, 14))
    paint(img, tri, (255, 255, 250))


def icon_help(img, cx, cy):
    m = text_mask("?", FONT_MONO, 20)
    x0, y0, x1, y1 = ink_box(m)
    x = cx - (x0 + x1 + 1) // 2
    y = cy - (y0 + y1 + 1) // 2
    h, w = img.shape[:2]
    full = np.zeros((h, w), dtype=bool)
    for yy, xx in zip(*np.nonzero(m)):
        if 0 <= y + yy < h and 0 <= x + xx < w:
            full[y + yy, x + xx] = True
    paint(img, dilate(full, 1) & ~full, (10, 10, 14))
    paint(img, full, (255, 255, 250))


def icon_gear(img, cx, cy):
    h, w = img.shape[:2]
    ys, xs = grid(h, w)
    r = np.sqrt((xs - cx) ** 2 + (ys - cy) ** 2)
    a = np.arctan2(ys - cy, xs - cx)
    teeth = (r <= 7.5) & (np.cos(a * 8) > 0.2)
    gear = ((r <= 5.6) | teeth) & (r > 2.2)
    paint(img, dilate(gear, 1) & ~gear, (10, 10, 14))
    paint(img, gear, (255, 255, 250))


def icon_exit(img, cx, cy):
    h, w = img.shape[:2]
    ys, xs = grid(h, w)
    r = np.sqrt((xs - cx) ** 2 + (ys - cy) ** 2)
    a = np.degrees(np.arctan2(ys - cy, xs - cx))
    ring = (r >= 4.5) & (r <= 7.0) & ~((a > -125) & (a < -55))
    bar = (np.abs(xs - cx) <= 1) & (ys >= cy - 8) & (ys <= cy)
    shape = ring | bar
    paint(img, dilate(shape, 1) & ~shape, (10, 10, 14))
    paint(img, shape, (255, 255, 250))


def small_button(label, face, w=60, h=22):
    img = canvas(w, h, KEY)
    body = rect_mask(h, w, 1, 0, w - 2, h - 1) | rect_mask(h, w, 0, 1, w - 1, h - 2)
    paint(img, body, INK_DARK)
    paint(img, rect_mask(h, w, 1, 1, w - 2, h - 2), METAL_LIGHT)
    paint(img, rect_mask(h, w, 2, 2, w - 2, h - 2), METAL_DARK)
    paint(img, rect_mask(h, w, 2, 2, w - 3, h - 3), face)
    paint(img, rect_mask(h, w, 2, 2, w - 3, 2), tuple(min(255, c * 1.4 + 30) for c in face))
    draw_text_outlined(img, w // 2, h // 2, label, (255, 255, 250), (10, 10, 14), FONT_MONO, 14, anchor="mm")
    return img


def yesno_box():
    w, h = 220, 100
    img = canvas(w, h, KEY)
    body = rect_mask(h, w, 2, 0, w - 3, h - 1) | rect_mask(h, w, 0, 2, w - 1, h - 3) | rect_mask(h, w, 1, 1,
                                                                                                   w - 2, h - 2)
    paint(img, body, INK_DARK)
    inner = rect_mask(h, w, 2, 2, w - 3, h - 3)
    paint(img, inner, METAL)
    paint(img, rect_mask(h, w, 2, 2, w - 3, 2), METAL_LIGHT)
    hazard_band(img, 3, 3, w - 4, 8)
    panel = rect_mask(h, w, 6, 11, w - 7, h - 6)
    paint(img, panel, (14, 14, 20))
    paint(img, rect_mask(h, w, 6, 11, w - 7, 11), (4, 4, 8))
    for x, y in [(3, h - 5), (w - 5, h - 5)]:
        rivet(img, x, y)
    return img


# ---- the settings screen ----
def settings_background():
    """The menu's heat backdrop, darker, under a title band; the rows are drawn over it by the game."""
    img = thermal_backdrop(W, H, 7, 0.04, 0.5, 0.45)
    paint(img, rect_mask(H, W, 0, 0, W - 1, 44), (12, 8, 20))
    hazard_band(img, 0, 45, W - 1, 47)
    title_text(img, 160, 4, "SETTINGS", 32)
    paint(img, rect_mask(H, W, 0, 224, W - 1, H - 1), (12, 8, 20))
    hazard_band(img, 0, 221, W - 1, 223)
    draw_text(img, 160, 226, "arrows choose and change   Return toggles   Esc back", (200, 200, 210), FONT_LCD,
              10, anchor="ma")
    return img


def settings_row(w=304, h=26):
    """The plate one setting sits on: a dark well with a metal rim, the value's well on its right."""
    img = canvas(w, h, KEY)
    paint(img, rect_mask(h, w, 0, 0, w - 1, h - 1), INK_DARK)
    paint(img, rect_mask(h, w, 1, 1, w - 2, h - 2), METAL)
    paint(img, rect_mask(h, w, 1, 1, w - 2, 1), METAL_LIGHT)
    paint(img, rect_mask(h, w, 1, h - 2, w - 2, h - 2), METAL_DARK)
    paint(img, rect_mask(h, w, 3, 3, w - 4, h - 4), (22, 22, 30))
    recess(img, 142, 4, 282, h - 5)
    for x in (5, 124):
        rivet(img, x, h // 2 - 1)
    return img


def bar_segment(lit, w=7, h=12):
    """One step of a volume bar: coolant blue when lit, a dim slot when not."""
    img = canvas(w, h, (8, 8, 12))
    ys, _ = grid(h, w)
    if lit:
        img[:, :] = cold(0.55 - 0.45 * ys / (h - 1))[0]
        paint(img, rect_mask(h, w, 0, 0, w - 1, 0), (236, 244, 255))
    else:
        paint(img, rect_mask(h, w, 1, 1, w - 2, h - 2), (30, 34, 48))
    return img


def arrow_button(direction, w=14, h=16):
    """A small metal button with a white triangle pointing left (-1) or right (+1)."""
    img = canvas(w, h, KEY)
    paint(img, rect_mask(h, w, 0, 0, w - 1, h - 1), INK_DARK)
    paint(img, rect_mask(h, w, 1, 1, w - 2, h - 2), METAL_LIGHT)
    paint(img, rect_mask(h, w, 2, 2, w - 2, h - 2), METAL_DARK)
    paint(img, rect_mask(h, w, 2, 2, w - 3, h - 3), METAL)
    ys, xs = grid(h, w)
    tip, base = (4, w - 5) if direction < 0 else (w - 5, 4)
    across = np.abs(ys - (h - 1) / 2.0)
    tri = (xs >= min(tip, base)) & (xs <= max(tip, base)) & (across <= np.abs(xs - tip) * 0.8 + 0.3)
    paint(img, dilate(tri, 1) & ~tri & rect_mask(h, w, 2, 2, w - 3, h - 3), INK_DARK)
    paint(img, tri, (255, 255, 250))
    return img


# ---- whole-screen and centred pictures ----
def framed_plate(w, h, seed, heat=(0.05, 0.45), darken=0.55):
    img = thermal_backdrop(w, h, seed, heat[0], heat[1], darken)
    paint(img, rect_mask(h, w, 0, 0, w - 1, h - 1) & ~rect_mask(h, w, 2, 2, w - 3, h - 3), METAL)
    paint(img, rect_mask(h, w, 0, 0, w - 1, 0), INK_DARK)
    paint(img, rect_mask(h, w, 0, h - 1, w - 1, h - 1), INK_DARK)
    paint(img, rect_mask(h, w, 0, 0, 0, h - 1), INK_DARK)
    paint(img, rect_mask(h, w, w - 1, 0, w - 1, h - 1), INK_DARK)
    return img


def text_block(img, x, y, lines, colour, size=10, path=FONT_LCD, spacing=None, anchor="la"):
    spacing = spacing or (13 if size == 10 else 18)
    for line in lines:
        draw_text(img, x, y, line, colour, path, size, anchor=anchor, shadow=(0, 0, 0))
        y += spacing
    return y


def end_picture(title, lines, seed, heat, title_heat, palette=thermal):
    w, h = 240, 140
    img = framed_plate(w, h, seed, heat)
    title_text(img, w // 2, 10, title, 28, low=title_heat[0], high=title_heat[1], palette=palette)
    y = text_block(img, w // 2, 56, lines, (235, 235, 240), anchor="ma")
    draw_text(img, w // 2, h - 18, "press a key or button to go on", (250, 190, 60), FONT_LCD, 10, anchor="ma",
              shadow=(0, 0, 0))
    return img


def splash():
    img = thermal_backdrop(W, H, 41, 0.02, 0.35, 0.5)
    ys, xs = grid(H, W)
    # the studio mark: a V drawn as a coolant pipe
    channel = np.zeros((H, W), dtype=bool)
    for t in np.linspace(0, 1, 400):
        for (x0, y0, x1, y1) in [(130, 60, 160, 130), (160, 130, 190, 60)]:
            x = int(round(x0 + (x1 - x0) * t))
            y = int(round(y0 + (y1 - y0) * t))
            channel[y - 3:y + 4, x - 3:x + 4] = True
    walls = dilate(channel, 4) & ~channel
    paint(img, dilate(channel, 5) & ~dilate(channel, 4), INK_DARK)
    paint(img, walls, (170, 176, 190))
    paint(img, dilate(channel, 1) & walls, (110, 116, 128))
    paint(img, channel, COOLANT)
    title_text(img, 160, 146, "VARNOK", 36, low=0.5, high=0.95)
    draw_text(img, 160, 196, "presents", (220, 220, 230), FONT_LCD, 14, anchor="ma", shadow=(0, 0, 0))
    return img


def splash2():
    img = thermal_backdrop(W, H, 43, 0.1, 0.8, 0.75)
    # a strip of pipes across the middle, the coolant half-way through
    y0 = 150
    paint(img, rect_mask(H, W, 0, y0 - 4, W - 1, y0 + TILE + 3), (12, 10, 18))
    kinds = ["horizontal", "horizontal", "cross", "horizontal", "horizontal", "horizontal", "cross", "horizontal",
             "horizontal", "horizontal", "horizontal", "horizontal", "horizontal", "horizontal"]
    colours = ["blue", "blue", "blue", "green", "green", "yellow", "yellow", "red", "red", "blue", "blue", "green",
               "yellow", "red"]
    for i in range(W // TILE + 1):
        tile = pipe_tile(kinds[i % len(kinds)], colours[i % len(colours)])
        if i < 6:
            tile[np.all(tile == (22, 19, 27), axis=-1) & rect_mask(TILE, TILE, 0, 9, 23, 13)] = COOLANT
        x = i * TILE - 8
        xa, xb = max(0, x), min(W, x + TILE)
        img[y0:y0 + TILE, xa:xb] = tile[:, xa - x:xb - x]
    title_text(img, 160, 36, "THERMAZE", 52)
    draw_text(img, 160, 104, "Lay the pipes. Cool the coolant.", (240, 240, 245), FONT_LCD, 14, anchor="ma",
              shadow=(0, 0, 0))
    draw_text(img, 160, 122, "Keep every front below 2000.", (240, 240, 245), FONT_LCD, 14, anchor="ma",
              shadow=(0, 0, 0))
    return img


def win_picture():
    img = thermal_backdrop(W, H, 47, 0.05, 0.5, 0.6)
    ys, xs = grid(H, W)
    # a cold core: the whole campaign cooled down
    r = np.sqrt((xs - 160) ** 2 + (ys - 132) ** 2)
    cold = np.clip(1.0 - r / 150.0, 0, 1)
    img = img * (1 - cold[..., None] * 0.6) + np.array(COOLANT)[None, None, :] * cold[..., None] * 0.6
    paint(img, rect_mask(H, W, 0, 0, W - 1, H - 1) & ~rect_mask(H, W, 2, 2, W - 3, H - 3), METAL)
    title_text(img, 160, 14, "CAMPAIGN", 36)
    title_text(img, 160, 52, "COMPLETE", 36)
    lines = ["All 100 levels cooled down to 0.", "The plant is safe, and the score is yours.",
             "Won levels can still be replayed", "for fewer points each time."]
    text_block(img, 160, 112, lines, (240, 240, 245), anchor="ma")
    for i, colour in enumerate(["blue", "green", "yellow", "red"]):
        tile = pipe_tile("cross", colour)
        x = 160 - 2 * TILE - 12 + i * (TILE + 8)
        img[172:172 + TILE, x:x + TILE] = tile
    draw_text(img, 160, 214, "press a key or button", (250, 190, 60), FONT_LCD, 10, anchor="ma", shadow=(0, 0, 0))
    return img


def icon(size=32):
    """The window icon at 32 x 32; other sizes draw the same thermometer on the same backdrop, for desktops."""
    backdrop = thermal_backdrop(32, 32, 51, 0.25, 0.9, 1.0)
    img = backdrop if size == 32 else np.array(to_image(backdrop).resize((size, size), Image.BILINEAR),
                                                 dtype=np.float64)
    scale = size / 32

    def centre(v):
        return (v + 0.5) * scale - 0.5

    def box(x0, y0, x1, y1):
        return rect_mask(size, size, round(x0 * scale), round(y0 * scale), round((x1 + 1) * scale) - 1,
                         round((y1 + 1) * scale) - 1)

    line = max(1, round(scale))
    paint(img, box(0, 0, 31, 31) & ~rect_mask(size, size, line, line, size - 1 - line, size - 1 - line), INK_DARK)
    # a thermometer: bulb full of coolant
    bulb = disk_mask(size, size, centre(16), centre(24), 5.2 * scale)
    stem = box(13, 4, 19, 22)
    body = bulb | stem
    paint(img, dilate(body, line) & ~body, INK_DARK)
    paint(img, body, (230, 232, 240))
    core = disk_mask(size, size, centre(16), centre(24), 3.4 * scale) | box(15, 10, 17, 22)
    paint(img, core, COOLANT)
    for y in (8, 12, 16, 20):
        paint(img, box(18, y, 19, y), INK_DARK)
    return img


DESKTOP_ICON_SIZES = (32, 48, 64, 128, 256)


def make_icons():
    """The desktop's icons (hicolor theme sizes), the 32 x 32 one also the handheld menu's: installed beside the
    game, never loaded by it."""
    for size in DESKTOP_ICON_SIZES:
        save_png(icon(size), f"icons/{size}x{size}/thermaze.png")


def make():
    save_png(play_background(), "images/backgrounds/play.png")
    save_png(menu_background(), "images/backgrounds/menu.png")
    save_png(chooser_background(), "images/backgrounds/chooser.png")
    save_png(canvas(TILE, TILE, KEY), "images/backgrounds/transparent.png")
    save_png(yesno_box(), "images/backgrounds/yesno.png")
    save_png(end_picture("COMPLETED", ["Every coolant front is at 0.", "The next level is open on the map."], 61,
                         (0.05, 0.3), (0.0, 1.0), cold), "images/backgrounds/completed.png")
    save_png(win_picture(), "images/backgrounds/win.png")
    save_png(end_picture("GAME OVER", ["The coolant stopped above 0.", "This level's points are lost."], 63,
                         (0.1, 0.5), (0.45, 0.8)), "images/gameover.png")
    save_png(end_picture("OVERHEATED", ["A coolant front reached 2000.", "This level's points are lost."], 65,
                         (0.4, 0.9), (0.6, 1.0)), "images/overheated.png")
    save_png(splash(), "images/splash.png")
    save_png(splash2(), "images/splash2.png")
    save_png(button("PLAY", (40, 140, 60), icon_play), "images/buttons/play.png")
    save_png(button("HELP", (50, 90, 170), icon_help), "images/buttons/help.png")
    save_png(button("SETTINGS", (96, 100, 112), icon_gear), "images/buttons/settings.png")
    save_png(button("EXIT", (170, 40, 34), icon_exit), "images/buttons/exit.png")
    save_png(small_button("YES", (40, 140, 60)), "images/buttons/yes.png")
    save_png(small_button("NO", (170, 40, 34)), "images/buttons/no.png")
    save_png(small_button("BACK", (96, 100, 112)), "images/buttons/back.png")
    save_png(arrow_button(-1), "images/buttons/left.png")
    save_png(arrow_button(+1), "images/buttons/right.png")
    save_png(settings_background(), "images/backgrounds/settings.png")
    save_png(settings_row(), "images/settings/row.png")
    save_png(bar_segment(True), "images/settings/bar-on.png")
    save_png(bar_segment(False), "images/settings/bar-off.png")
    save_bmp(icon(), "images/thermaze.bmp")
