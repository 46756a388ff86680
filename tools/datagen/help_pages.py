"""Help pages: pictures with text in the game's own fonts, true to the rules the game plays by."""
import numpy as np

from .common import (COOLANT, FONT_LCD, FONT_MONO, KEY, TILE, canvas, draw_text, grid, paint, rect_mask,
                     save_png, text_size, wrap)
from .compose import blit, enlarge, load, piece, scale_copy
from .instruments import INK_DARK, METAL, METAL_DARK, METAL_LIGHT
from .screens import hazard_band, title_text

PW, PH = 300, 220
MARGIN = 10
BODY = (226, 228, 236)
ACCENT = (250, 190, 60)
SOFT = (160, 164, 178)
LINE = 11
COLOUR_INK = {"blue": (140, 180, 250), "green": (120, 220, 110), "yellow": (255, 224, 80), "red": (255, 110, 80)}


class Page:
    def __init__(self, title, footer="press a key, click or button 2 to go on"):
        img = canvas(PW, PH, (16, 16, 22))
        ys, xs = grid(PH, PW)
        paint(img, (ys % 2 == 0) & rect_mask(PH, PW, 0, 0, PW - 1, PH - 1), (18, 18, 25))
        # frame
        paint(img, rect_mask(PH, PW, 0, 0, PW - 1, PH - 1) & ~rect_mask(PH, PW, 3, 3, PW - 4, PH - 4), METAL)
        paint(img, rect_mask(PH, PW, 0, 0, PW - 1, 0) | rect_mask(PH, PW, 0, 0, 0, PH - 1), METAL_LIGHT)
        paint(img, rect_mask(PH, PW, 0, PH - 1, PW - 1, PH - 1) | rect_mask(PH, PW, PW - 1, 0, PW - 1, PH - 1),
              INK_DARK)
        paint(img, rect_mask(PH, PW, 3, 3, PW - 4, 3) | rect_mask(PH, PW, 3, 3, 3, PH - 4), INK_DARK)
        # title bar
        paint(img, rect_mask(PH, PW, 4, 4, PW - 5, 21), (10, 8, 16))
        hazard_band(img, 4, 22, PW - 5, 24)
        title_text(img, PW // 2, 3, title, 16, low=0.55, high=0.98)
        draw_text(img, PW // 2, PH - 17, footer, ACCENT, FONT_LCD, 10, anchor="ma")
        self.img = img
        self.y = 30
        self.last_gap = 0

    def para(self, text, x=MARGIN, width=PW - 2 * MARGIN, colour=BODY, gap=4, size=10):
        for line in wrap(text, width, FONT_LCD, size):
            draw_text(self.img, x, self.y, line, colour, FONT_LCD, size)
            self.y += LINE if size == 10 else 17
        self.y += gap
        self.last_gap = gap
        return self

    def text_at(self, x, y, text, colour=BODY, size=10, anchor="la", path=FONT_LCD):
        draw_text(self.img, x, y, text, colour, path, size, anchor=anchor)

    def picture(self, pic, x, y, frame=True):
        h, w = pic.shape[:2]
        if frame:
            paint(self.img, rect_mask(PH, PW, x - 1, y - 1, x + w, y + h), INK_DARK)
        blit(self.img, pic, x, y)

    def save(self, name):
        if self.y - self.last_gap > PH - 20:
            raise ValueError(f"help page {name}: the text runs into the footer ({self.y})")
        save_png(self.img, f"images/help/{name}")


def tile_row(names, fills=None):
    fills = fills or [()] * len(names)
    row = np.zeros((TILE, TILE * len(names), 3))
    for i, (name, fill) in enumerate(zip(names, fills)):
        row[:, i * TILE:(i + 1) * TILE] = piece(name, fill)
    return row


def board_crop(cells, cols, rows):
    """A few board cells: cells maps (c, r) to (piece name, fills)."""
    img = np.zeros((rows * TILE, cols * TILE, 3))
    for c in range(cols):
        for r in range(rows):
            name, fill = cells.get((c, r), ("empty", ()))
            img[r * TILE:(r + 1) * TILE, c * TILE:(c + 1) * TILE] = piece(name, fill)
    return img


def arrow_right(img, x, y, colour=ACCENT, length=10):
    img[y, x:x + length] = colour
    for k in range(1, 4):
        img[y - k, x + length - 1 - k] = colour
        img[y + k, x + length - 1 - k] = colour


L, R, U, D, C = "Left", "Right", "Up", "Down", "Centre"
FULL = 1.0


# ---- the general help: four pages ----
def main_1():
    p = Page("THE GOAL")
    p.para("Hot coolant waits in the start tiles. When the timer runs out it leaves them and runs through "
           "every pipe it can reach, one tile every 3 seconds.")
    p.para("Lay pipes so that every coolant front has cooled down to 0 when it can go no further. Then the "
           "level is won, and the next level opens on the map.")
    row = tile_row(["startr", "horizontal-blue", "horizontal-blue", "horizontal-blue", "horizontal-blue", "empty"],
                   [((C, FULL),), ((L, FULL),), ((L, FULL),), ((L, FULL),), ((L, 0.6),), ()])
    x0 = (PW - row.shape[1]) // 2
    p.picture(row, x0, p.y + 10)
    p.text_at(x0, p.y, "500", SOFT)
    for i, t in enumerate(["400", "300", "200", "100", "0"]):
        p.text_at(x0 + i * TILE + 12, p.y + 36, t, ACCENT if t == "0" else BODY, anchor="ma")
    p.y += 52
    p.para("The start tile and every blue pipe cool it by 100. A front that reaches 2000 overheats: the "
           "level is lost at once.")
    p.save("mainhelp.png")


def main_2():
    p = Page("LAYING PIECES")
    strip = load("images/queue.png")
    pieces = ["vertical-blue", "llcorner-blue", "horizontal-blue", "urcorner-blue", "cross-blue"]
    for i, name in enumerate(pieces, start=1):
        blit(strip, piece(name), 12, strip.shape[0] - i * TILE)
    p.picture(strip, MARGIN, 30, frame=False)
    laid = piece("ulcorner-blue")
    cursor = load("images/pipes/cursor.png")
    blit(laid, cursor, 0, 0)
    p.picture(laid, MARGIN + 12, 30 + 128 + 4, frame=False)
    x = MARGIN + 56
    w = PW - x - MARGIN
    p.para("The queue deals five pieces; the same kind never comes twice in a row. The framed piece below "
           "it is the one you lay next.", x, w)
    p.para("You have 25 seconds before the coolant starts, and you may go on laying while it runs.", x, w)
    p.para("Laying on an empty cell is free. Laying over a piece you laid costs half its value, and only "
           "while your score can pay for it.", x, w)
    row = tile_row(["rock", "startu", "vertical-blue"])
    shield = load("images/animations/shield-09.png")
    blit(row, shield, 2 * TILE, 0)
    p.picture(row, x, p.y + 1)
    p.para("Rocks, start tiles, shielded pieces and pipes the coolant has entered stay put.",
           x + 3 * TILE + 6, w - 3 * TILE - 6)
    p.save("mainhelp-2.png")


def main_3():
    p = Page("COOLANT AND COLOURS")
    rows = [("blue", "BLUE", "cools by 100 a tile; smooth pipe"),
            ("green", "GREEN", "cools by 50, twice as slow; ribbed"),
            ("yellow", "YELLOW", "keeps the temperature; striped"),
            ("red", "RED", "heats by 100 a tile; finned")]
    y = p.y
    for colour, label, text in rows:
        tile = piece(f"horizontal-{colour}")
        p.picture(tile, MARGIN, y)
        p.text_at(MARGIN + 30, y + 12, label, COLOUR_INK[colour], anchor="lm")
        p.text_at(MARGIN + 70, y + 12, text, BODY, anchor="lm")
        y += TILE + 2
    p.y = y + 1
    p.para("The corner mark tells them apart too: down = cools, diamond = green, ring = yellow, up = heats.",
           colour=SOFT, gap=3)
    p.para("The dial shows each front from 0 to 2000 and beeps from 1800; at 2000 the level is lost. When the "
           "coolant can go no further, the run ends: won if every front is at 0.")
    p.save("mainhelp-3.png")


def main_4():
    p = Page("SCORING AND CONTROLS")
    p.para("Tile values: blue 100, green 50, yellow 300, red 1000. Crossing a pipe the coolant ran through "
           "before: 5 times its value.", gap=2)
    cols = [MARGIN, MARGIN + 112, MARGIN + 152, MARGIN + 196, MARGIN + 240]
    heads = ["Runs in a row:", "3", "6", "9", "12"]
    table = [("green", ["150", "450", "600", "1000"]), ("yellow", ["1800", "5400", "7200", "12000"]),
             ("red", ["9000", "27000", "36000", "60000"])]
    for x, head in zip(cols, heads):
        p.text_at(x, p.y, head, SOFT)
    p.y += LINE
    for colour, values in table:
        p.text_at(cols[0] + 10, p.y, colour, COLOUR_INK[colour])
        for x, v in zip(cols[1:], values):
            p.text_at(x, p.y, v, BODY)
        p.y += LINE
    p.y += 2
    p.para("Chains of 30, 50 and 66 tiles: 5000, 12000 and 20000. Unused: at the end, each piece you laid "
           "that the coolant never entered costs half its value.", gap=5)
    paint(p.img, rect_mask(PH, PW, MARGIN - 2, p.y - 2, PW - MARGIN + 1, p.y + 3 * LINE + 1), (8, 8, 12))
    keys = [[("Arrows, mouse, touch", 0), ("move", 112), ("Return, Space, click", 150), ("lay", 262)],
            [("Tab", 0), ("hurry the coolant", 24), ("P", 150), ("pause", 160), ("Q", 202), ("leave", 212)],
            [("Gamepad", 0), ("stick moves, 2 lays, 0 4 5 hurry, 6 leaves", 50)]]
    for row in keys:
        for i, (text, dx) in enumerate(row):
            p.text_at(MARGIN + dx, p.y, text, ACCENT if i % 2 == 0 else BODY)
        p.y += LINE
    p.last_gap = 0
    p.save("mainhelp-4.png")


# ---- level 1: a walk through the first level ----
def level1_1():
    p = Page("LEVEL 1: FIRST PIPES", "press a key, click or button 2 to go on  (1/5)")
    p.para("The board has 10 x 10 cells. Somewhere inside it stands a start tile: a tank full of coolant "
           "at 500.")
    big = enlarge(piece("startr"), 3)
    p.picture(big, MARGIN + 10, p.y + 4)
    x = MARGIN + 96
    p.y += 6
    p.para("Its outlet and the yellow arrow show the side the coolant leaves by.", x, PW - x - MARGIN)
    p.para("Build a pipe from that side. The coolant runs only through pipes that meet: an open end or "
           "an empty cell stops it.", x, PW - x - MARGIN)
    p.y = 30 + 3 * LINE + 4 + 72 + 12
    p.para("Level 1 deals straight pipes and corners, all blue.", colour=SOFT)
    p.save("level1-1.png")


def level1_2():
    p = Page("LEVEL 1: THE QUEUE", "press a key, click or button 2 to go on  (2/5)")
    strip = load("images/backgrounds/play.png")[76:240, 0:80]
    q = load("images/queue.png")
    for i, name in enumerate(["horizontal-blue", "llcorner-blue", "vertical-blue", "urcorner-blue", "lrcorner-blue"],
                             start=1):
        blit(q, piece(name), 12, q.shape[0] - i * TILE)
    blit(strip, q, 32, 4)
    blit(strip, piece("ulcorner-blue"), 44, 132)
    blit(strip, load("images/pipes/cursor.png"), 44, 132)
    p.picture(strip, MARGIN, 30)
    x = MARGIN + 92
    w = PW - x - MARGIN
    p.para("The queue on the left shows the pieces to come. The framed piece below it is yours to lay.", x, w)
    p.para("Move the cursor with the arrow keys, the mouse or a touch. Lay the piece with Return, Space or "
           "a click.", x, w)
    p.para("A small copy of the piece follows the cursor.", x, w, colour=SOFT)
    p.save("level1-2.png")


def level1_3():
    p = Page("LEVEL 1: THE TIMER", "press a key, click or button 2 to go on  (3/5)")
    timer = load("images/backgrounds/timer.png")
    h = timer.shape[0]
    f = h * 15 // 25
    timer[h - f:, 4:16] = COOLANT
    # the top and the bottom of the bar; the middle is left out to fit the page
    short = np.concatenate([timer[:36], timer[h - 128:]], axis=0)
    short[36, :] = INK_DARK
    p.picture(short, MARGIN + 8, 30, frame=False)
    x = MARGIN + 44
    w = PW - x - MARGIN
    p.para("The bar on the left fills in 25 seconds. When it is full, the alarm sounds and the coolant "
           "leaves the start tile.", x, w)
    p.para("It takes 3 seconds to cross a tile. Pieces can still be laid while it runs, but not on a "
           "pipe it has entered.", x, w)
    p.para("Once the coolant runs, Tab (or gamepad button 0, 4 or 5) hurries it on to the end.", x, w)
    p.para("P pauses the game; Q asks whether to leave the level.", x, w, colour=SOFT)
    p.save("level1-3.png")


def level1_4():
    p = Page("LEVEL 1: COOL IT TO 0", "press a key, click or button 2 to go on  (4/5)")
    p.para("The start tile and every blue pipe cool the coolant by 100. From 500, the start tile and four "
           "blue pipes bring it down to 0.")
    row = tile_row(["startd", "vertical-blue", "urcorner-blue", "horizontal-blue", "llcorner-blue"],
                   [((C, FULL),), ((U, FULL),), ((U, FULL),), ((L, FULL),), ((L, 0.7),)])
    # lay the row out as a path: down, down, then right, right, then down
    x0, y0 = MARGIN + 20, p.y + 2
    spots = [(0, 0), (0, 1), (0, 2), (1, 2), (2, 2)]
    for (cx, cy), i in zip(spots, range(5)):
        p.picture(row[:, i * TILE:(i + 1) * TILE], x0 + cx * TILE, y0 + cy * TILE, frame=False)
    temps = ["400", "300", "200", "100", "0"]
    for (cx, cy), t in zip(spots, temps):
        if cx == 0:
            p.text_at(x0 - 4, y0 + cy * TILE + 12, t, BODY, anchor="ra")
    p.text_at(x0 + 1 * TILE + 12, y0 + 3 * TILE + 2, "100", BODY, anchor="ma")
    p.text_at(x0 + 2 * TILE + 12, y0 + 3 * TILE + 2, "0", ACCENT, anchor="ma")
    meter = load("images/backgrounds/tempmeter.png")
    p.picture(meter, PW - MARGIN - 50, y0 + 4, frame=False)
    x = MARGIN + 100
    yy = p.y
    p.y = y0
    p.para("The dial beside the queue shows the temperature of each front.", x, PW - x - MARGIN - 56)
    p.y = max(yy, y0 + 3 * TILE + 16)
    p.para("Pipes after 0 keep it at 0 and still score, so a longer pipe is worth more.")
    p.save("level1-4.png")


def level1_5():
    p = Page("LEVEL 1: THE END OF A RUN", "press a key, click or button 2 to go on  (5/5)")
    p.para("The run ends when the coolant reaches an open end, an empty cell or the board's edge. If every "
           "front is at 0 you win; if not, you lose and the level's points go back.")
    unused = piece("cross-blue")
    blit(unused, load("images/animations/penalty-15.png"), 0, 0)
    blit(unused, load("images/pipes/cursor.png"), 0, 0)
    p.picture(unused, MARGIN + 4, p.y + 2)
    x = MARGIN + 36
    p.para("Unused: each piece you laid that the coolant never entered costs half its value, so lay what "
           "you need and no more.", x, PW - x - MARGIN)
    p.y += 4
    p.para("A win opens the next level on the map. Good luck!", colour=ACCENT)
    p.save("level1-5.png")


def repeat_page():
    p = Page("PLAY IT AGAIN")
    p.para("Won levels stay open: you can play them again at any time, for fewer points.")
    p.para("Each win lowers the points of later plays by a tenth: 0.9x after one win, 0.8x after two, down "
           "to 0x after ten. The multiplier applies to everything the level adds or costs.")
    paint(p.img, rect_mask(PH, PW, MARGIN + 40, p.y, MARGIN + 200, p.y + 34), (14, 14, 18))
    draw_text(p.img, MARGIN + 120, p.y + 2, "Score:", (255, 255, 255), FONT_LCD, 14, anchor="ma")
    draw_text(p.img, MARGIN + 120, p.y + 16, "0.9x", (255, 255, 255), FONT_LCD, 14, anchor="ma")
    p.y += 42
    p.para("On the map, the label under Score: shows the factor of the level under the cursor: normal for a "
           "level never won, unfinished for one still locked. A lost or abandoned level gives its points "
           "back.")
    p.save("repeat.png")


def oneways_page():
    p = Page("NEW: ONE-WAY PIPES")
    names = ["ud-blue", "du-blue", "lr-blue", "rl-blue"]
    x = MARGIN + 8
    for name in names:
        p.picture(enlarge(piece(name), 2), x, p.y + 2)
        x += 2 * TILE + 22
    p.y += 2 * TILE + 10
    p.para("Coolant runs through a one-way pipe only the way its arrows point. It may come in at the arrows' "
           "tail and leaves by the end with the valve collar.")
    p.para("Coolant that arrives at the collar end is turned back: the run ends there.")
    p.para("One-way pipes come in every colour, like the others.", colour=SOFT)
    p.save("oneways.png")


def colour_page(colour, title, lines, runs):
    p = Page(title)
    x = MARGIN + 8
    for name in (f"horizontal-{colour}", f"llcorner-{colour}", f"cross-{colour}", f"ud-{colour}"):
        p.picture(enlarge(piece(name), 2), x, p.y + 2)
        x += 2 * TILE + 22
    p.y += 2 * TILE + 10
    for line in lines:
        p.para(line)
    p.para(runs, colour=COLOUR_INK[colour])
    p.save(f"{colour}.png")


def make():
    main_1()
    main_2()
    main_3()
    main_4()
    level1_1()
    level1_2()
    level1_3()
    level1_4()
    level1_5()
    repeat_page()
    oneways_page()
    colour_page("green", "NEW: GREEN PIPES",
                ["Green pipes cool the coolant by only 50 a tile, and it takes 6 seconds to pass one: twice as "
                 "slow as the others. Each scores 50.",
                 "Tell them by their ribs and the diamond in the corner."],
                "Runs of greens in a row: 3, 6, 9, 12 earn 150, 450, 600, 1000.")
    colour_page("yellow", "NEW: YELLOW PIPES",
                ["Yellow pipes leave the temperature as it is, and each scores 300. Use them to go a long way "
                 "once the coolant is at 0.",
                 "Tell them by their stripes and the ring in the corner."],
                "Runs of yellows: 3, 6, 9, 12 earn 1800, 5400, 7200, 12000.")
    colour_page("red", "NEW: RED PIPES",
                ["Red pipes heat the coolant by 100 a tile, but each scores 1000. Cool it down again before "
                 "the end, and never let it reach 2000.",
                 "Tell them by their fins and the upward mark in the corner."],
                "Runs of reds: 3, 6, 9, 12 earn 9000, 27000, 36000, 60000.")
