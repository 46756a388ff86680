"""Puts the game's pictures together the way the game does: colour-keyed blits at the positions the
screens use. The help pages draw their illustrations with it, and tools/mockup.py whole screens."""
import os

import numpy as np

from .common import COOLANT, DATA, KEY, TILE, from_png, key_mask
from .pipes import KINDS, START_SIDES, flow_mask, start_flows, CENTRE

_cache = {}


def load(relpath):
    if relpath not in _cache:
        _cache[relpath] = from_png(os.path.join(DATA, relpath))
    return _cache[relpath].copy()


def blit(dst, src, x, y):
    """Copy src onto dst with its top-left at (x, y); key-coloured pixels stay transparent."""
    h, w = dst.shape[:2]
    sh, sw = src.shape[:2]
    sx0, sy0 = max(0, -x), max(0, -y)
    dx0, dy0 = max(0, x), max(0, y)
    cw, ch = min(sw - sx0, w - dx0), min(sh - sy0, h - dy0)
    if cw <= 0 or ch <= 0:
        return
    part = src[sy0:sy0 + ch, sx0:sx0 + cw]
    opaque = ~key_mask(part)
    region = dst[dy0:dy0 + ch, dx0:dx0 + cw]
    region[opaque] = part[opaque]


def centre_blit(dst, src, cx, cy):
    blit(dst, src, cx - src.shape[1] // 2, cy - src.shape[0] // 2)


def scale_copy(src, factor):
    """The game's percentage copy: nearest neighbour, later source pixels overwrite earlier ones."""
    sh, sw = src.shape[:2]
    w = int(np.floor(sw * factor + 0.5))
    h = int(np.floor(sh * factor + 0.5))
    out = np.zeros((h, w, 3))
    out[:] = KEY
    sx, sy = w / sw, h / sh
    for y in range(sh):
        for x in range(sw):
            dy = 0
            while dy < sy:
                dx = 0
                while dx < sx:
                    ty, tx = int(sy * y) + dy, int(sx * x) + dx
                    if ty < h and tx < w:
                        out[ty, tx] = src[y, x]
                    dx += 1
                dy += 1
    return out


def enlarge(src, factor):
    return np.repeat(np.repeat(src, factor, axis=0), factor, axis=1)


def piece(name, fills=()):
    """A piece's picture with coolant painted in: fills = [(entry side, ratio)] in the game's order."""
    if name.startswith("start"):
        img = load(f"images/pipes/{name}.png")
        flows = start_flows(START_SIDES[name[-1]])
    elif name in ("empty", "rock"):
        return load(f"images/pipes/{name}.png")
    else:
        img = load(f"images/pipes/{name}.png")
        flows = KINDS[name.split("-")[0]]
    for entry, ratio in fills:
        accepted, exit_side = flows[entry]
        img[flow_mask(entry, exit_side, ratio)] = COOLANT
    return img


def dim(img, background, alpha=0.5):
    """A picture drawn at half alpha over a background, as the map draws open levels."""
    out = background.copy()
    opaque = ~key_mask(img)
    out[opaque] = background[opaque] * (1 - alpha) + img[opaque] * alpha
    return out
