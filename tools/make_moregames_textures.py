#!/usr/bin/env python3
"""The four frames of the menu's more-games badge (assets/textures/Moregamestex/M1.png to M4.png),
which Moregamesanim cycles: an orange plate with a row of four lamps, frame n lighting lamp n and
shifting the plate's stripes, so the badge seems to run.

    python3 tools/make_moregames_textures.py [--check | --list]
"""
import sys

import genlib

WIDTH, HEIGHT = 192, 64
PLATE = (235, 120, 20)
STRIPE = (250, 165, 60)
BORDER = (120, 50, 10)
LAMP_OFF = (110, 60, 20)
LAMP_ON = (255, 245, 170)


def frame(n):
    rows = []
    lamps = [(WIDTH * (2 * i + 1) // 8, HEIGHT // 2) for i in range(4)]
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            if x < 4 or y < 4 or x >= WIDTH - 4 or y >= HEIGHT - 4:
                px = BORDER
            elif ((x + y + n * 12) // 12) % 2 == 0:
                px = PLATE
            else:
                px = STRIPE
            for i, (cx, cy) in enumerate(lamps):
                if (x - cx) ** 2 + (y - cy) ** 2 <= 13 ** 2:
                    px = LAMP_ON if i == n else LAMP_OFF
            row.append(px + (255,))
        rows.append(row)
    return rows


def main(argv):
    out = genlib.Output()
    out.owns("textures/Moregamestex", "*.png")
    for n in range(4):
        out.png("textures/Moregamestex/M%d.png" % (n + 1), frame(n))
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
