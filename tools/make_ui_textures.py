#!/usr/bin/env python3
"""Writes the level's interface pictures as small PNGs into assets/textures/ui/.

    python3 tools/make_ui_textures.py [--check | --list]

The loading overlay's panel and bike picture, the coin icon, the control hints (a ring, an arrow
and a label for each control), the music and sound button pictures, the sprite of the star
effect, the pictures of the level pages (button plate, panel, icons, badge, toggle), and for the
menu scene the world pictures, the level titles, the level tile pictures of both worlds and the
tile marker. PNGs are encoded by genlib.png_bytes.

The showroom's pictures go to assets/textures/ui/showroom/: category icons, one item picture per
item of each category (in the colours of tools/make_bike_prefabs.py and
tools/make_ride_textures.py), the stats bars, the play button in both states, arrows,
buttons and the pop-up panel.

The level editor's pictures go to assets/textures/ui/editor/: the four round control buttons
(also the classic levels' touch controls), the help pictures and arrow, the palette dots and the
panels. Nothing else writes into assets/textures/ui/.
"""
import math
import sys

import genlib

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)


def rgb(hex_text, a=255):
    v = int(hex_text.lstrip("#"), 16)
    return ((v >> 16) & 255, (v >> 8) & 255, v & 255, a)


def blank(w, h, colour=CLEAR):
    return [[colour for _ in range(w)] for _ in range(h)]


def paint(img, inside, colour, soft=1.0):
    """Colours every pixel whose centre `inside(x, y)` finds at a distance < 0 from the shape's
    edge (the function returns a signed distance); edges are smoothed over `soft` pixels. A shape
    made by the functions below carries its box (`bounded`): pixels farther out than the smoothing
    stay as they are, so only those inside it are looked at."""
    rows = range(len(img))
    cols = range(len(img[0])) if img else range(0)
    box_of = getattr(inside, "box", None)
    if box_of is not None:
        margin = soft + 2
        x0, y0, x1, y1 = box_of
        cols = range(max(0, int(math.floor(x0 - margin))), min(len(cols), int(math.ceil(x1 + margin)) + 1))
        rows = range(max(0, int(math.floor(y0 - margin))), min(len(rows), int(math.ceil(y1 + margin)) + 1))
    for y in rows:
        row = img[y]
        for x in cols:
            d = inside(x + 0.5, y + 0.5)
            cover = max(0.0, min(1.0, 0.5 - d / soft))
            if cover <= 0:
                continue
            r, g, b, a = colour
            a = a * cover
            br, bg, bb, ba = row[x]
            out_a = a + ba * (1 - a / 255)
            if out_a <= 0:
                continue
            row[x] = (int(round((r * a + br * ba * (1 - a / 255)) / out_a)),
                      int(round((g * a + bg * ba * (1 - a / 255)) / out_a)),
                      int(round((b * a + bb * ba * (1 - a / 255)) / out_a)), int(round(out_a)))


def bounded(d, x0, y0, x1, y1):
    """A signed distance `d` whose shape lies within the box (x0, y0)-(x1, y1)."""
    d.box = (x0, y0, x1, y1)
    return d


def cut(shape, other):
    """The part of `shape` where the signed distance `other` is also inside: within shape's box."""
    return bounded(lambda x, y: max(shape(x, y), other(x, y)), *shape.box)


def circle(cx, cy, r):
    return bounded(lambda x, y: math.hypot(x - cx, y - cy) - r, cx - r, cy - r, cx + r, cy + r)


def ring(cx, cy, r, width):
    out = r + width / 2
    return bounded(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2, cx - out, cy - out, cx + out,
                   cy + out)


def box(x0, y0, x1, y1, radius=0):
    def d(x, y):
        qx = max(x0 + radius - x, x - (x1 - radius), 0)
        qy = max(y0 + radius - y, y - (y1 - radius), 0)
        inner = min(max(x0 + radius - x, x - (x1 - radius), y0 + radius - y, y - (y1 - radius)), 0)
        return math.hypot(qx, qy) + inner - radius
    return bounded(d, min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))


def segment(ax, ay, bx, by, width):
    def d(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - ax - t * vx, y - ay - t * vy) - width / 2
    w = abs(width) / 2
    return bounded(d, min(ax, bx) - w, min(ay, by) - w, max(ax, bx) + w, max(ay, by) + w)


