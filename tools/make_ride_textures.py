#!/usr/bin/env python3
"""Writes the rider's outfit textures and the on-screen control icons as small PNGs.

    python3 tools/make_ride_textures.py [--check | --list]

Outfits go to assets/textures/outfits/ (Helmet<n>.png, Jacket<n>.png, Pant<n>.png, n from 1),
control icons to assets/textures/controls/, the classic rider's nine outfits to
assets/textures/Helmets/Helmet<k>.png, Jersey/jersy<k>.png and Pants/pant<k>.png. PNGs are encoded by genlib.png_bytes.
"""
import math
import sys

import genlib

SIZE = 64


def rgb(hex_text, a=255):
    v = int(hex_text.lstrip("#"), 16)
    return ((v >> 16) & 255, (v >> 8) & 255, v & 255, a)


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def canvas(colour):
    return [[colour for _ in range(SIZE)] for _ in range(SIZE)]


def shade(img, amount=0.12):
    """A soft vertical light so flat faces do not look painted on."""
    for y in range(SIZE):
        t = amount * (0.5 - y / (SIZE - 1))
        for x in range(SIZE):
            r, g, b, a = img[y][x]
            img[y][x] = (min(255, max(0, int(r * (1 + t)))), min(255, max(0, int(g * (1 + t)))),
                         min(255, max(0, int(b * (1 + t)))), a)
    return img


def band(img, x0, x1, colour, vertical=True):
    for y in range(SIZE):
        for x in range(SIZE):
            p = x if vertical else y
            if x0 <= p < x1:
                img[y][x] = colour


def disc(img, cx, cy, radius, colour):
    for y in range(SIZE):
        for x in range(SIZE):
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                img[y][x] = colour


# Seven-segment digits, so that jackets can carry a race number without a font.
SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
    "7": "abc", "8": "abcdefg", "9": "abcfgd",
}


