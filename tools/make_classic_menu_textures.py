#!/usr/bin/env python3
"""Writes the pictures of the classic menu scenes as small PNGs.

    python3 tools/make_classic_menu_textures.py [--check | --list]

assets/textures/Available.png and BUY.png (the shop's Buy button in its two looks; the file name
is the texture's name), assets/textures/BIKES/Bike<n>details.png (the bike cards: name, price and
three bars), and under assets/textures/classic/: the backdrop and covers, the page panels and
buttons with their captions, the thirteen level tiles and the page dot, the 45 shop item icons
(bikes in the classic bike colours of tools/classic_bike.py, outfits cut from the rider's textures
of tools/make_ride_textures.py), the daily pop-up, the theme pictures and distance buttons, the
user-level slots, the sixteen chapter icons and the lock, and the splash and loading titles.
PNGs are encoded by genlib.png_bytes.
"""
import sys

import genlib
from classic_bike import CLASSIC_COLOURS
from classic_menu_art import WHITE, INK, blank, rgb, mix, fill, disc, text, plate, downscale, paste
import make_ride_textures as ride

# Prices of the shop (the bike card shows the bike's) and the bars of each bike.
BIKE_PRICES = [500, 15000, 25000, 40000, 50000, 100000, 120000, 180000, 200000]

BLUE, GREEN, ORANGE, GREY, RED = rgb("#2f6fd6"), rgb("#2fa84f"), rgb("#f28c1b"), rgb("#5a6270"), rgb("#d23a3a")
PANEL = rgb("#1c2333", 250)

# Button captions by picture name; the scene generator uses the same names.
BUTTONS = {
    "btn_options": ("OPTIONS", BLUE), "btn_play": ("PLAY", GREEN), "btn_userlevels": ("USER LEVELS", BLUE),
    "btn_daily": ("DAILY CHALLENGE", ORANGE), "btn_back": ("BACK", GREY), "btn_settings": ("SETTINGS", BLUE),
    "btn_achievements": ("ACHIEVEMENTS", BLUE), "btn_leaderboard": ("LEADERBOARD", BLUE),
    "btn_start": ("START", GREEN), "btn_close": ("CLOSE", RED),
    "tab_bikes": ("BIKES", ORANGE), "tab_helmets": ("HELMETS", ORANGE), "tab_jackets": ("JACKETS", ORANGE),
    "tab_pants": ("PANTS", ORANGE), "tab_packs": ("PACKS", ORANGE),
}
TITLES = {
    "title_options": "OPTIONS", "title_settings": "SETTINGS", "title_levels": "SELECT LEVEL",
    "title_userlevels": "USER LEVELS", "title_upgrade": "UPGRADE", "title_download": "DOWNLOAD LEVELS",
    "title_create": "CREATE LEVEL", "title_theme": "SELECT THEME", "title_chapters": "CHAPTERS",
    "title_daily": "DAILY CHALLENGE", "title_music": "MUSIC AND SOUND ON",
}
THEMES = [("iceTheme", "ICE", "#bfe6ff", "#5aa0d8"), ("nightTheme", "NIGHT", "#1b2340", "#f0e68c"),
          ("skyTheme", "SKY", "#7cc4ff", "#ffffff"), ("fantasyTheme", "FANTASY", "#8a3ad9", "#ffd1f5"),
          ("desertTheme", "DESERT", "#e8b86b", "#a0522d")]
CHAPTER_COLOURS = ["#d92b2b", "#1f5fd1", "#2aa14a", "#f28c1b", "#7a2bd9", "#14b8a6", "#e0218a", "#c9a227",
                   "#4b5563", "#0ea5e9", "#84cc16", "#f43f5e", "#6366f1", "#a16207", "#059669", "#9333ea"]