def polygon(points):
    n = len(points)
    edges = [segment(points[i][0], points[i][1], points[(i + 1) % n][0], points[(i + 1) % n][1], 0)
             for i in range(n)]

    def d(x, y):
        inside = False
        best = 1e9
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
            best = min(best, edges[i](x, y))
        return -best if inside else best
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return bounded(d, min(xs), min(ys), max(xs), max(ys))


# A 5×7 pixel font for the hint labels (capitals only).
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    " ": ["00000"] * 7,
}


def label(text, scale=4, colour=WHITE, outline=(20, 20, 30, 255)):
    """The text in the pixel font, `scale` pixels per font pixel, with a dark outline."""
    pad = scale
    w = len(text) * 6 * scale - scale + 2 * pad
    h = 7 * scale + 2 * pad
    ink = [[False] * w for _ in range(h)]
    for i, ch in enumerate(text):
        for fy, line in enumerate(FONT[ch]):
            for fx, bit in enumerate(line):
                if bit == "1":
                    for y in range(scale):
                        for x in range(scale):
                            ink[pad + fy * scale + y][pad + (i * 6 + fx) * scale + x] = True
    img = blank(w, h)
    reach = max(1, scale // 2)
    for y in range(h):
        for x in range(w):
            if ink[y][x]:
                img[y][x] = colour
            elif any(ink[yy][xx] for yy in range(max(0, y - reach), min(h, y + reach + 1))
                     for xx in range(max(0, x - reach), min(w, x + reach + 1))):
                img[y][x] = outline
    return img


def panel():
    img = blank(64, 64)
    paint(img, box(0, 0, 64, 64, 14), WHITE)
    return img


def loading_bike():
    img = blank(160, 96)
    tyre, rim, frame, rider = rgb("#1b1b1f"), rgb("#c9ced6"), rgb("#f28c1b"), rgb("#1f5fd1")
    for cx in (34, 126):
        paint(img, ring(cx, 70, 20, 8), tyre)
        paint(img, ring(cx, 70, 10, 3), rim)
        paint(img, circle(cx, 70, 4), rim)
    paint(img, polygon([(34, 70), (70, 48), (110, 44), (126, 70), (96, 62), (62, 66)]), frame)
    paint(img, segment(110, 44, 126, 70, 6), rim)
    paint(img, segment(104, 40, 116, 30, 5), tyre)  # handlebar
    paint(img, segment(74, 42, 96, 24, 12), rider)  # back
    paint(img, segment(96, 24, 112, 34, 7), rider)  # arm
    paint(img, segment(78, 46, 100, 58, 9), rider)  # thigh
    paint(img, circle(100, 14, 11), rgb("#d92b2b"))  # helmet
    paint(img, box(100, 10, 112, 18, 3), rgb("#2ee6d6"))  # visor
    return img


def coin():
    img = blank(64, 64)
    paint(img, circle(32, 32, 29), rgb("#b8860b"))
    paint(img, circle(32, 32, 25), rgb("#ffd21f"))
    paint(img, ring(32, 32, 19, 3), rgb("#e0a800"))
    paint(img, box(28, 18, 36, 46, 3), rgb("#e0a800"))
    paint(img, circle(22, 20, 5), rgb("#fff4b0"))
    return img


def hint_ring():
    img = blank(128, 128)
    for r, w, a in ((54, 14, 60), (54, 8, 140), (54, 4, 255)):
        paint(img, ring(64, 64, r, w), rgb("#ffe14d", a), soft=2)
    return img


def hint_arrow():
    img = blank(48, 64)
    paint(img, polygon([(24, 62), (2, 34), (15, 34), (15, 2), (33, 2), (33, 34), (46, 34)]),
          (20, 20, 30, 255))
    paint(img, polygon([(24, 56), (8, 37), (18, 37), (18, 6), (30, 6), (30, 37), (40, 37)]),
          rgb("#ffe14d"))
    return img


def speaker(off):
    img = blank(96, 96)
    paint(img, circle(48, 48, 46), rgb("#1f5fd1"))
    paint(img, polygon([(22, 38), (36, 38), (54, 22), (54, 74), (36, 58), (22, 58)]), WHITE)
    if off:
        paint(img, segment(18, 18, 78, 78, 8), rgb("#d92b2b"))
    else:
        for r in (12, 24):
            arc = ring(58, 48, r, 5)
            paint(img, cut(arc, lambda x, y: 62 - x), WHITE)
    return img


def note(off):
    img = blank(96, 96)
    paint(img, circle(48, 48, 46), rgb("#2aa14a"))
    paint(img, circle(36, 66, 10), WHITE)
    paint(img, circle(64, 60, 10), WHITE)
    paint(img, segment(44, 66, 44, 24, 5), WHITE)
    paint(img, segment(72, 60, 72, 18, 5), WHITE)
    paint(img, segment(44, 26, 72, 20, 8), WHITE)
    if off:
        paint(img, segment(18, 18, 78, 78, 8), rgb("#d92b2b"))
    return img


def star():
    img = blank(64, 64)
    pts = []
    for i in range(10):
        r = 30 if i % 2 == 0 else 12
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((32 + r * math.cos(a), 33 + r * math.sin(a)))
    paint(img, polygon(pts), rgb("#ffd21f"))
    return img


# ---- level pages: complete, fail, pause and skip --------------------------------------------------

def button_plate():
    """A white rounded plate with a lighter top and a darker rim; pages tint it per button."""
    img = blank(240, 80)
    paint(img, box(0, 0, 240, 80, 24), (150, 150, 150, 255))
    paint(img, box(3, 3, 237, 74, 21), (225, 225, 225, 255))
    paint(img, box(6, 6, 234, 40, 18), WHITE)
    return img


def icon(kind):
    """A white 64 x 64 pictogram: home, replay, next, pause, play, more, skip, back or giveup."""
    img = blank(64, 64)
    if kind == "home":
        paint(img, polygon([(32, 6), (60, 32), (52, 32), (52, 58), (12, 58), (12, 32), (4, 32)]), WHITE)
        for y in range(38, 58):  # the door
            for x in range(26, 38):
                img[y][x] = CLEAR
    elif kind == "replay":
        paint(img, ring(32, 35, 20, 8), WHITE)
        for y in range(64):  # a gap at the upper right, where the arrow head points into
            for x in range(64):
                if -90 <= math.degrees(math.atan2(y + 0.5 - 35, x + 0.5 - 32)) <= -20:
                    img[y][x] = CLEAR
        paint(img, polygon([(30, 3), (46, 15), (30, 27)]), WHITE)
    elif kind == "next":
        paint(img, polygon([(14, 8), (44, 32), (14, 56)]), WHITE)
        paint(img, box(46, 8, 56, 56, 2), WHITE)
    elif kind == "pause":
        paint(img, box(14, 8, 27, 56, 3), WHITE)
        paint(img, box(37, 8, 50, 56, 3), WHITE)
    elif kind == "play":
        paint(img, polygon([(16, 6), (54, 32), (16, 58)]), WHITE)
    elif kind == "more":
        for cx in (18, 46):
            for cy in (18, 46):
                paint(img, box(cx - 11, cy - 11, cx + 11, cy + 11, 4), WHITE)
    elif kind == "skip":
        paint(img, polygon([(6, 10), (30, 32), (6, 54)]), WHITE)
        paint(img, polygon([(30, 10), (54, 32), (30, 54)]), WHITE)
        paint(img, box(54, 10, 60, 54, 1), WHITE)
    elif kind == "back":
        paint(img, polygon([(4, 32), (30, 8), (30, 22), (58, 22), (58, 42), (30, 42), (30, 56)]), WHITE)
    elif kind == "giveup":
        paint(img, segment(14, 6, 14, 60, 6), WHITE)
        paint(img, polygon([(17, 8), (56, 18), (17, 30)]), WHITE)
    return img


def badge():
    """A gold rosette with two ribbons for the level-complete badge."""
    img = blank(160, 160)
    paint(img, polygon([(56, 96), (34, 156), (52, 146), (62, 160), (80, 104)]), rgb("#d92b2b"))
    paint(img, polygon([(104, 96), (126, 156), (108, 146), (98, 160), (80, 104)]), rgb("#d92b2b"))
    pts = []
    for i in range(24):
        r = 66 if i % 2 == 0 else 58
        a = i * math.pi / 12
        pts.append((80 + r * math.cos(a), 70 + r * math.sin(a)))
    paint(img, polygon(pts), rgb("#b8860b"))
    paint(img, circle(80, 70, 52), rgb("#ffd21f"))
    paint(img, ring(80, 70, 44, 4), rgb("#e0a800"))
    star_pts = []
    for i in range(10):
        r = 34 if i % 2 == 0 else 14
        a = -math.pi / 2 + i * math.pi / 5
        star_pts.append((80 + r * math.cos(a), 72 + r * math.sin(a)))
    paint(img, polygon(star_pts), WHITE)
    return img


def page_panel():
    """The page panel: navy with a gold rim, drawn at half the size the pages show it."""
    img = blank(360, 280)
    paint(img, box(0, 0, 360, 280, 26), rgb("#ffc83c"))
    paint(img, box(4, 4, 356, 276, 22), rgb("#1e2d50", 246))
    paint(img, box(10, 10, 350, 60, 16), rgb("#2b3f6e", 246))
    return img


def round_plate():
    """A white round plate with a darker rim (the pause button), tinted by the page."""
    img = blank(96, 96)
    paint(img, circle(48, 48, 46), (150, 150, 150, 255))
    paint(img, circle(48, 48, 42), (225, 225, 225, 255))
    paint(img, circle(48, 40, 30), WHITE)
    return img


def toggle_box():
    img = blank(56, 56)
    paint(img, box(0, 0, 56, 56, 10), (40, 40, 52, 255))
    paint(img, box(5, 5, 51, 51, 7), WHITE)
    return img


def toggle_check():
    img = blank(56, 56)
    paint(img, segment(12, 30, 24, 42, 8), rgb("#2aa14a"))
    paint(img, segment(24, 42, 46, 14, 8), rgb("#2aa14a"))
    return img


PAGE_PICTURES = [("page_button.png", button_plate), ("page_panel.png", page_panel),
                 ("page_round.png", round_plate), ("page_badge.png", badge),
                 ("page_toggle_box.png", toggle_box), ("page_toggle_check.png", toggle_check)] + [
    ("icon_%s.png" % k, lambda k=k: icon(k))
    for k in ("home", "replay", "next", "pause", "play", "more", "skip", "back", "giveup")]
# ---- showroom --------------------------------------------------------------------------------------

def _shirt(x0, y0, s):
    """A T-shirt outline in an s-pixel square at (x0, y0)."""
    pts = [(0.30, 0.08), (0.42, 0.14), (0.58, 0.14), (0.70, 0.08), (0.96, 0.30), (0.84, 0.46),
           (0.76, 0.40), (0.76, 0.94), (0.24, 0.94), (0.24, 0.40), (0.16, 0.46), (0.04, 0.30)]
    return polygon([(x0 + px * s, y0 + py * s) for px, py in pts])


def _trousers(x0, y0, s):
    pts = [(0.22, 0.06), (0.78, 0.06), (0.88, 0.94), (0.60, 0.94), (0.50, 0.40), (0.40, 0.94),
           (0.12, 0.94)]
    return polygon([(x0 + px * s, y0 + py * s) for px, py in pts])


def _helmet(img, cx, cy, r, shell, stripe, visor):
    paint(img, circle(cx, cy, r), shell)
    paint(img, cut(circle(cx, cy, r), lambda x, y: abs(x - cx + r * 0.15) - r * 0.16), stripe)
    paint(img, box(cx + r * 0.05, cy - r * 0.25, cx + r * 1.05, cy + r * 0.2, r * 0.12), visor)
    paint(img, box(cx - r * 0.95, cy + r * 0.45, cx + r * 0.9, cy + r * 0.75, r * 0.1), visor)


def _bike(img, x0, y0, s, main, accent):
    """A side view of a bike facing right in an s-pixel wide box whose top-left is (x0, y0)."""
    tyre, rim, dark = rgb("#0e0f12"), rgb("#c9ced6"), rgb("#3a4152")
    P = lambda pts: polygon([(x0 + px * s, y0 + py * s) for px, py in pts])
    for cx in (0.19, 0.81):
        paint(img, circle(x0 + cx * s, y0 + 0.68 * s, 0.17 * s), tyre)
        paint(img, ring(x0 + cx * s, y0 + 0.68 * s, 0.10 * s, 0.025 * s), rim)
        paint(img, circle(x0 + cx * s, y0 + 0.68 * s, 0.035 * s), rim)
    paint(img, segment(x0 + 0.19 * s, y0 + 0.68 * s, x0 + 0.45 * s, y0 + 0.62 * s, 0.05 * s), dark)  # swing arm
    paint(img, segment(x0 + 0.81 * s, y0 + 0.68 * s, x0 + 0.70 * s, y0 + 0.34 * s, 0.045 * s), rim)  # fork
    paint(img, P([(0.38, 0.50), (0.60, 0.50), (0.58, 0.68), (0.42, 0.68)]), dark)  # engine
    paint(img, P([(0.06, 0.40), (0.30, 0.44), (0.40, 0.54), (0.20, 0.54)]), main)  # tail
    paint(img, P([(0.34, 0.44), (0.46, 0.34), (0.62, 0.32), (0.74, 0.24), (0.84, 0.32), (0.76, 0.50),
                  (0.60, 0.56), (0.42, 0.56)]), main)  # tank and fairing
    paint(img, P([(0.46, 0.40), (0.62, 0.37), (0.76, 0.30), (0.78, 0.34), (0.62, 0.43), (0.46, 0.46)]), accent)
    paint(img, P([(0.14, 0.38), (0.34, 0.40), (0.40, 0.44), (0.16, 0.43)]), rgb("#1a1c22"))  # seat
    paint(img, P([(0.72, 0.22), (0.78, 0.12), (0.82, 0.14), (0.80, 0.26)]), rgb("#9fd3ff", 200))  # screen


def _item_frame(size=80):
    img = blank(size, size)
    paint(img, box(1, 1, size - 1, size - 1, 12), rgb("#e9edf5"))
    paint(img, box(4, 4, size - 4, size - 4, 10), rgb("#3b4660"))
    return img


def showroom_pictures():
    """Pictures by file name under textures/ui/showroom/."""
    import make_bike_prefabs
    import make_ride_textures

    bikes = [(rgb(main), rgb(accent)) for _, main, accent, _ in make_bike_prefabs.BIKES]
    outfits = [(rgb(b), rgb(a), rgb(t)) for b, a, t in make_ride_textures.OUTFITS]
    pics = {}

    # Category icons, white on clear (tinted by the buttons).
    icon = blank(64, 64)
    _bike(icon, 2, 0, 60, WHITE, rgb("#9aa3b5"))
    pics["cat_bike.png"] = icon
    icon = blank(64, 64)
    paint(icon, _shirt(4, 4, 56), WHITE)
    pics["cat_jersey.png"] = icon
    icon = blank(64, 64)
    _helmet(icon, 30, 34, 22, WHITE, rgb("#c8cfdc"), rgb("#5a6273"))
    pics["cat_helmet.png"] = icon
    icon = blank(64, 64)
    paint(icon, _trousers(6, 4, 52), WHITE)
    pics["cat_pants.png"] = icon
    icon = blank(64, 64)
    _bike(icon, 0, 14, 48, WHITE, rgb("#9aa3b5"))
    _helmet(icon, 48, 18, 13, WHITE, rgb("#c8cfdc"), rgb("#5a6273"))
    pics["cat_pack.png"] = icon

    # Item pictures: button i of a category shows item i + 1.
    for n in range(1, 11):
        main, accent = bikes[(n - 1) % len(bikes)]
        base, o_accent, trim = outfits[(n - 1) % len(outfits)]
        img = _item_frame()
        _bike(img, 6, 6, 68, main, accent)
        pics[f"item_bike_{n}.png"] = img
        img = _item_frame()
        paint(img, _shirt(12, 12, 56), base)
        paint(img, cut(_shirt(12, 12, 56), lambda x, y: abs(x - 40) - 5), o_accent)
        pics[f"item_jersey_{n}.png"] = img
        img = _item_frame()
        _helmet(img, 38, 42, 24, base, o_accent, trim)
        pics[f"item_helmet_{n}.png"] = img
        img = _item_frame()
        legs = tuple(int(round(a + (b - a) * 0.35)) for a, b in zip(base, trim))
        paint(img, _trousers(14, 12, 52), legs)
        paint(img, cut(_trousers(14, 12, 52), lambda x, y: min(abs(x - 24) - 3, abs(x - 56) - 3)), o_accent)
        pics[f"item_pants_{n}.png"] = img
        img = _item_frame()
        _bike(img, 4, 18, 58, main, accent)
        _helmet(img, 60, 22, 13, base, o_accent, trim)
        pics[f"item_pack_{n}.png"] = img

    # Stats bars: k of four segments lit.
    for k in range(5):
        img = blank(200, 28)
        for i in range(4):
            lit = i < k
            colour = [rgb("#4cd964"), rgb("#a6e22e"), rgb("#ffd21f"), rgb("#ff7a1f")][i] if lit else rgb("#2a3142")
            paint(img, box(2 + i * 50, 3, 46 + i * 50, 25, 5), colour)
        pics[f"spec_{k}.png"] = img

    play = blank(240, 88)
    paint(play, box(2, 2, 238, 86, 22), rgb("#1e8f3a"))
    paint(play, box(2, 2, 238, 80, 22), rgb("#34c759"))
    paint(play, polygon([(100, 20), (100, 66), (142, 43)]), WHITE)
    pics["play.png"] = play
    locked = blank(240, 88)
    paint(locked, box(2, 2, 238, 86, 22), rgb("#b35a00"))
    paint(locked, box(2, 2, 238, 80, 22), rgb("#ff9500"))
    paint(locked, ring(44, 34, 12, 6), WHITE)
    paint(locked, box(26, 36, 62, 66, 5), WHITE)
    paint(locked, circle(44, 50, 4), rgb("#b35a00"))
    pics["play_locked.png"] = locked

    for name, pts in (("arrow_left.png", [(44, 18), (24, 36), (44, 54)]),
                      ("arrow_right.png", [(28, 18), (48, 36), (28, 54)])):
        img = blank(72, 72)
        paint(img, circle(36, 36, 34), rgb("#1c2230", 220))
        paint(img, ring(36, 36, 32, 3), rgb("#e9edf5"))
        for a, b in zip(pts, pts[1:]):
            paint(img, segment(a[0], a[1], b[0], b[1], 8), WHITE)
        pics[name] = img

    button = blank(160, 64)
    paint(button, box(1, 1, 159, 63, 18), WHITE)
    pics["button.png"] = button
    popup = blank(560, 320)
    paint(popup, box(1, 1, 559, 319, 30), WHITE)
    pics["popup.png"] = popup
    return pics


# ---- menu scene ------------------------------------------------------------------------------------
# Colours of the two worlds: sky top, sky bottom, far ground, near ground, track.
WORLD_COLOURS = {
    1: ("#f6b35a", "#fde7b0", "#d9a05b", "#c2803f", "#7a4a22"),
    2: ("#5aa7e6", "#cfe9f7", "#5d9e46", "#3f7d32", "#6b4a2a"),
}


def sky(img, top, bottom):
    t, b = rgb(top), rgb(bottom)
    h = len(img)
    for y, row in enumerate(img):
        k = y / max(1, h - 1)
        c = tuple(int(round(t[i] + (b[i] - t[i]) * k)) for i in range(3)) + (255,)
        for x in range(len(row)):
            row[x] = c


def hills(img, base, amplitude, waves, phase, colour):
    """Fills below a sum of sines: y = base + amplitude * sum(sin)."""
    w = len(img[0])

    def d(x, y):
        u = x / w
        top = base + amplitude * sum(math.sin(2 * math.pi * (f * u) + phase * (i + 1)) / (i + 1)
                                     for i, f in enumerate(waves))
        return top - y
    paint(img, d, colour, soft=1.5)


def cactus(img, x, y, s, colour):
    paint(img, box(x - 3 * s, y - 26 * s, x + 3 * s, y, 3 * s), colour)
    paint(img, box(x - 11 * s, y - 18 * s, x - 6 * s, y - 8 * s, 2 * s), colour)
    paint(img, box(x - 11 * s, y - 10 * s, x, y - 6 * s, 2 * s), colour)
    paint(img, box(x + 6 * s, y - 22 * s, x + 11 * s, y - 12 * s, 2 * s), colour)
    paint(img, box(x, y - 14 * s, x + 11 * s, y - 10 * s, 2 * s), colour)


def tree(img, x, y, s, trunk, leaves):
    paint(img, box(x - 2.5 * s, y - 14 * s, x + 2.5 * s, y, 1), trunk)
    paint(img, circle(x, y - 20 * s, 9 * s), leaves)
    paint(img, circle(x - 6 * s, y - 15 * s, 6 * s), leaves)
    paint(img, circle(x + 6 * s, y - 15 * s, 6 * s), leaves)


def world_picture(world):
    top, bottom, far, near, track = WORLD_COLOURS[world]
    img = blank(256, 160)
    sky(img, top, bottom)
    if world == 1:
        paint(img, circle(196, 42, 20), rgb("#fff3c4"))
        paint(img, polygon([(20, 104), (44, 62), (88, 62), (108, 104)]), rgb("#b96b3c"))  # mesa
        hills(img, 110, 8, (1.0, 2.3), 0.7, rgb(far))
        hills(img, 128, 6, (1.6, 3.1), 1.9, rgb(near))
        cactus(img, 150, 128, 1.2, rgb("#3f7d32"))
        cactus(img, 222, 134, 0.8, rgb("#3f7d32"))
    else:
        for cx, cy, r in ((60, 36, 14), (78, 32, 18), (98, 38, 12), (182, 26, 10), (196, 24, 13)):
            paint(img, circle(cx, cy, r), rgb("#ffffff", 230))
        hills(img, 104, 12, (0.8, 1.9), 0.3, rgb(far))
        for x in (30, 70, 200, 236):
            tree(img, x, 116, 1.1, rgb("#6b4a2a"), rgb("#2f6e2a"))
        hills(img, 126, 6, (1.4, 2.7), 2.2, rgb(near))
    # The track with a ramp, and a white frame.
    paint(img, segment(0, 142, 256, 142, 6), rgb(track))
    paint(img, polygon([(120, 142), (170, 142), (170, 118)]), rgb(track))
    for y, row in enumerate(img):
        for x in range(len(row)):
            if 5 <= x < 251 and 5 <= y < 155:
                continue
            row[x] = WHITE
    return img


# What each level tile shows, per world: (far hill phase, near hill phase, feature).
TILE_FEATURES = {
    1: [(0.2, 1.1, "ramp"), (0.9, 2.0, "gap"), (1.6, 0.4, "loop"), (2.3, 1.7, "bridge"), (0.5, 2.6, "steps"),
        (1.2, 0.8, "jump"), (1.9, 2.2, "ramp"), (2.6, 1.4, "loop"), (0.7, 0.2, "bridge"), (1.4, 2.9, "gap")],
    2: [(0.4, 1.6, "bridge"), (1.1, 0.5, "ramp"), (1.8, 2.4, "steps"), (2.5, 1.0, "gap"), (0.3, 2.8, "loop"),
        (1.0, 1.9, "jump"), (1.7, 0.7, "ramp")],
}


def tile_picture(world, index):
    top, bottom, far, near, track = WORLD_COLOURS[world]
    far_phase, near_phase, feature = TILE_FEATURES[world][index]
    img = blank(128, 128)
    sky(img, top, bottom)
    hills(img, 70, 10, (1.0, 2.0), far_phase, rgb(far))
    if world == 1:
        cactus(img, 24 + 9 * index % 80, 88, 0.7, rgb("#3f7d32"))
    else:
        tree(img, 20 + 11 * index % 88, 86, 0.8, rgb("#6b4a2a"), rgb("#2f6e2a"))
    hills(img, 92, 5, (1.5, 3.0), near_phase, rgb(near))
    t = rgb(track)
    ground = 108
    if feature == "gap":
        paint(img, box(0, ground, 50, 128), t)
        paint(img, box(78, ground, 128, 128), t)
        paint(img, box(50, ground + 6, 78, 128), rgb("#3b8fd9"))
    else:
        paint(img, box(0, ground, 128, 128), t)
    if feature == "ramp":
        paint(img, polygon([(40, ground), (90, ground), (90, ground - 26)]), t)
    elif feature == "loop":
        paint(img, ring(70, ground - 24, 22, 7), t)
    elif feature == "bridge":
        paint(img, box(20, ground - 22, 108, ground - 16), t)
        for x in (26, 64, 102):
            paint(img, box(x - 3, ground - 18, x + 3, ground), rgb("#4a3218"))
    elif feature == "steps":
        for k in range(4):
            paint(img, box(30 + 18 * k, ground - 8 * (k + 1), 48 + 18 * k, ground), t)
    elif feature == "jump":
        paint(img, polygon([(14, ground), (52, ground), (52, ground - 20)]), t)
        paint(img, polygon([(76, ground - 20), (76, ground), (114, ground)]), t)
    for y, row in enumerate(img):
        for x in range(len(row)):
            if not (6 <= x < 122 and 6 <= y < 122):
                row[x] = WHITE  # the frame
    return img


def tile_marker():
    img = blank(64, 64)
    paint(img, circle(32, 32, 30), rgb("#1b1b1f", 200))
    paint(img, circle(32, 32, 26), rgb("#2aa14a"))
    paint(img, polygon([(24, 18), (24, 46), (46, 32)]), WHITE)
    return img


def focus_frame():
    img = blank(160, 160)
    for r, w, a in ((74, 10, 70), (74, 5, 200)):
        paint(img, ring(80, 80, r, w), rgb("#ffe14d", a), soft=2)
    return img


# ---- the level editor ----------------------------------------------------------------------------

EDITOR_HELP = ["PIECE LIST", "DRAG A PIECE", "PINCH OR WHEEL", "SNAP TO NEIGHBORS", "SET THE END POINT",
               "TEST THE LEVEL", "ALL DONE  TAP OK"]


def editor_help(number, text):
    """Help picture `number`: a dark card with the step shown as that many dots and its caption."""
    w, h = 360, 120
    img = blank(w, h)
    paint(img, box(0, 0, w, h, 18), (24, 34, 58, 235))
    paint(img, box(6, 6, w - 6, h - 6, 14), (40, 64, 110, 235))
    paint(img, circle(52, 60, 34), (250, 190, 40, 255))
    for k in range(number):
        a = 2 * math.pi * k / number - math.pi / 2
        r = 0 if number == 1 else 18
        paint(img, circle(52 + r * math.cos(a), 60 + r * math.sin(a), 6), (24, 34, 58, 255))
    caption = label(text, scale=2 if len(text) > 16 else 3)
    blit(img, caption, 100 + (w - 110 - len(caption[0])) // 2, 60 - len(caption) // 2)
    return img


def blit(img, src, x0, y0):
    for y, row in enumerate(src):
        for x, px in enumerate(row):
            if px[3] and 0 <= y0 + y < len(img) and 0 <= x0 + x < len(img[0]):
                img[y0 + y][x0 + x] = px


def editor_arrow():
    """The tutorial's arrow, pointing right (turned by the tutorial)."""
    img = blank(96, 64)
    paint(img, polygon([(94, 32), (56, 2), (56, 20), (2, 20), (2, 44), (56, 44), (56, 62)]), (250, 190, 40, 255))
    paint(img, polygon([(86, 32), (60, 12), (60, 26), (8, 26), (8, 38), (60, 38), (60, 52)]), (255, 230, 120, 255))
    return img


def editor_dot(current):
    img = blank(20, 20)
    paint(img, circle(10, 10, 7 if current else 5), (250, 190, 40, 255) if current else (200, 205, 215, 200))
    return img


def editor_pictures():
    pics = {"help_%d.png" % (i + 1): editor_help(i + 1, t) for i, t in enumerate(EDITOR_HELP)}
    pics["arrow.png"] = editor_arrow()
    pics["dot.png"] = editor_dot(False)
    pics["dot_current.png"] = editor_dot(True)
    panel_img = blank(96, 96)
    paint(panel_img, box(0, 0, 96, 96, 16), (20, 28, 48, 225))
    paint(panel_img, box(4, 4, 92, 92, 13), (36, 52, 88, 225))
    pics["panel.png"] = panel_img
    for name, text in (("accel", "GO"), ("brake", "STOP"), ("left", "BACK"), ("right", "FWD")):
        ctrl = blank(96, 96)
        paint(ctrl, circle(48, 48, 44), (20, 28, 48, 170))
        paint(ctrl, ring(48, 48, 42, 4), (250, 190, 40, 255))
        txt = label(text, scale=3)
        blit(ctrl, txt, 48 - len(txt[0]) // 2, 48 - len(txt) // 2)
        pics["ctrl_%s.png" % name] = ctrl
    return pics


def main(argv):
    out = genlib.Output("assets/textures/ui")
    out.png("panel.png", panel())
    out.png("loading_bike.png", loading_bike())
    out.png("coin.png", coin())
    out.png("hint_ring.png", hint_ring())
    out.png("hint_arrow.png", hint_arrow())
    for name, text in (("throttle", "THROTTLE"), ("brake", "BRAKE"), ("lean_back", "LEAN BACK"),
                       ("lean_forward", "LEAN FORWARD")):
        out.png("hint_" + name + ".png", label(text))
    out.png("sound_on.png", speaker(False))
    out.png("sound_off.png", speaker(True))
    out.png("music_on.png", note(False))
    out.png("music_off.png", note(True))
    out.png("star.png", star())
    for name, make in PAGE_PICTURES:
        out.png(name, make())
    for world, text in ((1, "WORLD 1  DESERT"), (2, "WORLD 2  FOREST")):
        out.png("menu_world%d.png" % world, world_picture(world))
        out.png("menu_title_world%d.png" % world, label(text, scale=6))
        for i in range(len(TILE_FEATURES[world])):
            out.png("menu_tile_w%d_%d.png" % (world, i), tile_picture(world, i))
    out.png("menu_title_levels.png", label("SELECT LEVEL", scale=6))
    out.png("menu_tile_marker.png", tile_marker())
    out.png("menu_focus_frame.png", focus_frame())
    for name, img in showroom_pictures().items():
        out.png("showroom/" + name, img)
    for name, img in editor_pictures().items():
        out.png("editor/" + name, img)
    # Nothing else writes into these folders: a picture no longer made here is stale.
    for folder in ("", "showroom", "editor"):
        out.owns(folder, "*.png")
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
