"""Shared drawing helpers: numpy canvases, masks, text through the game's own fonts, PNG output."""
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

KEY = (0, 255, 255)          # transparent in every picture the game loads
COOLANT = (60, 120, 250)     # painted into pipe channels and the timer's bar
TILE = 24

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "data")
# The pictures' lettering stays DotGothic16 from Debian's package, the face they were drawn in, so that they
# stay byte for byte; the game's own LCD texts are drawn in fonts/lcdm2u__.ttf.
FONT_LCD = "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf"
FONT_GAME_LCD = os.path.join(DATA, "fonts", "lcdm2u__.ttf")
FONT_MONO = os.path.join(DATA, "fonts", "FreeMonoBold.ttf")

# ---- thermal palette: cold black-blue through purple and red to white-hot ----
THERMAL_STOPS = [
    (0.00, (8, 6, 24)),
    (0.18, (40, 16, 110)),
    (0.36, (130, 20, 140)),
    (0.52, (210, 40, 70)),
    (0.68, (245, 110, 20)),
    (0.84, (255, 200, 40)),
    (1.00, (255, 250, 210)),
]


def thermal(t):
    """Colour of the thermal palette at t in 0..1 (arrays allowed); returns float RGB."""
    t = np.clip(np.asarray(t, dtype=np.float64), 0.0, 1.0)
    xs = [s[0] for s in THERMAL_STOPS]
    out = np.stack([np.interp(t, xs, [s[1][c] for s in THERMAL_STOPS]) for c in range(3)], axis=-1)
    return out


def canvas(w, h, colour=KEY):
    img = np.zeros((h, w, 3), dtype=np.float64)
    img[:, :] = colour
    return img


def paint(img, mask, colour):
    img[mask] = colour


def grid(h, w):
    ys, xs = np.mgrid[0:h, 0:w]
    return ys, xs


def rect_mask(h, w, x0, y0, x1, y1):
    """Pixels with x0 <= x <= x1 and y0 <= y <= y1 (inclusive)."""
    m = np.zeros((h, w), dtype=bool)
    m[max(y0, 0):max(y1 + 1, 0), max(x0, 0):max(x1 + 1, 0)] = True
    return m


def disk_mask(h, w, cx, cy, r):
    ys, xs = grid(h, w)
    return (xs - cx) ** 2 + (ys - cy) ** 2 <= r * r


def dilate(mask, r):
    """Square dilation by r pixels (Chebyshev distance)."""
    out = mask.copy()
    h, w = mask.shape
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            shifted = np.zeros_like(mask)
            ys0, ys1 = max(0, dy), min(h, h + dy)
            xs0, xs1 = max(0, dx), min(w, w + dx)
            shifted[ys0:ys1, xs0:xs1] = mask[ys0 - dy:ys1 - dy, xs0 - dx:xs1 - dx]
            out |= shifted
    return out


def distance_to(mask, limit=8):
    """Chebyshev distance of every pixel to the mask, capped at limit + 1."""
    dist = np.full(mask.shape, limit + 1, dtype=np.int32)
    dist[mask] = 0
    grown = mask
    for d in range(1, limit + 1):
        ring = dilate(grown, 1) & ~grown
        dist[ring] = d
        grown = grown | ring
    return dist


def line_mask(h, w, x0, y0, x1, y1, width=1):
    im = Image.new("1", (w, h), 0)
    ImageDraw.Draw(im).line([(x0, y0), (x1, y1)], fill=1, width=width)
    return np.array(im, dtype=bool)


def polygon_mask(h, w, points):
    im = Image.new("1", (w, h), 0)
    ImageDraw.Draw(im).polygon(points, fill=1, outline=1)
    return np.array(im, dtype=bool)


def noise(h, w, seed, scale=1.0):
    return np.random.default_rng(seed).standard_normal((h, w)) * scale


def smooth_noise(h, w, seed, cell):
    """Value noise: a coarse random grid, smoothly interpolated; values in 0..1."""
    rng = np.random.default_rng(seed)
    gh, gw = h // cell + 3, w // cell + 3
    g = rng.random((gh, gw))
    ys = np.arange(h) / cell
    xs = np.arange(w) / cell
    y0 = np.floor(ys).astype(int)
    x0 = np.floor(xs).astype(int)
    fy = ys - y0
    fx = xs - x0
    fy = fy * fy * (3 - 2 * fy)
    fx = fx * fx * (3 - 2 * fx)
    a = g[y0][:, x0]
    b = g[y0][:, x0 + 1]
    c = g[y0 + 1][:, x0]
    d = g[y0 + 1][:, x0 + 1]
    top = a + (b - a) * fx[None, :]
    bottom = c + (d - c) * fx[None, :]
    return top + (bottom - top) * fy[:, None]


def fractal_noise(h, w, seed, cells=(64, 32, 16, 8)):
    total = np.zeros((h, w))
    weight = 0.0
    amp = 1.0
    for i, cell in enumerate(cells):
        total += amp * smooth_noise(h, w, seed * 31 + i, cell)
        weight += amp
        amp *= 0.5
    return total / weight


