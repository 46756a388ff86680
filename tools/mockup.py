#!/usr/bin/python3
"""Puts the data files together the way the game shows them, to look at them as a player would:
a contact sheet of every picture and mock-ups of the play screen, a notice, the question box, the menu,
the map, a help page and an end picture, composed at the positions the screens use.

    /usr/bin/python3 tools/mockup.py [output folder]      (default /tmp/thermaze-mockups)

The pictures are written at twice their size, nearest neighbour, so single pixels stay visible.
Nothing it writes belongs in the repository.
"""
import glob
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from tools.datagen.common import COOLANT, DATA, FONT_GAME_LCD, KEY, TILE, key_mask, text_mask, to_image  # noqa: E402
from tools.datagen.compose import blit, centre_blit, dim, load, piece, scale_copy  # noqa: E402
from tools.datagen.pipes import LEFT, RIGHT, UP, DOWN, CENTRE  # noqa: E402

W, H = 320, 240
NEEDLE = (82, 223, 255)   # 0x123456FF's low 16 bits on a 5-6-5 display


def to565(img):
    """What the 16-bit display shows."""
    a = np.clip(np.rint(img), 0, 255).astype(np.int32)
    r, g, b = a[..., 0] >> 3, a[..., 1] >> 2, a[..., 2] >> 3
    return np.stack([(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)], axis=-1).astype(np.float64)


def render_text(img, text, colour, size, x, y):
    """TTF_RenderText_Solid blitted with its top-left at (x, y)."""
    m = text_mask(text, FONT_GAME_LCD, size)
    ys, xs = np.nonzero(m)
    for yy, xx in zip(ys, xs):
        if 0 <= y + yy < img.shape[0] and 0 <= x + xx < img.shape[1]:
            img[y + yy, x + xx] = colour


def text_box(text, size):
    m = text_mask(text, FONT_GAME_LCD, size)
    return m.shape[1] - 4, m.shape[0]


