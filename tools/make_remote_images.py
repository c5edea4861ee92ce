#!/usr/bin/env python3
"""The promotional images served with the configuration files of tools/remote/ (menu-ad banners
and more-games icons): flat colour fields with a diagonal stripe and a border, one colour per app,
so each image is told apart at a glance on screen.

    python3 tools/make_remote_images.py [--check | --list]

--check exits 1 naming every image that differs from what it would write, and writes nothing.
"""
import sys

import genlib

MENU_ADS = [("menuad1.png", (200, 60, 40)), ("menuad2.png", (40, 120, 200)), ("menuad3.png", (60, 160, 70))]
MORE_GAMES = [("mg1.png", (230, 170, 30)), ("mg2.png", (150, 60, 170)), ("mg3.png", (30, 170, 170))]


def banner(width, height, colour, stripes):
    light = tuple(min(255, c + 70) for c in colour)
    dark = tuple(max(0, c - 70) for c in colour)
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if x < 4 or y < 4 or x >= width - 4 or y >= height - 4:
                px = dark
            elif ((x + y) // (width // stripes)) % 2 == 0:
                px = colour
            else:
                px = light
            row.append(px + (255,))
        rows.append(row)
    return rows


def main(argv):
    out = genlib.Output(root="tools/remote/ads2018/img")
    out.owns(".", "*.png")
    for name, colour in MENU_ADS:
        out.png(name, banner(320, 160, colour, 8))
    for name, colour in MORE_GAMES:
        out.png(name, banner(128, 128, colour, 4))
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
