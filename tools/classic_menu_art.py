"""Drawing helpers of the classic menu's pictures (tools/make_classic_menu_textures.py): RGBA
images as rows of (r, g, b, a) tuples, filled shapes, and a 5x7 pixel font for captions."""

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
INK = (20, 22, 34, 255)

FONT = {
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    " ": "00000 00000 00000 00000 00000 00000 00000", "<": "00010 00100 01000 10000 01000 00100 00010",
    ">": "01000 00100 00010 00001 00010 00100 01000", "-": "00000 00000 00000 11111 00000 00000 00000",
    "'": "00100 00100 01000 00000 00000 00000 00000", ".": "00000 00000 00000 00000 00000 01100 01100",
    "$": "00100 01111 10100 01110 00101 11110 00100", "!": "00100 00100 00100 00100 00100 00000 00100",
}


def blank(w, h, colour=CLEAR):
    return [[colour for _ in range(w)] for _ in range(h)]


def rgb(hex_text, a=255):
    v = int(hex_text.lstrip("#"), 16)
    return ((v >> 16) & 255, (v >> 8) & 255, v & 255, a)


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def fill(img, x0, y0, x1, y1, colour, radius=0):
    """A rectangle [x0, x1) × [y0, y1), its corners rounded by `radius`."""
    h, w = len(img), len(img[0])
    for y in range(max(0, y0), min(h, y1)):
        for x in range(max(0, x0), min(w, x1)):
            dx = max(x0 + radius - x, 0, x - (x1 - 1 - radius))
            dy = max(y0 + radius - y, 0, y - (y1 - 1 - radius))
            if dx * dx + dy * dy <= radius * radius:
                img[y][x] = colour


def disc(img, cx, cy, r, colour):
    h, w = len(img), len(img[0])
    for y in range(max(0, int(cy - r)), min(h, int(cy + r) + 1)):
        for x in range(max(0, int(cx - r)), min(w, int(cx + r) + 1)):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                img[y][x] = colour


def text_size(text, scale):
    return len(text) * 6 * scale - scale, 7 * scale


def text(img, s, cx, cy, scale, colour=WHITE):
    """Draws `s` centred on (cx, cy) in the pixel font."""
    tw, th = text_size(s, scale)
    x0, y0 = cx - tw // 2, cy - th // 2
    h, w = len(img), len(img[0])
    for i, ch in enumerate(s):
        rows = FONT[ch].split()
        for fy, line in enumerate(rows):
            for fx, bit in enumerate(line):
                if bit != "1":
                    continue
                for y in range(scale):
                    for x in range(scale):
                        px, py = x0 + (i * 6 + fx) * scale + x, y0 + fy * scale + y
                        if 0 <= px < w and 0 <= py < h:
                            img[py][px] = colour


def plate(w, h, face, caption="", scale=3, ink=WHITE, border=INK):
    """A rounded button face with a dark border and a centred caption."""
    img = blank(w, h)
    fill(img, 0, 0, w, h, border, radius=min(10, h // 3))
    fill(img, 3, 3, w - 3, h - 3, face, radius=max(0, min(10, h // 3) - 3))
    fill(img, 5, 5, w - 5, h // 2, mix(face, WHITE, 0.18), radius=max(0, min(10, h // 3) - 5))
    if caption:
        text(img, caption, w // 2, h // 2, scale, ink)
    return img


def downscale(src, w, h):
    """`src` sampled to w × h (nearest pixel)."""
    sh, sw = len(src), len(src[0])
    return [[src[y * sh // h][x * sw // w] for x in range(w)] for y in range(h)]


def paste(img, src, x0, y0):
    h, w = len(img), len(img[0])
    for y, row in enumerate(src):
        for x, px in enumerate(row):
            if px[3] and 0 <= x0 + x < w and 0 <= y0 + y < h:
                img[y0 + y][x0 + x] = px