# ---- text: rendered without anti-aliasing, as the game's font engine draws it ----
_fonts = {}


def font(path, size):
    key = (path, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(path, size)
    return _fonts[key]


def text_size(text, path=None, size=10):
    f = font(path or FONT_LCD, size)
    ascent, descent = f.getmetrics()
    return int(round(f.getlength(text))), ascent + descent


def text_mask(text, path=None, size=10):
    """Boolean mask of the text: width = advance, height = ascent + descent, baseline at the ascent."""
    f = font(path or FONT_LCD, size)
    w, h = text_size(text, path, size)
    im = Image.new("L", (w + 4, h), 0)
    d = ImageDraw.Draw(im)
    d.fontmode = "1"
    d.text((0, 0), text, font=f, fill=255)
    return np.array(im) > 127


def ink_box(mask):
    ys, xs = np.nonzero(mask)
    if len(xs) == 0:
        return 0, 0, 0, 0
    return xs.min(), ys.min(), xs.max(), ys.max()


def draw_text(img, x, y, text, colour, path=None, size=10, shadow=None, anchor="la"):
    """Draw text with hard edges. anchor: 'la' top-left of the text box, 'ma' centred on x,
    'mm' ink centred on (x, y), 'lm' left x with ink centred on y. Returns the ink width."""
    m = text_mask(text, path, size)
    x0i, y0i, x1i, y1i = ink_box(m)
    if anchor == "ma":
        x = x - (x1i + x0i + 1) // 2
    elif anchor == "mm":
        x = x - (x1i + x0i + 1) // 2
        y = y - (y1i + y0i + 1) // 2
    elif anchor == "lm":
        y = y - (y1i + y0i + 1) // 2
    elif anchor == "ra":
        x = x - (x1i + 1)
    if shadow is not None:
        stamp(img, m, x + 1, y + 1, shadow)
    stamp(img, m, x, y, colour)
    return x1i - x0i + 1


def stamp(img, mask, x, y, colour):
    """Paint `colour` where `mask` is set, with its top-left at (x, y), clipped to the image."""
    h, w = img.shape[:2]
    mh, mw = mask.shape
    sx0, sy0 = max(0, -x), max(0, -y)
    dx0, dy0 = max(0, x), max(0, y)
    cw, ch = min(mw - sx0, w - dx0), min(mh - sy0, h - dy0)
    if cw <= 0 or ch <= 0:
        return
    sub = mask[sy0:sy0 + ch, sx0:sx0 + cw]
    region = img[dy0:dy0 + ch, dx0:dx0 + cw]
    region[sub] = colour


def outline_of(mask, r=1):
    return dilate(mask, r) & ~mask


def draw_text_outlined(img, x, y, text, colour, outline, path=None, size=10, anchor="la"):
    m = text_mask(text, path, size)
    x0i, y0i, x1i, y1i = ink_box(m)
    if anchor in ("ma", "mm"):
        x = x - (x1i + x0i + 1) // 2
    if anchor == "mm":
        y = y - (y1i + y0i + 1) // 2
    padded = np.zeros((m.shape[0] + 2, m.shape[1] + 2), dtype=bool)
    padded[1:-1, 1:-1] = m
    stamp(img, outline_of(padded), x - 1, y - 1, outline)
    stamp(img, m, x, y, colour)


def wrap(text, width_px, path=None, size=10):
    """Greedy word wrap to a pixel width."""
    lines = []
    for paragraph in text.split("\n"):
        words = paragraph.split(" ")
        line = ""
        for word in words:
            trial = word if not line else line + " " + word
            if text_size(trial, path, size)[0] <= width_px or not line:
                line = trial
            else:
                lines.append(line)
                line = word
        lines.append(line)
    return lines


# ---- pictures in and out ----
def to_image(img):
    return Image.fromarray(np.clip(np.rint(img), 0, 255).astype(np.uint8), "RGB")


def from_png(path):
    return np.array(Image.open(path).convert("RGB"), dtype=np.float64)


def key_mask(img):
    return np.all(np.rint(img) == KEY, axis=-1)


def check_key_safe(img, name):
    """A colour that the 16-bit display maps onto the key would turn transparent in the game."""
    a = np.clip(np.rint(img), 0, 255).astype(np.int32)
    exact = np.all(a == KEY, axis=-1)
    as565 = ((a[..., 0] >> 3) == 0) & ((a[..., 1] >> 2) == 63) & ((a[..., 2] >> 3) == 31)
    clash = as565 & ~exact
    if clash.any():
        raise ValueError(f"{name}: {int(clash.sum())} pixels would turn transparent on a 16-bit display")


def save_png(img, relpath):
    path = os.path.join(DATA, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    check_key_safe(img, relpath)
    to_image(img).save(path, format="PNG", optimize=False, compress_level=9)
    return path


def save_bmp(img, relpath):
    path = os.path.join(DATA, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    to_image(img).save(path, format="BMP")
    return path


def shade(colour, factor):
    return tuple(min(255, max(0, c * factor)) for c in colour)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))