def backdrop():
    w, h = 320, 180
    img = blank(w, h)
    top, bottom = rgb("#3a7bd5"), rgb("#f3c98b")
    for y in range(h):
        c = mix(top, bottom, y / (h - 1))
        for x in range(w):
            img[y][x] = c
    for x in range(w):
        ridge = int(120 + 18 * ((x * 7919) % 97) / 97 - 10 * abs(((x // 40) % 2) - 0.5))
        for y in range(ridge, h):
            img[y][x] = mix(rgb("#5b7f3a"), rgb("#2f4a22"), (y - ridge) / max(1, h - ridge))
    return img


def cover(alpha):
    return blank(8, 8, (0, 0, 0, alpha))


def panel(w, h, title="", title_y=26):
    img = blank(w, h)
    fill(img, 0, 0, w, h, INK, radius=16)
    fill(img, 4, 4, w - 4, h - 4, PANEL, radius=12)
    if title:
        text(img, title, w // 2, title_y, 3)
    return img


def title_strip(caption):
    w = max(200, len(caption) * 24 + 40)
    img = blank(w, 48)
    fill(img, 0, 0, w, 48, rgb("#10141f", 210), radius=12)
    text(img, caption, w // 2, 24, 4)
    return img


def tile(n):
    img = plate(120, 120, rgb("#2f6fd6"), border=INK)
    text(img, str(n), 60, 56, 7)
    text(img, "LEVEL", 60, 100, 2)
    return img


def arrow(caption):
    return plate(72, 72, GREY, caption, scale=6)


def dot():
    img = blank(32, 32)
    disc(img, 15.5, 15.5, 15, WHITE)
    disc(img, 15.5, 15.5, 11, rgb("#ffcc33"))
    return img


def bike_icon(k):
    base, stripe = CLASSIC_COLOURS[k - 1]
    img = item_frame()
    body, trim = tuple(base) + (255,), tuple(stripe) + (255,)
    disc(img, 22, 56, 13, INK)
    disc(img, 22, 56, 7, rgb("#9aa3ad"))
    disc(img, 58, 56, 13, INK)
    disc(img, 58, 56, 7, rgb("#9aa3ad"))
    fill(img, 20, 36, 62, 48, body, radius=4)
    fill(img, 30, 30, 54, 38, trim, radius=3)
    fill(img, 52, 22, 58, 40, INK)
    text(img, str(k), 14, 14, 2)
    return img


def item_frame():
    img = blank(80, 80)
    fill(img, 0, 0, 80, 80, INK, radius=12)
    fill(img, 3, 3, 77, 77, rgb("#e9edf3"), radius=10)
    return img


def masked(img, texture, inside, x0, y0, w, h):
    """Paints the pixels of the box (x0, y0, w, h) for which inside(u, v) holds (u, v in 0..1)
    from `texture`, stretched over the box."""
    src = downscale(texture, w, h)
    for y in range(h):
        for x in range(w):
            if inside((x + 0.5) / w, (y + 0.5) / h):
                img[y0 + y][x0 + x] = src[y][x]


def helmet_shape(u, v):
    return (u - 0.5) ** 2 / 0.25 + (v - 0.62) ** 2 / 0.38 <= 1 and v < 0.92


def shirt_shape(u, v):
    return (0.25 <= u <= 0.75 and v >= 0.15) or (v <= 0.5 and v >= 0.15 and (u < 0.25 or u > 0.75) and
                                                 abs(u - 0.5) - 0.25 < (0.5 - v) * 0.9)


def pants_shape(u, v):
    return v <= 0.3 or (v > 0.3 and (u < 0.46 or u > 0.54))


def outfit_icon(k, part):
    img = item_frame()
    look = ride.classic_look(k, part)
    if part == "helmet":
        masked(img, look, helmet_shape, 14, 12, 52, 56)
        fill(img, 40, 40, 64, 52, rgb("#20303c"), radius=4)
    elif part == "jersey":
        masked(img, look, shirt_shape, 10, 10, 60, 60)
    else:
        masked(img, look, pants_shape, 18, 10, 44, 62)
    text(img, str(k), 66, 70, 1, INK)
    return img


def pack_icon(k):
    img = bike_icon(k)
    look_h, look_j = ride.classic_look(k, "helmet"), ride.classic_look(k, "jersey")
    small = blank(28, 28)
    masked(small, look_h, helmet_shape, 0, 0, 28, 28)
    paste(img, small, 48, 6)
    small = blank(26, 26)
    masked(small, look_j, shirt_shape, 0, 0, 26, 26)
    paste(img, small, 26, 6)
    return img


def bike_card(n):
    img = panel(256, 160)
    base, stripe = CLASSIC_COLOURS[n - 1]
    fill(img, 10, 10, 246, 50, tuple(base) + (255,), radius=8)
    text(img, "BIKE " + str(n), 128, 30, 3, tuple(stripe) + (255,))
    text(img, "$" + str(BIKE_PRICES[n - 1]), 128, 66, 2)
    for row, (label, value) in enumerate((("SPEED", 3 + n * 0.7), ("GRIP", 4 + n * 0.5), ("POWER", 2 + n * 0.8))):
        y = 90 + row * 22
        text(img, label, 44, y + 6, 2)
        fill(img, 84, y, 236, y + 12, rgb("#394357"), radius=4)
        fill(img, 84, y, 84 + int(152 * min(10, value) / 10), y + 12, rgb("#ffcc33"), radius=4)
    return img


def theme_picture(caption, sky_hex, accent_hex, lit=False):
    w, h = 160, 100
    img = blank(w, h)
    fill(img, 0, 0, w, h, rgb("#ffcc33") if lit else INK, radius=10)
    fill(img, 4, 4, w - 4, h - 4, rgb(sky_hex), radius=8)
    for x in range(4, w - 4):
        top = 62 + int(10 * abs(((x // 24) % 2) - ((x % 24) / 24)))
        for y in range(top, h - 4):
            img[y][x] = mix(rgb(accent_hex), INK, 0.3)
    text(img, caption, w // 2, 24, 2, WHITE if sky_hex != "#bfe6ff" else INK)
    return img


def slot():
    img = blank(180, 120)
    fill(img, 0, 0, 180, 120, INK, radius=12)
    fill(img, 4, 4, 176, 116, rgb("#2a3347"), radius=10)
    text(img, "EMPTY", 90, 60, 3, rgb("#8c97ab"))
    return img


def chapter_icon(c):
    img = blank(96, 96)
    fill(img, 0, 0, 96, 96, INK, radius=14)
    fill(img, 4, 4, 92, 92, rgb(CHAPTER_COLOURS[c - 1]), radius=12)
    disc(img, 48, 40, 24, mix(rgb(CHAPTER_COLOURS[c - 1]), WHITE, 0.35))
    text(img, str(c), 48, 40, 5)
    text(img, "CHAPTER", 48, 78, 1)
    return img


def lock():
    img = blank(40, 60)
    fill(img, 6, 26, 34, 58, rgb("#f0b429"), radius=5)
    for y in range(4, 30):
        for x in range(0, 40):
            d = ((x - 20) ** 2 + (y - 20) ** 2) ** 0.5
            if 10 <= d <= 15 and y <= 26:
                img[y][x] = rgb("#c0c7d0")
    disc(img, 20, 40, 4, INK)
    fill(img, 18, 40, 22, 50, INK)
    return img


def spinner():
    img = blank(64, 64)
    for i in range(8):
        import math
        a = i * math.pi / 4
        disc(img, 32 + 22 * math.cos(a), 32 + 22 * math.sin(a), 3 + i * 0.6, (255, 255, 255, 90 + i * 20))
    return img


def main(argv):
    out = genlib.Output("assets/textures")
    out.png("Available.png", plate(160, 56, GREEN, "AVAILABLE", scale=2))
    out.png("BUY.png", plate(160, 56, ORANGE, "BUY", scale=4))
    for n in range(1, 10):
        out.png(f"BIKES/Bike{n}details.png", bike_card(n))
    c = "classic/"
    out.png(c + "bg.png", backdrop())
    out.png(c + "cover_black.png", cover(255))
    out.png(c + "cover_blur.png", cover(160))
    out.png(c + "panel.png", panel(400, 300))
    out.png(c + "popup.png", panel(400, 300, "DAILY CHALLENGE", title_y=110))
    out.png(c + "title.png", title_strip("VELTRANO CLASSIC"))
    out.png(c + "loading_title.png", title_strip("LOADING"))
    out.png(c + "spinner.png", spinner())
    for name, (caption, face) in BUTTONS.items():
        out.png(c + name + ".png", plate(max(120, len(caption) * 14 + 30), 56, face, caption, scale=2))
    for name, caption in TITLES.items():
        out.png(c + name + ".png", title_strip(caption))
    for n in range(1, 14):
        out.png(c + f"tile{n}.png", tile(n))
    out.png(c + "next.png", arrow(">"))
    out.png(c + "prev.png", arrow("<"))
    out.png(c + "dot.png", dot())
    for k in range(1, 10):
        out.png(c + f"items/Bike{k}.png", bike_icon(k))
        out.png(c + f"items/Helmet{k}.png", outfit_icon(k, "helmet"))
        out.png(c + f"items/Jacket{k}.png", outfit_icon(k, "jersey"))
        out.png(c + f"items/Paint{k}.png", outfit_icon(k, "pants"))
        out.png(c + f"items/Pack{k}.png", pack_icon(k))
    for name, caption, sky, accent in THEMES:
        out.png(c + f"{name}.png", theme_picture(caption, sky, accent))
    for metres in (250, 500, 1000):
        out.png(c + f"dist{metres}.png", plate(140, 56, GREY, f"{metres} M", scale=2))
        out.png(c + f"dist{metres}_lit.png", plate(140, 56, rgb("#ffcc33"), f"{metres} M", scale=2, ink=INK))
    out.png(c + "slot.png", slot())
    out.png(c + "slider.png", plate(300, 24, GREY))
    for ch in range(1, 17):
        out.png(c + f"chapter{ch}.png", chapter_icon(ch))
    out.png(c + "lock.png", lock())
    out.owns("classic", "*.png")
    out.owns("classic/items", "*.png")
    out.owns("BIKES", "Bike*details.png")
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
