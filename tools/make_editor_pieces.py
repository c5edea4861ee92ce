#!/usr/bin/env python3
"""Writes the level editor's twenty pieces from one shape table: a prefab per piece and its side
silhouette for the palettes and the piece strip.

    python3 tools/make_editor_pieces.py [--check | --list]

  prefabs/editor/<name>.json          root tagged "oponents" with a kinematic rigid body, a pick
                                      trigger box (pointer presses and the neighbour rays), Drag2,
                                      snapper and its end markers "ch1" (left) and "ch2" (right);
                                      a visual mesh; the drive surface "Surface" tagged "Ground"
                                      (one thin box per segment of the top line) for the classic bike
  textures/Inventory/<name>.png       the piece seen from the side, 128 x 128

Each piece is a top line y = top(x) for x in [0, width], filled down by its thickness. The root
sits at the top line's left end, so pieces placed end to end at the previous end's height form
a track. The end markers sit 0.3 units outside the piece at half thickness below the top line:
a neighbour placed within snapper's 10 units meets the ray with its pick box, which stops 0.05
below the surface so that the bike's ground test meets the surface first.
"""
import math
import sys

import genlib
import scenelib

IMAGE = 128
DEPTH = 2.0
SURFACE = 0.2  # thickness of the drive-surface boxes
MARKER_OUT = 0.3
PICK_GAP = 0.05


def flat(w):
    return lambda x: 0.0


def linear(w, h):
    return lambda x: h * x / w


def quarter_concave(r):
    return lambda x: r - math.sqrt(max(0.0, r * r - x * x))


def quarter_convex(r):
    return lambda x: math.sqrt(max(0.0, r * r - (x - r) ** 2))


def bump(w, h):
    return lambda x: h * (1 - abs(2 * x / w - 1))


def dome(r):
    return lambda x: math.sqrt(max(0.0, r * r - (x - r) ** 2))


def smooth_bump(w, h):
    return lambda x: h * 0.5 * (1 - math.cos(2 * math.pi * x / w))


def poly(points):
    def f(x):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            if x <= x1:
                return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
        return points[-1][1]
    return f


# Order of the piece strip (index 0 first): name, width, top line, thickness, segments, colour.
PIECES = [
    ("BoxBiglThin", 8.0, flat(8), 0.5, 1, (120, 130, 145)),
    ("BoxSmallThin", 4.0, flat(4), 0.5, 1, (120, 130, 145)),
    ("Curve90", 4.0, quarter_concave(4), 0.5, 8, (205, 120, 40)),
    ("One4CircleSmall", 2.0, quarter_convex(2), 0.5, 6, (205, 120, 40)),
    ("One4Circle", 4.0, quarter_convex(4), 0.5, 8, (205, 120, 40)),
    ("Ramp", 6.0, linear(6, 2), 0.5, 1, (60, 150, 80)),
    ("InsideCurve", 5.0, lambda x: 2 * (x / 5) ** 2, 0.5, 6, (60, 150, 80)),
    ("SmallCone", 3.0, bump(3, 1.0), 0.5, 2, (190, 60, 50)),
    ("HalfCircle", 6.0, dome(3), 0.5, 10, (205, 120, 40)),
    ("BoxAngle", 5.0, poly([(0, 0), (3, 0), (5, 1.5)]), 0.5, 2, (120, 130, 145)),
    ("BoxSmallThick", 4.0, flat(4), 1.5, 1, (95, 100, 115)),
    ("BoxBiglThick", 8.0, flat(8), 1.5, 1, (95, 100, 115)),
    ("HalfRamp", 4.0, linear(4, 1), 0.5, 1, (60, 150, 80)),
    ("BigCone", 6.0, bump(6, 3.0), 0.5, 2, (190, 60, 50)),
    ("CurveConeSmall", 3.0, smooth_bump(3, 1.0), 0.5, 6, (190, 60, 50)),
    ("CurveConeLong", 8.0, smooth_bump(8, 1.5), 0.5, 8, (190, 60, 50)),
    ("CircleRotater", 3.0, dome(1.5), 1.5, 8, (70, 110, 200)),
    ("circle", 2.0, dome(1.0), 1.0, 6, (70, 110, 200)),
    ("rocket", 4.0, poly([(0, 0.5), (3, 0.5), (4, 0)]), 0.5, 2, (220, 200, 60)),
    ("bomb", 1.6, dome(0.8), 0.8, 6, (40, 40, 45)),
]

NAMES = [p[0] for p in PIECES]