def digit(img, ch, x0, y0, w, h, t, colour):
    segs = SEGMENTS[ch]
    rects = {
        "a": (x0, y0, x0 + w, y0 + t), "g": (x0, y0 + h // 2 - t // 2, x0 + w, y0 + h // 2 + (t + 1) // 2),
        "d": (x0, y0 + h - t, x0 + w, y0 + h), "f": (x0, y0, x0 + t, y0 + h // 2),
        "b": (x0 + w - t, y0, x0 + w, y0 + h // 2), "e": (x0, y0 + h // 2, x0 + t, y0 + h),
        "c": (x0 + w - t, y0 + h // 2, x0 + w, y0 + h),
    }
    for s in segs:
        rx0, ry0, rx1, ry1 = rects[s]
        for y in range(ry0, ry1):
            for x in range(rx0, rx1):
                if 0 <= x < SIZE and 0 <= y < SIZE:
                    img[y][x] = colour


# Outfit sets: (base, accent, trim). Item n of every part uses set n; the showroom sells ten of
# each part, and the pattern of each part also changes with n (see PATTERNS below).
OUTFITS = [
    ("#d92b2b", "#ffffff", "#1a1a1a"),  # red
    ("#1f5fd1", "#ffd21f", "#10204a"),  # blue
    ("#2aa14a", "#111111", "#e8e8e8"),  # green
    ("#f28c1b", "#1b1b1b", "#ffffff"),  # orange
    ("#7a2bd9", "#2ee6d6", "#1a1030"),  # purple
    ("#eeeeee", "#d92b2b", "#222222"),  # white
    ("#161616", "#ffd21f", "#7a7a7a"),  # black
    ("#14b8a6", "#ffffff", "#0b3b36"),  # teal
    ("#e0218a", "#1a1a1a", "#ffe0f0"),  # pink
    ("#c9a227", "#111111", "#fff3c4"),  # gold
]


def chequer(img, y0, y1, cell, colour):
    for y in range(y0, y1):
        for x in range(SIZE):
            if (x // cell + y // cell) % 2 == 0:
                img[y][x] = colour


def zigzag(img, y_mid, amplitude, width, colour):
    for x in range(SIZE):
        yc = y_mid + amplitude * (1 - abs((x % 16) - 8) / 4)
        for y in range(SIZE):
            if abs(y - yc) <= width / 2:
                img[y][x] = colour


def helmet(base, accent, trim, n):
    img = canvas(rgb(base))
    style = (n - 1) % 5
    if style == 0:  # one wide racing stripe with pin stripes
        band(img, 28, 36, rgb(accent))
        band(img, 22, 25, rgb(trim))
        band(img, 39, 42, rgb(trim))
    elif style == 1:  # twin stripes and a chequered rim
        band(img, 20, 26, rgb(accent))
        band(img, 38, 44, rgb(accent))
        chequer(img, 46, SIZE, 8, rgb(trim))
    elif style == 2:  # flames along the rim
        zigzag(img, 44, 6, 6, rgb(accent))
        band(img, 52, SIZE, rgb(trim), vertical=False)
    elif style == 3:  # crown band and a bold centre stripe
        band(img, 0, 16, rgb(trim), vertical=False)
        band(img, 26, 38, rgb(accent))
    else:  # spots
        for cx, cy in ((12, 30), (32, 20), (52, 30), (22, 46), (42, 46)):
            disc(img, cx, cy, 6, rgb(accent))
        band(img, 56, SIZE, rgb(trim), vertical=False)
    disc(img, 12, 14, 5, rgb(accent))
    return shade(img)


def jacket(base, accent, trim, n):
    img = canvas(rgb(base))
    style = (n - 1) % 5
    band(img, 0, 6, rgb(trim))
    band(img, 58, 64, rgb(trim))
    band(img, 0, 5, rgb(trim), vertical=False)
    if style == 0:  # side stripes
        band(img, 8, 12, rgb(accent))
        band(img, 52, 56, rgb(accent))
    elif style == 1:  # chest band
        band(img, 8, 16, rgb(trim), vertical=False)
    elif style == 2:  # diagonal sash
        for y in range(SIZE):
            for x in range(SIZE):
                if abs((x - y) % 64) < 9:
                    img[y][x] = rgb(accent)
    elif style == 3:  # two-tone: lower half in the trim colour
        band(img, 44, SIZE, rgb(trim), vertical=False)
        band(img, 40, 44, rgb(accent), vertical=False)
    else:  # shoulder blocks
        band(img, 5, 14, rgb(accent), vertical=False)
        band(img, 6, 14, rgb(accent))
        band(img, 50, 58, rgb(accent))
    # The race number, off the sash's colour: one digit, or two narrower ones from 10 on.
    number, ink = str(n), rgb(trim if style == 2 else accent)
    if len(number) == 1:
        digit(img, number, 22, 18, 20, 28, 5, ink)
    else:
        for i, ch in enumerate(number):
            digit(img, ch, 14 + i * 20, 20, 15, 24, 4, ink)
    return shade(img)


def pant(base, accent, trim, n):
    img = canvas(mix(rgb(base), rgb(trim), 0.35))
    style = (n - 1) % 5
    band(img, 58, 64, rgb(trim), vertical=False)
    if style == 0:  # side stripes and a knee patch
        band(img, 0, 8, rgb(accent))
        band(img, 56, 64, rgb(accent))
        for y in range(24, 36):
            for x in range(18, 46):
                img[y][x] = rgb(trim)
    elif style == 1:  # knee band
        band(img, 24, 34, rgb(accent), vertical=False)
    elif style == 2:  # centre stripe
        band(img, 26, 38, rgb(accent))
        band(img, 30, 34, rgb(trim))
    elif style == 3:  # chequered cuffs
        chequer(img, 44, 58, 7, rgb(accent))
    else:  # plain with a thick waist band
        band(img, 0, 12, rgb(accent), vertical=False)
        band(img, 0, 4, rgb(trim))
        band(img, 60, 64, rgb(trim))
    return shade(img)


# The classic rider's outfits: look k (1..9) is one colour pair and one pattern, the same on the
# helmet, the jersey and the trousers, so that pack k (helmet k, jersey k, trousers k) is one outfit.
CLASSIC_LOOKS = [
    ("#d92b2b", "#ffffff", "plain"),
    ("#1f5fd1", "#ffd21f", "stripes"),
    ("#2aa14a", "#111111", "chevron"),
    ("#f28c1b", "#1b1b1b", "checks"),
    ("#7a2bd9", "#2ee6d6", "number"),
    ("#eeeeee", "#d92b2b", "spots"),
    ("#161616", "#ffd21f", "sash"),
    ("#14b8a6", "#ffffff", "halves"),
    ("#e0218a", "#1a1a1a", "rings"),
]


def classic_look(k, part):
    """Look k for "helmet", "jersey" or "pants": the base colour with the look's pattern in the
    accent colour; trousers are a shade darker."""
    base, accent, pattern = CLASSIC_LOOKS[k - 1]
    b, a = rgb(base), rgb(accent)
    if part == "pants":
        b = mix(b, (0, 0, 0, 255), 0.2)
    img = canvas(b)
    if pattern == "stripes":
        for x0 in range(4, SIZE, 16):
            band(img, x0, x0 + 6, a)
    elif pattern == "chevron":
        for y in range(SIZE):
            for x in range(SIZE):
                if (y + abs(x - SIZE // 2)) % 20 < 7:
                    img[y][x] = a
    elif pattern == "checks":
        chequer(img, 0, SIZE, 8, a)
    elif pattern == "number":
        band(img, 0, 6, a)
        band(img, 58, 64, a)
        digit(img, "5", 22, 16, 20, 32, 5, a)
    elif pattern == "spots":
        for cx, cy in ((12, 12), (40, 10), (26, 30), (54, 34), (12, 50), (42, 54)):
            disc(img, cx, cy, 6, a)
    elif pattern == "sash":
        for y in range(SIZE):
            for x in range(SIZE):
                if abs((x - y) % 64) < 12:
                    img[y][x] = a
    elif pattern == "halves":
        band(img, 32, SIZE, a, vertical=False)
    elif pattern == "rings":
        for y in range(SIZE):
            for x in range(SIZE):
                d = ((x - 32) ** 2 + (y - 32) ** 2) ** 0.5
                if int(d) % 14 < 5:
                    img[y][x] = a
    return shade(img)


def icon(draw):
    """A rounded, semi-transparent button face with a white symbol."""
    img = [[(0, 0, 0, 0) for _ in range(SIZE)] for _ in range(SIZE)]
    r = 10
    for y in range(SIZE):
        for x in range(SIZE):
            dx = max(r - x, 0, x - (SIZE - 1 - r))
            dy = max(r - y, 0, y - (SIZE - 1 - r))
            if dx * dx + dy * dy <= r * r:
                img[y][x] = (20, 24, 32, 150)
    for y in range(SIZE):
        for x in range(SIZE):
            if draw(x + 0.5, SIZE - y - 0.5):  # symbol coordinates have y up
                img[y][x] = (255, 255, 255, 235)
    return img


def inside_triangle(p, a, b, c):
    def side(p1, p2, p3):
        return (p1[0] - p3[0]) * (p2[1] - p3[1]) - (p2[0] - p3[0]) * (p1[1] - p3[1])
    d1, d2, d3 = side(p, a, b), side(p, b, c), side(p, c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def arrow_right(x, y):
    return inside_triangle((x, y), (20, 14), (20, 50), (48, 32))


def arrow_left(x, y):
    return inside_triangle((x, y), (44, 14), (44, 50), (16, 32))


def curved(clockwise):
    """A three-quarter ring with an arrow head: the way the bike turns."""
    cx, cy, ro, ri = 32, 30, 20, 13

    def draw(x, y):
        d = math.hypot(x - cx, y - cy)
        ang = math.degrees(math.atan2(y - cy, x - cx)) % 360
        # The ring runs over the top, from the left to the right side.
        on_ring = ri <= d <= ro and (ang <= 180 + 10 or ang >= 350)
        if clockwise:
            head = inside_triangle((x, y), (cx + ro + 6, cy), (cx + ri - 6, cy), (cx + (ro + ri) / 2, cy - 12))
            on_ring = on_ring and not (ang >= 350 or ang < 2)
        else:
            head = inside_triangle((x, y), (cx - ro - 6, cy), (cx - ri + 6, cy), (cx - (ro + ri) / 2, cy - 12))
            on_ring = on_ring and not (178 < ang <= 190)
        return on_ring or head

    return draw


def main(argv):
    out = genlib.Output("assets/textures")
    for i, (base, accent, trim) in enumerate(OUTFITS, start=1):
        out.png(f"outfits/Helmet{i}.png", helmet(base, accent, trim, i))
        out.png(f"outfits/Jacket{i}.png", jacket(base, accent, trim, i))
        out.png(f"outfits/Pant{i}.png", pant(base, accent, trim, i))
    for k in range(1, len(CLASSIC_LOOKS) + 1):
        out.png(f"Helmets/Helmet{k}.png", classic_look(k, "helmet"))
        out.png(f"Jersey/jersy{k}.png", classic_look(k, "jersey"))
        out.png(f"Pants/pant{k}.png", classic_look(k, "pants"))
    out.png("controls/throttle.png", icon(arrow_right))
    out.png("controls/brake.png", icon(arrow_left))
    out.png("controls/lean_back.png", icon(curved(False)))
    out.png("controls/lean_forward.png", icon(curved(True)))
    out.owns("outfits", "*.png")
    out.owns("controls", "*.png")
    for folder in ("Helmets", "Jersey", "Pants"):
        out.owns(folder, "*.png")
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