def label(img, bg_x, bg_y, bg_w, bg_h, text, colour, size=14):
    """A Label: the text centred on its background picture."""
    tw, th = text_box(text, size)
    render_text(img, text, colour, size, bg_x + bg_w // 2 - tw // 2, bg_y + bg_h // 2 - th // 2)


def draw_line(img, x1, y1, x2, y2, colour):
    """The game's DrawLine: a sloping line includes its first end and stops one step short of the second."""
    def put(x, y):
        if 0 <= x < img.shape[1] and 0 <= y < img.shape[0]:
            img[y, x] = colour
    if y1 == y2:
        for x in range(min(x1, x2), max(x1, x2) + 1):
            put(x, y1)
    elif x1 == x2:
        for y in range(min(y1, y2), max(y1, y2) + 1):
            put(x1, y)
    elif abs(y1 - y2) < abs(x1 - x2):
        step = 1 if x2 > x1 else -1
        k = 0
        while x1 + k != x2:
            put(x1 + k, int(y1 + k / (x2 - x1) * (y2 - y1)))
            k += step
    else:
        step = 1 if y2 > y1 else -1
        k = 0
        while y1 + k != y2:
            put(int(x1 + k / (y2 - y1) * (x2 - x1)), y1 + k)
            k += step


def meter(img, temps, x=32, y=30):
    m = load("images/backgrounds/tempmeter.png")
    blit(img, m, x, y)
    w, h = m.shape[1], m.shape[0]
    for t in temps:
        a = math.radians(t / 2000.0 * 250 - 215)
        draw_line(img, x + w // 2, y + h // 2, x + w // 2 + int((w // 2) * math.cos(a)),
                  y + h // 2 + int((h // 2) * math.sin(a)), NEEDLE)


def timer(img, fraction, x=6, y=48):
    t = load("images/backgrounds/timer.png")
    blit(img, t, x, y)
    w, h = t.shape[1], t.shape[0]
    m = w // 5
    f = int(h * fraction)
    if f:
        img[y + h - f:y + h, x + m:x + w - m] = COOLANT


def score_plain(img, score):
    s = load("images/backgrounds/score.png")
    blit(img, s, 0, 0)
    label(img, 0, 0, s.shape[1], s.shape[0], str(score), (0, 255, 0))


def score_notice(img, caption, amount, phase_odd):
    s = load("images/backgrounds/score.png")
    blit(img, s, 0, 0)
    sw, sh = s.shape[1], s.shape[0]
    if phase_odd:
        pic = load("images/bonus.png" if amount > 0 else "images/penalty.png")
        blit(img, pic, sw // 2 - pic.shape[1] // 2, sh // 2 - pic.shape[0] // 2)
    else:
        tw, th = text_box(caption, 14)
        render_text(img, caption, (0, 255, 0), 14, sw // 2 - tw // 2, sh // 2 - th // 2)
    number = f"minus {-amount}" if amount < 0 else str(amount)
    tw, th = text_box(number, 10)
    render_text(img, number, (0, 255, 0), 10, sw // 2 - tw // 2, 0)


def queue(img, names, current):
    q = load("images/queue.png")
    qx, qy, qw, qh = 32, 80, q.shape[1], q.shape[0]
    blit(img, q, qx, qy)
    for i, name in enumerate(names, start=1):
        blit(img, piece(name), qx + qw // 2 - TILE // 2, qy + qh - i * TILE)
    blit(img, piece(current), qx + qw // 2 - TILE // 2, qy + qh)
    frame = load("images/animations/cursor-05.png")
    centre_blit(img, frame, qx + qw // 2, qy + qh + frame.shape[0] // 2)


LEVEL = {
    # (column, row): (piece, [(entry, progress)])
    (2, 4): ("startr", [(CENTRE, 1.0)]),
    (3, 4): ("horizontal-blue", [(LEFT, 1.0)]),
    (4, 4): ("llcorner-blue", [(LEFT, 1.0)]),
    (4, 5): ("vertical-green", [(UP, 1.0)]),
    (4, 6): ("urcorner-blue", [(UP, 0.45)]),
    (5, 6): ("horizontal-yellow", []),
    (6, 6): ("cross-red", []),
    (6, 5): ("vertical-blue", []),
    (6, 2): ("lr-green", []),
    (7, 6): ("rl-yellow", []),
    (3, 2): ("rock", []),
    (5, 1): ("ulcorner-red", []),
    (1, 8): ("du-blue", []),
    (8, 3): ("lrcorner-green", []),
}


def play_screen(with_cursor=True):
    img = load("images/backgrounds/play.png")
    for c in range(10):
        for r in range(10):
            name, fills = LEVEL.get((c, r), ("empty", []))
            blit(img, piece(name, fills), 80 + c * TILE, r * TILE)
    # the shield over the preset one-way pipe
    blit(img, load("images/animations/shield-06.png"), 80 + 6 * TILE, 2 * TILE)
    # the coolant front, half-way into the corner at (4, 6), entering from the top
    ball = load("images/ball.png")
    x, y = 80 + 4 * TILE, 6 * TILE
    centre_blit(img, ball, x + 11, y + int(24 * 0.45))
    # an unused piece marked at the end
    if with_cursor:
        cur = scale_copy(load("images/animations/cursor-09.png"), 0.7)
        prev = scale_copy(piece("horizontal-blue"), 0.6)
        cx, cy = 80 + int(7.5 * TILE), int(3.5 * TILE)
        centre_blit(img, cur, cx, cy)
        centre_blit(img, prev, cx, cy)
    score_plain(img, 2350)
    meter(img, [640])
    timer(img, 1.0)
    queue(img, ["cross-blue", "llcorner-green", "vertical-blue", "urcorner-blue", "horizontal-green"],
          "horizontal-blue")
    return img


def with_notice(img, caption, amount, odd):
    img = img.copy()
    score_notice(img, caption, amount, odd)
    return img


def with_dialog(img):
    img = img.copy()
    box = load("images/backgrounds/yesno.png")
    yes, no = load("images/buttons/yes.png"), load("images/buttons/no.png")
    bw, bh = box.shape[1], box.shape[0]
    rx, ry = 160 - bw // 2, 120 - bh // 2
    blit(img, box, rx, ry)
    h = yes.shape[0]
    yes_x, yes_y = rx + bw // 4 - yes.shape[1] // 2, ry + bh - 3 * h // 2 - h // 2
    no_x = rx + 3 * bw // 4 - no.shape[1] // 2
    tw, th = text_box("Leave game?", 14)
    render_text(img, "Leave game?", (10, 255, 50), 14, rx + bw // 2 - tw // 2, (ry + yes_y - th) // 2 + 0)
    # the game centres the question between the dialog's top and the buttons' top as (top + buttons - h) / 2
    warning = "WARNING! The game is NOT paused!"
    tw, th = text_box(warning, 10)
    render_text(img, warning, (255, 0, 0), 10, rx + bw // 2 - tw // 2, (yes_y + h + ry + bh - th) // 2)
    blit(img, yes, yes_x, yes_y)
    blit(img, no, no_x, yes_y)
    return img


def menu(t_ms=2600):
    img = load("images/backgrounds/menu.png")
    buttons = [("exit", 240, 160, 3200), ("help", 80, 160, 1600), ("play", 80, 80, 800), ("settings", 240, 80, 2400)]
    q, amp = 1000, 80
    for name, bx, by, delay in buttons:
        t = (t_ms - delay) % (4 * q)
        if t < q:
            off = amp * t // q
        elif t < 3 * q:
            off = int(amp * (2 * q - t) / q)
        else:
            off = int(amp * (t - 4 * q) / q)
        blit(img, load(f"images/buttons/{name}.png"), bx + off, by)
    return img


CAMPAIGN = [((0, 0), "horizontal-blue"), ((1, 0), "horizontal-blue"), ((2, 0), "llcorner-blue"),
            ((2, 1), "vertical-blue"), ((2, 2), "vertical-blue"), ((2, 3), "ulcorner-blue"),
            ((1, 3), "urcorner-blue"), ((1, 2), "vertical-green"), ((1, 1), "llcorner-green"),
            ((0, 1), "lrcorner-green"), ((0, 2), "vertical-green"), ((0, 3), "vertical-green")]


def map_screen(won=7, logo_frame=12):
    img = load("images/backgrounds/chooser.png")
    for n, ((x, y), icon) in enumerate(CAMPAIGN):
        pic = piece(icon)
        cell = img[y * TILE:(y + 1) * TILE, 80 + x * TILE:80 + (x + 1) * TILE]
        if n < won:
            cell[:] = pic
        elif n == won:
            cell[:] = dim(pic, cell)
    (cx, cy), _ = CAMPAIGN[won]
    blit(img, load("images/animations/cursor-03.png"), 80 + cx * TILE, cy * TILE)
    t = load("images/backgrounds/transparent.png")
    label(img, 40, 195, t.shape[1], t.shape[0], "Score:", (255, 255, 255))
    label(img, 40, 210, t.shape[1], t.shape[0], "normal", (255, 255, 255))
    base = load("images/pipes/cursor.png")
    lx, ly = 40 - base.shape[1] // 2, base.shape[0] // 2
    blit(img, base, lx, ly)
    centre_blit(img, load(f"images/animations/logo-{logo_frame:02d}.png"), lx + base.shape[1] // 2,
                ly + base.shape[0] // 2)
    return img


def overlay(under, relpath):
    img = under.copy()
    pic = load(relpath)
    blit(img, pic, 160 - pic.shape[1] // 2, 120 - pic.shape[0] // 2)
    return img


def save(img, folder, name, scale=2):
    im = to_image(to565(img))
    im = im.resize((im.width * scale, im.height * scale), Image.NEAREST)
    im.save(os.path.join(folder, name))


def contact_sheet(folder):
    files = sorted(glob.glob(os.path.join(DATA, "images", "**", "*.png"), recursive=True))
    files.append(os.path.join(DATA, "images", "thermaze.bmp"))
    small = [f for f in files if Image.open(f).width <= 80 and Image.open(f).height <= 48]
    large = [f for f in files if f not in small]
    tiny_font = ImageFont.truetype(FONT_GAME_LCD, 10)
    for part, names, cols, scale in (("small", small, 12, 2), ("large", large, 4, 1)):
        cells = []
        for f in names:
            im = Image.open(f).convert("RGB")
            cells.append((os.path.relpath(f, os.path.join(DATA, "images")), im.resize((im.width * scale,
                                                                                     im.height * scale),
                                                                                    Image.NEAREST)))
        cw = max(c[1].width for c in cells) + 8
        ch = max(c[1].height for c in cells) + 20
        rows = (len(cells) + cols - 1) // cols
        sheet = Image.new("RGB", (cols * cw, rows * ch), (70, 70, 78))
        d = ImageDraw.Draw(sheet)
        d.fontmode = "1"
        for i, (name, im) in enumerate(cells):
            x, y = (i % cols) * cw + 4, (i // cols) * ch + 4
            sheet.paste(im, (x, y))
            d.text((x, y + im.height + 1), name[-24:], font=tiny_font, fill=(230, 230, 230))
        sheet.save(os.path.join(folder, f"contact-{part}.png"))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/tmp/thermaze-mockups"
    os.makedirs(folder, exist_ok=True)
    contact_sheet(folder)
    play = play_screen()
    save(play, folder, "play.png")
    save(with_notice(play, "12 yellows", 12000, False), folder, "play-notice-caption.png")
    save(with_notice(play, "Unused", -150, True), folder, "play-notice-picture.png")
    save(with_dialog(play), folder, "play-leave-dialog.png")
    save(overlay(play, "images/gameover.png"), folder, "play-gameover.png")
    save(overlay(play, "images/help/level1-2.png"), folder, "play-level-help.png")
    save(menu(), folder, "menu.png")
    save(overlay(menu(), "images/help/mainhelp.png"), folder, "menu-help.png")
    save(map_screen(), folder, "map.png")
    save(map_screen(0, 25), folder, "map-start.png")
    print(folder)


if __name__ == "__main__":
    main()