def r3(v):
    return round(float(v) + 0.0, 3)


def top_points(width, top, segments):
    return [(width * i / segments, top(width * i / segments)) for i in range(segments + 1)]


def surface_boxes(points):
    boxes = []
    for i, ((x0, y0), (x1, y1)) in enumerate(zip(points, points[1:])):
        length = math.hypot(x1 - x0, y1 - y0)
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
        # The box's top edge lies on the segment.
        nx, ny = -math.sin(math.radians(angle)), math.cos(math.radians(angle))
        cx, cy = (x0 + x1) / 2 - nx * SURFACE / 2, (y0 + y1) / 2 - ny * SURFACE / 2
        boxes.append(scenelib.scene_object(
            "Surface%d" % i, tag="Ground", position=[cx, cy, 0], rotation=[0, 0, angle],
            components=[scenelib.comp("BoxCollider", {"size": [r3(length + 0.02), SURFACE, DEPTH]})]))
    return boxes


def prefab(name, width, top, thickness, segments, colour):
    y0 = top(0)
    pts = [(x, y - y0) for x, y in top_points(width, top, max(segments, 24 if segments > 1 else 1))]
    seg_pts = [(x, y - y0) for x, y in top_points(width, top, segments)]
    ys = [y for _, y in pts]
    lo, hi = min(ys) - thickness, max(ys) - PICK_GAP
    left_y = -thickness / 2
    right_y = seg_pts[-1][1] - thickness / 2
    mat = {"r": colour[0] / 255, "g": colour[1] / 255, "b": colour[2] / 255}
    visual = scenelib.scene_object("Visual", components=[
        scenelib.comp("MeshFilter", {"mesh": {"builder": "ground", "top": [[r3(x), r3(y)] for x, y in pts],
                                              "thickness": thickness, "depth": DEPTH}}),
        scenelib.comp("MeshRenderer", {"materials": [scenelib.asset("materials/editor/%s.mat.json" % name)]})])
    root = scenelib.scene_object(name, tag="oponents", components=[
        scenelib.comp("Rigidbody", {"mass": 1.0, "useGravity": False, "isKinematic": True}),
        scenelib.comp("BoxCollider", {"isTrigger": True, "center": [r3(width / 2), r3((lo + hi) / 2), 0],
                                      "size": [r3(width), r3(hi - lo), DEPTH]}),
        scenelib.comp("Drag2"),
        scenelib.comp("snapper", {"ch1": scenelib.ref("ch1"), "ch2": scenelib.ref("ch2")}),
    ], children=[
        visual,
        scenelib.scene_object("Surface", tag="Ground", children=surface_boxes(seg_pts)),
        scenelib.scene_object("ch1", position=[-MARKER_OUT, left_y, 0]),
        scenelib.scene_object("ch2", position=[width + MARKER_OUT, right_y, 0]),
    ])
    return scenelib.prefab_doc(root), mat


def silhouette(width, top, thickness, colour):
    ys = [top(width * i / 64) for i in range(65)]
    lo, hi = min(ys) - thickness, max(ys)
    span = max(width, hi - lo)
    scale = (IMAGE - 16) / span
    ox = (IMAGE - width * scale) / 2
    oy = (IMAGE - (hi - lo) * scale) / 2
    edge = tuple(max(0, c - 60) for c in colour) + (255,)
    fill = tuple(colour) + (255,)
    img = [[(0, 0, 0, 0)] * IMAGE for _ in range(IMAGE)]
    for px in range(IMAGE):
        x = (px + 0.5 - ox) / scale
        if x < 0 or x > width:
            continue
        t = top(x)
        for py in range(IMAGE):
            y = hi - (py + 0.5 - oy) / scale  # image rows go down
            if t - thickness <= y <= t:
                img[py][px] = edge if t - y < 2.5 / scale or y - (t - thickness) < 1.5 / scale else fill
    return img


def main(argv):
    out = genlib.Output()
    out.owns("prefabs/editor", "*.json")
    out.owns("textures/Inventory", "*.png")
    out.owns("materials/editor", "*.mat.json")
    for name, width, top, thickness, segments, colour in PIECES:
        doc, mat = prefab(name, width, top, thickness, segments, colour)
        out.json("prefabs/editor/%s.json" % name, doc)
        out.json("materials/editor/%s.mat.json" % name,
                 {"shader": "Standard", "color": [r3(mat["r"]), r3(mat["g"]), r3(mat["b"]), 1]})
        out.png("textures/Inventory/%s.png" % name, silhouette(width, top, thickness, colour))
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
